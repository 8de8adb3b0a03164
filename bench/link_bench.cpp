// One K-Line exchange cycle against the simulator with 10400-baud byte timing and a fixed P2.
// Reported: the program's own share of the cycle (cycle time minus line time, P2 and P3), median and
// 90th percentile, the exchange thread's CPU while polling, in percent of one core, and how often it went
// to sleep per exchange.
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "platform/Clock.h"
#include "sim/Simulator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double ByteTimeMs = 10.0 * 1000.0 / 10400.0; // start bit, 8 data bits, stop bit
constexpr int P2Ms = 25;
constexpr int P3Ms = 55;
constexpr int RequestBytes = 6; // 82 10 F1 21 01 cs
constexpr int AnswerPayload = 26;
constexpr int AnswerBytes = 3 + AnswerPayload + 1;

std::string scenario()
{
    std::string answer = "61 01";
    for (int i = 2; i < AnswerPayload; ++i)
        answer.append(i % 2 ? " 5A" : " A5");
    return "unit 10\nsession open\n21 01 -> " + answer + "\n";
}

std::set<int> threadIds()
{
    std::set<int> ids;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                ids.insert(std::stoi(e->d_name));
        closedir(d);
    }
    return ids;
}

// User plus system time of one thread of this process, in seconds.
double threadCpuSeconds(int tid)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i)
        fields >> skip;
    long utime = 0, stime = 0;
    fields >> utime >> stime;
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// Times one thread of this process went to sleep and was woken again (voluntary context switches).
long threadWakes(int tid)
{
    std::ifstream status("/proc/self/task/" + std::to_string(tid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    return 0;
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

class Bench
{
  public:
    Bench()
    {
        dir_ = std::filesystem::temp_directory_path() / ("link_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_ / "INI");
        Hub().ProgramDir = dir_.string() + "/";
        Hub().LogFile.create(Hub().ProgramDir + "bench.log");
        SimOptions options;
        options.mode = SimMode::KLine;
        options.byteTimeMs = ByteTimeMs;
        options.p2Ms = P2Ms;
        sim_ = std::make_unique<Simulator>(options);
        sim_->addScenarioText(scenario());
        sim_->start();
        std::ofstream(dir_ / "INI/comports.cfg") << "COM1=" << sim_->slavePath() << "\n";
        Live().KLineAdapter = true;
        Live().KLinePortIndex = 1;
        Live().P3Interval = P3Ms;
        Live().InitMethod1 = true;
        const auto before = threadIds();
        COMPortFunc.OpenPort();
        for (int id : threadIds())
            if (!before.count(id))
                exchangeTid_ = id;
        ok_ = COMPortFunc.PortOpen() && COMPortFunc.KLineFastInit(0x10);
    }
    ~Bench()
    {
        COMPortFunc.ClosePort();
        sim_->stop();
        Hub().LogFile.close();
        std::filesystem::remove_all(dir_);
    }
    bool ok() const { return ok_; }
    int exchangeThread() const { return exchangeTid_; }

    // One request as a polling thread with a synchronous answer thread makes it; returns the cycle in ms.
    double cycle()
    {
        TCOMPortFunc& link = COMPortFunc;
        const auto start = Clock::now();
        link.PurgePort();
        link.StartExchangeTimer();
        link.RequestBody.fill(0);
        link.RequestBody[0] = 0x21;
        link.RequestBody[1] = 0x01;
        link.BuildRequest(0x10, 0, 2);
        EventHub::Id which{};
        Hub().Events.waitAny(EventHub::AnswerReadyEvent, EventHub::AnswerProcessedEvent, which, {}, 5000);
        {
            std::lock_guard lock(Hub().RxLock);
            benchmark::DoNotOptimize(link.RxFrame[3]);
        }
        Hub().Events.set(EventHub::AnswerProcessedEvent);
        link.WaitExchangeDone();
        link.StopExchangeTimer();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<Simulator> sim_;
    int exchangeTid_ = 0;
    bool ok_ = false;
};

void BM_KLineExchangeCycle(benchmark::State& state)
{
    Bench bench;
    if (!bench.ok()) {
        state.SkipWithError("no connection to the simulator");
        return;
    }
    const double lineAndPauses = (RequestBytes + AnswerBytes) * ByteTimeMs + P2Ms + P3Ms;
    std::vector<double> own;
    const double cpuBefore = threadCpuSeconds(bench.exchangeThread());
    const long wakesBefore = threadWakes(bench.exchangeThread());
    const auto wallBefore = Clock::now();
    for (auto _ : state) {
        const double ms = bench.cycle();
        own.push_back(ms - lineAndPauses);
        state.SetIterationTime(ms / 1000.0);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    const double cpu = threadCpuSeconds(bench.exchangeThread()) - cpuBefore;
    state.counters["own_median_ms"] = percentile(own, 0.5);
    state.counters["own_p90_ms"] = percentile(own, 0.9);
    state.counters["line_p2_p3_ms"] = lineAndPauses;
    state.counters["exchange_cpu_pct"] = 100.0 * cpu / wall;
    state.counters["wakes_per_exchange"] =
        double(threadWakes(bench.exchangeThread()) - wakesBefore) / double(state.iterations());
}
BENCHMARK(BM_KLineExchangeCycle)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
