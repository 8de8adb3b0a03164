// A long polling run against the simulator, outside the normal suite:
//     QUILLMAR_LONGRUN_SECONDS=600 test_engine --gtest_also_run_disabled_tests --gtest_filter='*LongRun*'
// It reports the resident memory and the thread count at the start and the end of the run, and the
// request pacing (the time from one request to the next) at the fixture's 100 ms request interval.
#include "EngineSimFixture.h"
#include "tests/support/OwnThreads.h"
#include "tests/support/TestTime.h"

#include <QDir>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

long statusField(const char* name)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(name) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return -1;
}

} // namespace

class EngineLongRun : public EngineSimFixture
{
};

TEST_F(EngineLongRun, DISABLED_PollsWithoutGrowthOfMemoryOrThreads)
{
    const char* env = std::getenv("QUILLMAR_LONGRUN_SECONDS");
    const int seconds = env ? std::max(10, std::atoi(env)) : 60;
    useAdapter(true);
    startSim(SimMode::KLine);
    makeWindow();
    ecu->show();
    ecu->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return valueText(9) != "---"; }, testtime::kLongMs));
    QTest::qWait(5000); // settle: caches, fonts, first allocations
    const long rssStart = statusField("VmRSS");
    const long threadsStart = ownThreads();
    long rssHalf = rssStart;
    const size_t requestsStart = sim->stats().frames;
    const auto start = std::chrono::steady_clock::now();
    long rssPeak = rssStart;
    int page = 0;
    std::vector<double> gaps;
    sim->clearRecord();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(seconds)) {
        QTest::qWait(1000);
        const std::vector<SimRequest> requests = sim->requests();
        for (size_t i = 1; i < requests.size(); ++i)
            gaps.push_back(
                std::chrono::duration<double, std::milli>(requests[i].time - requests[i - 1].time).count());
        sim->clearRecord(); // the simulator's own record of requests is not the program's memory
        rssPeak = std::max(rssPeak, statusField("VmRSS"));
        if (std::chrono::steady_clock::now() - start < std::chrono::seconds(seconds / 2))
            rssHalf = statusField("VmRSS");
        // Now and then another page, as a user would.
        if (++page % 30 == 0)
            ecu->ui.PageControl2->setCurrentIndex((page / 30) % 4);
    }
    const long rssEnd = statusField("VmRSS");
    const long threadsEnd = ownThreads();
    const auto frames = sim->stats().frames - requestsStart;
    stopDiagnosis();
    std::printf("long run: %d s, %llu requests, RSS %ld -> %ld -> %ld kB (peak %ld), threads %ld -> %ld, "
                "after stop %ld\n",
                seconds, static_cast<unsigned long long>(frames), rssStart, rssHalf, rssEnd, rssPeak,
                threadsStart, threadsEnd, ownThreads());
    std::sort(gaps.begin(), gaps.end());
    if (!gaps.empty()) {
        double sum = 0;
        for (double gap : gaps)
            sum += gap;
        std::printf("pacing: %zu gaps, mean %.1f ms, median %.1f ms, 1%% %.1f ms, 99%% %.1f ms, min %.1f ms, "
                    "max %.1f ms\n",
                    gaps.size(), sum / static_cast<double>(gaps.size()), gaps[gaps.size() / 2],
                    gaps[gaps.size() / 100], gaps[gaps.size() * 99 / 100], gaps.front(), gaps.back());
    }
    EXPECT_EQ(threadsEnd, threadsStart);
    // The plot keeps up to its point limit; beyond that nothing may keep growing.
    EXPECT_LT(rssEnd - rssHalf, 1024);
    EXPECT_TRUE(ecu->diagnosisRunning() == false);
}
