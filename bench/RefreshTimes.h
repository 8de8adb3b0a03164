#pragma once

// The times of single refreshes inside a benchmark loop, reported as their median and 90th percentile
// in milliseconds; each timed refresh is also the benchmark's own iteration time (UseManualTime).
#include "frame/DiagnosisWindow.h"
#include "frame/FrameTexts.h"

#include <QApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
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

// The interval text the polling thread posts to the status bar with every answer: the cycle as the pacing
// gave it, a millisecond or two either side of the set interval, so that it changes on most refreshes.
inline QString intervalText(int tick)
{
    static constexpr int cycles[] = {100, 101, 100, 102, 99, 101, 101, 100, 103, 100};
    return QString::fromUtf8(frametexts::kInterval) + QString::number(cycles[tick % 10]) +
           QString::fromUtf8(frametexts::kMs);
}

// The pause of one polling cycle at line rate before each refresh (0: refreshes back to back). The program
// refreshes once per answer and is idle in between, and a refresh that follows such a pause finds the
// processor's caches cold: on this kind of machine it takes two to three times as long as one run back to
// back. Timed at the line's pace, a refresh costs what it costs in the program.
inline std::chrono::milliseconds pauseOf(const benchmark::State& state, int arg)
{
    return std::chrono::milliseconds(state.range(arg));
}

// Each iteration: `next` gives fresh values untimed and the pause is slept, then one refresh is timed as the
// user waits for it: the window's own refresh with the interval text of its status bar, then the event
// loop runs what these left queued (layout and update requests) and paints whatever they marked changed,
// as in the program.
template <class Next, class Refresh>
void timePageRefreshes(benchmark::State& state, DiagnosisWindow& window, std::chrono::milliseconds pause,
                       Next&& next, Refresh&& refresh)
{
    QApplication::processEvents();
    RefreshTimes times;
    int tick = 0;
    for (auto _ : state) {
        next();
        if (pause.count() > 0)
            std::this_thread::sleep_for(pause);
        times.time(state, [&] {
            refresh();
            window.setStatusText(3, intervalText(tick++));
            QApplication::processEvents();
        });
    }
    times.report(state);
}
