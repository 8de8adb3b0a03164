// What this machine charges for what every exchange cycle of the program does several times over, as
// CPU time of the thread that does it (its own clock, so other load does not count):
// - a thread that sleeps and is woken by its timer, by the length of the sleep;
// - telling a thread that sleeps on a condition (the request, answer and GUI hand-overs between the
//   program's threads), for the thread that tells it and for the one woken;
// - writing as many bytes as the graph page's charts cover, at once and after the pause between two
//   refreshes at the line's pace.
// On a machine where these are far dearer after a pause than at once, the program's figures at the line's
// pace move with the machine rather than with the program.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;

// This thread's CPU time, in seconds.
double threadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Times one step of an iteration by this thread's CPU time.
template <class Step> void onCpu(benchmark::State& state, Step step)
{
    const double before = threadCpu();
    step();
    state.SetIterationTime(threadCpu() - before);
}

void BM_TimerWake(benchmark::State& state)
{
    const milliseconds sleep(state.range(0));
    for (auto _ : state) {
        onCpu(state, [&] { std::this_thread::sleep_for(sleep); });
    }
}
BENCHMARK(BM_TimerWake)
    ->ArgName("sleep_ms")
    ->Arg(1)
    ->Arg(20)
    ->Arg(50)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A waiter on a condition variable, told once per iteration after a pause in which it sleeps.
class Waiter
{
  public:
    // The waiter's CPU time over its whole life goes to cpu when it ends.
    explicit Waiter(double& cpu)
        : cpu_(cpu), thread_([this] {
              const double start = threadCpu();
              std::unique_lock lock(mutex_);
              int seen = 0;
              while (!done_) {
                  changed_.wait(lock, [&] { return told_ != seen || done_; });
                  seen = told_;
              }
              cpu_ = threadCpu() - start;
          })
    {
    }
    ~Waiter()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        changed_.notify_one();
        thread_.join();
    }
    void tell()
    {
        {
            std::lock_guard lock(mutex_);
            ++told_;
        }
        changed_.notify_one();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int told_ = 0;
    bool done_ = false;
    double& cpu_;
    std::thread thread_;
};

// The time is the telling thread's; the counter is the woken thread's CPU per wake.
void BM_TellSleepingThread(benchmark::State& state)
{
    double woken = 0;
    {
        Waiter waiter(woken);
        for (auto _ : state) {
            std::this_thread::sleep_for(milliseconds(state.range(0)));
            onCpu(state, [&] { waiter.tell(); });
        }
    }
    state.counters["woken_us"] = 1e6 * woken / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TellSleepingThread)
    ->ArgName("pause_ms")
    ->Arg(1)
    ->Arg(60)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_FillAfterPause(benchmark::State& state)
{
    constexpr size_t kChartBytes = 7 * 614 * 90 * 4; // the graph page's seven charts, four bytes a pixel
    std::vector<unsigned char> pixels(kChartBytes, 1);
    unsigned char value = 0;
    for (auto _ : state) {
        if (state.range(0) > 0)
            std::this_thread::sleep_for(milliseconds(state.range(0)));
        onCpu(state, [&] {
            std::memset(pixels.data(), ++value, pixels.size());
            benchmark::DoNotOptimize(pixels.data());
        });
    }
}
BENCHMARK(BM_FillAfterPause)
    ->ArgName("pause_ms")
    ->Arg(0)
    ->Arg(124)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
