// The answer thread with the real link object and the simulator: answers decoded in the order of the
// requests, synchronously and pipelined; stopping and restarting leaves no thread.
#include "decode/ECUAnswerCheck.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "sim/Simulator.h"
#include "tests/support/SimLink.h"
#include "tests/support/TestTime.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

const char* const kScenario = R"(
unit 10 engine
session open
21 01 -> 61 01 11
21 03 -> 61 03 33
1A 80 -> 5A 80 "LADA"/8
21 A1 -> 61 A1 "0123456"/7
3E 00 -> 7E 00
)";

size_t threadCount()
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// What the thread decoded: the answer's identifiers and how many requests had been built by then.
struct Decoded
{
    uint8_t sid;
    uint8_t lid;
    int built;
    bool operator==(const Decoded&) const = default;
};

class AnswerThreadOnTheLine : public ::testing::Test
{
  protected:
    QTemporaryDir dir;
    std::unique_ptr<Simulator> sim;
    TCOMPortFunc& port = COMPortFunc;
    EngineModel model;
    AnswerDispatch dispatch;
    std::unique_ptr<ECUAnswerCheck> thread;
    std::atomic<int> built{0};
    std::mutex decodedMutex;
    std::vector<Decoded> decoded;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("INI");
        QDir(dir.path()).mkpath("LOG");
        Hub().ProgramDir = dir.path().toStdString() + "/";
        Hub().Events.resetAll();
        Hub().SyncDecoding = 1;
        Live().KLineAdapter = true;
        Live().KLinePortIndex = 1;
        Live().P3Interval = 20;
        Live().LogTiming = false;

        sim = std::make_unique<Simulator>(simlink::ownPath({}));
        std::string error;
        ASSERT_TRUE(sim->addScenarioText(kScenario, &error)) << error;
        ASSERT_TRUE(sim->start(&error)) << error;
        QFile map(dir.filePath("INI/comports.cfg"));
        ASSERT_TRUE(map.open(QIODevice::WriteOnly | QIODevice::Text));
        map.write(("COM1=" + sim->devicePath() + "\n").c_str());
        map.close();

        port.SetBoxFunction([](std::string_view, std::string_view, std::stop_token) {});
        port.AnswerValid = 0;
        port.Connected = 0;
        port.SessionActive = 1; // a diagnosis session: answers are unit frames
        port.OpenPort();
        ASSERT_TRUE(port.PortOpen()) << port.PortStatus();

        model.DiagnosisUnit = 7;
        // One noting decoder per answer (a 61 01 answer also passes the passport row).
        for (int row : {AnswerDispatch::RowLiveJanuary, AnswerDispatch::RowAdc,
                        AnswerDispatch::RowIdentification, AnswerDispatch::RowPassport})
            dispatch.setDecoder(
                row, [this, row](const AnswerPayload& p, const DecodeContext&, EngineData&, DecodeEffects&) {
                    if (row == AnswerDispatch::RowPassport && p.lid() == 0x01)
                        return;
                    std::lock_guard lock(decodedMutex);
                    decoded.push_back({p.sid(), p.lid(), built.load()});
                });
    }

    void TearDown() override
    {
        if (thread)
            thread->stopAndJoin();
        port.ClosePort();
        port.SetBoxFunction(nullptr);
        port.SessionActive = 0;
        port.AnswerValid = 0;
        if (sim)
            sim->stop();
        Hub().SyncDecoding = 0;
        Hub().Events.resetAll();
        Live().KLinePortIndex = 0;
        Live().P3Interval = 55;
    }

    void startThread()
    {
        ECUAnswerCheck::Setup s;
        s.Model = &model;
        s.Dispatch = &dispatch; // the link is the program's link object
        s.Display.Direct = true;
        thread = std::make_unique<ECUAnswerCheck>(std::move(s));
        thread->start();
    }

    // One request as the polling thread sends it: build, announce, wait for the exchange and the answer pass.
    bool request(std::initializer_list<uint8_t> body)
    {
        ++built;
        port.RequestBody.fill(0);
        std::copy(body.begin(), body.end(), port.RequestBody.begin());
        if (!port.BuildRequest(0x10, 0, static_cast<int>(body.size())))
            return false;
        Hub().Events.set(EventHub::PollStartedEvent);
        return Hub().Events.waitAll(EventHub::ExchangeDoneEvent, EventHub::AnswerProcessedEvent, {}, 5000) ==
               EventHub::Wait::Signalled;
    }

    // The answer thread's pass waits for the answer of the next exchange.
    static bool awaitsNextAnswer()
    {
        std::lock_guard lock(Hub().RxLock);
        return Hub().HandOver.taker() == AnswerHandOver::Taker::AwaitsNext;
    }

    std::vector<Decoded> seen()
    {
        std::lock_guard lock(decodedMutex);
        return decoded;
    }
};

TEST_F(AnswerThreadOnTheLine, SynchronousAnswersAreDecodedBeforeTheNextRequest)
{
    startThread();
    ASSERT_TRUE(request({0x21, 0x01}));
    ASSERT_TRUE(request({0x1A, 0x80}));
    ASSERT_TRUE(request({0x21, 0x03}));
    ASSERT_TRUE(request({0x21, 0xA1}));
    EXPECT_EQ(seen(),
              (std::vector<Decoded>{{0x61, 0x01, 1}, {0x5A, 0x80, 2}, {0x61, 0x03, 3}, {0x61, 0xA1, 4}}));
    ASSERT_TRUE(request({0x3E, 0x00}));
    EXPECT_EQ(port.TesterPresentOk.load(), 1);
}

TEST_F(AnswerThreadOnTheLine, PipelinedAnswersAreDecodedWhileTheNextRequestIsOnTheLine)
{
    startThread();
    ASSERT_TRUE(request({0x21, 0x01})); // the first answers of a diagnosis are awaited
    ASSERT_TRUE(QTest::qWaitFor([] { return awaitsNextAnswer(); }, testtime::kLongMs));
    Hub().SyncDecoding = 0;
    // The pass already waiting keeps its mode: the next answer is still awaited.
    ASSERT_TRUE(request({0x1A, 0x80}));
    ASSERT_TRUE(request({0x21, 0x03}));
    ASSERT_TRUE(request({0x21, 0xA1}));
    ASSERT_TRUE(request({0x3E, 0x00}));
    // From then on each answer is decoded once the next request has been built, in order, once each.
    EXPECT_EQ(seen(),
              (std::vector<Decoded>{{0x61, 0x01, 1}, {0x5A, 0x80, 2}, {0x61, 0x03, 4}, {0x61, 0xA1, 5}}));
}

TEST_F(AnswerThreadOnTheLine, StopAndRestartAHundredTimesLeavesNoThread)
{
    const size_t before = threadCount();
    for (int i = 0; i < 100; ++i) {
        startThread();
        if (i % 10 == 0) {
            ASSERT_TRUE(request({0x3E, 0x00})) << i;
        }
        thread->stopAndJoin();
        ASSERT_FALSE(thread->running()) << i;
        thread.reset();
        Hub().Events.reset(EventHub::PollStartedEvent);
    }
    EXPECT_EQ(threadCount(), before);
}

} // namespace
