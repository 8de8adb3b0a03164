#pragma once

// The times of single refreshes inside a benchmark loop, reported as their median and 90th percentile
// in milliseconds; each timed refresh is also the benchmark's own iteration time (UseManualTime).
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

class RefreshTimes
{
  public:
    template <class F> void time(benchmark::State& state, F&& refresh)
    {
        const auto start = std::chrono::steady_clock::now();
        refresh();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        ms_.push_back(took.count() * 1000);
    }

    void report(benchmark::State& state)
    {
        if (ms_.empty())
            return;
        std::sort(ms_.begin(), ms_.end());
        state.counters["median_ms"] = ms_[ms_.size() / 2];
        state.counters["p90_ms"] = ms_[std::min(ms_.size() - 1, ms_.size() * 9 / 10)];
    }

  private:
    std::vector<double> ms_;
};

// Each iteration: `next` gives fresh values untimed, then one `refresh` of the window and the paint of its
// page are timed.
template <class Next, class Refresh>
void timePageRefreshes(benchmark::State& state, QWidget* page, Next&& next, Refresh&& refresh)
{
    page->repaint();
    RefreshTimes times;
    for (auto _ : state) {
        next();
        times.time(state, [&] {
            refresh();
            page->repaint();
        });
    }
    times.report(state);
}
