#include "sim/KLinePeer.h"
#include "sim/Simulator.h"
#include "tests/sim/SimLine.h"

#include "decode/SeedKey.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <set>
#include <string>
#include <thread>

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int Wait = 10000; // ms; reads end as soon as the bytes are there, or the line hangs up

const char* EngineScenario = R"(
unit 10 engine
21 01 -> 61 01 {sine 20 75 12} 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 12 AB
1A 80 -> 5A 80 "LADA 21124"/19 "2112-1411020-71"/16 "2112141102"/10 "J5V05L19"/10 "1.6L 16V MPI"/15 "1411020"/7 "12.05.2004"/10 "J5V05L19"/8
30 ?? 06 ?? -> 70 $1 06 $3
?!cleared 18 00 FF 00 -> 58 01 01 02 60
18 00 FF 00 -> 58 00
14 ?? ?? -> 54 $1 $2 +cleared
security-code 0123456789ABCDEF test-xor
seed 11223344
)";

// A request frame as the program builds it: format 0x80 + n, target, tester, payload, checksum.
Bytes request(uint8_t target, const Bytes& payload)
{
    Bytes f{uint8_t(0x80 + payload.size()), target, 0xF1};
    f.insert(f.end(), payload.begin(), payload.end());
    f.push_back(KLinePeer::checksum(f.data(), f.size()));
    return f;
}

Bytes answer(uint8_t unit, const Bytes& payload)
{
    return KLinePeer::frame(unit, payload, false);
}

class KLineTest : public ::testing::Test
{
  protected:
    void SetUp() override { startWith(EngineScenario); }

    void startWith(const std::string& scenario, SimOptions options = {})
    {
        sim = std::make_unique<Simulator>(options);
        std::string error;
        ASSERT_TRUE(sim->addScenarioText(scenario, &error)) << error;
        ASSERT_TRUE(sim->start(&error)) << error;
        line = std::make_unique<SimLine>();
        ASSERT_TRUE(line->open(sim->slavePath()));
    }

    // Sends a frame and reads its echo back.
    void send(const Bytes& frame)
    {
        ASSERT_TRUE(line->write(frame));
        EXPECT_EQ(line->read(frame.size(), Wait), frame);
    }

    // Reads one whole answer frame by its format byte (and length byte).
    Bytes readFrame()
    {
        Bytes head = line->read(3, Wait);
        if (head.size() < 3)
            return head;
        size_t n = head[0] & 0x3F;
        if (n == 0) {
            Bytes len = line->read(1, Wait);
            head.insert(head.end(), len.begin(), len.end());
            n = len.empty() ? 0 : len[0];
        }
        Bytes rest = line->read(n + 1, Wait);
        head.insert(head.end(), rest.begin(), rest.end());
        return head;
    }

    void connect()
    {
        ASSERT_TRUE(line->write(Bytes{0x00}));
        EXPECT_EQ(line->read(1, Wait), Bytes{0x00});
        send(request(0x10, {0x81}));
        EXPECT_EQ(readFrame(), answer(0x10, {0xC1, 0xEF, 0x8F}));
    }

    std::unique_ptr<Simulator> sim;
    std::unique_ptr<SimLine> line;
};

TEST_F(KLineTest, WakeUpThenStartCommunicationIsAnsweredWithCorrectChecksum)
{
    connect();
    // 83 F1 10 C1 EF 8F and the sum of those six bytes.
    Bytes expected{0x83, 0xF1, 0x10, 0xC1, 0xEF, 0x8F};
    expected.push_back(uint8_t(std::accumulate(expected.begin(), expected.end(), 0u)));
    EXPECT_EQ(answer(0x10, {0xC1, 0xEF, 0x8F}), expected);
    ASSERT_TRUE(sim->waitForRequests(1, Wait));
    EXPECT_TRUE(sim->requests()[0].woken);
    EXPECT_EQ(sim->stats().wakeups, 1u);
}

TEST_F(KLineTest, TheFiveBaudWakeByteAlsoWakesTheUnit)
{
    ASSERT_TRUE(line->write(Bytes{0xF0}));
    EXPECT_EQ(line->read(1, Wait), Bytes{0xF0});
    send(request(0x10, {0x81}));
    EXPECT_EQ(readFrame(), answer(0x10, {0xC1, 0xEF, 0x8F}));
}

// A tester on a busy machine may send its StartCommunication long after the wake-up byte: the unit still
// takes it as woken, since the time between the two is the tester's scheduling, not the line's.
TEST_F(KLineTest, AWakeUpByteWakesAStartCommunicationThatComesLate)
{
    ASSERT_TRUE(line->write(Bytes{0x00}));
    EXPECT_EQ(line->read(1, Wait), Bytes{0x00});
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the tester held up
    send(request(0x10, {0x81}));
    EXPECT_EQ(readFrame(), answer(0x10, {0xC1, 0xEF, 0x8F}));
    ASSERT_TRUE(sim->waitForRequests(1, Wait));
    EXPECT_TRUE(sim->requests()[0].woken);
}

// The wake-up byte arms only the frame right after it.
TEST_F(KLineTest, AWakeUpByteArmsOnlyTheNextFrame)
{
    ASSERT_TRUE(line->write(Bytes{0x00}));
    EXPECT_EQ(line->read(1, Wait), Bytes{0x00});
    send(request(0x10, {0x21, 0x01}));
    send(request(0x10, {0x81}));
    ASSERT_TRUE(sim->waitForRequests(2, Wait));
    for (const SimRequest& r : sim->requests()) {
        EXPECT_FALSE(r.woken);
        EXPECT_FALSE(r.answered);
    }
}

TEST_F(KLineTest, WithoutWakeUpOrSessionTheUnitOnlyEchoes)
{
    send(request(0x10, {0x81}));
    send(request(0x10, {0x21, 0x01}));
    ASSERT_TRUE(sim->waitForRequests(2, Wait));
    for (const SimRequest& r : sim->requests())
        EXPECT_FALSE(r.answered);
    // The line stays quiet: the next answered exchange starts with its own echo.
    connect();
}

TEST_F(KLineTest, BreakWakeUpThatThePseudoTerminalCannotCarry)
{
    SimOptions options;
    options.invisibleBreak = true;
    startWith(EngineScenario, options);
    Bytes start = request(0x10, {0x81});
    ASSERT_TRUE(line->write(start));
    Bytes echo{0x00};
    echo.insert(echo.end(), start.begin(), start.end());
    EXPECT_EQ(line->read(echo.size(), Wait), echo);
    EXPECT_EQ(readFrame(), answer(0x10, {0xC1, 0xEF, 0x8F}));
    // With a wake-up byte the echo is the plain one.
    ASSERT_TRUE(line->write(Bytes{0xF0}));
    EXPECT_EQ(line->read(1, Wait), Bytes{0xF0});
    send(start);
    EXPECT_EQ(readFrame(), answer(0x10, {0xC1, 0xEF, 0x8F}));
}

TEST_F(KLineTest, EchoesWakeAndStrayBytesAsTheLineDoes)
{
    Bytes stray{0x00, 0x55, 0x13, 0x11};
    ASSERT_TRUE(line->write(stray));
    EXPECT_EQ(line->read(stray.size(), Wait), stray);
}

TEST_F(KLineTest, LiveDataRecordCarriesItsLengthInTheFormatByte)
{
    connect();
    send(request(0x10, {0x21, 0x01}));
    Bytes f = readFrame();
    ASSERT_EQ(f.size(), 3u + 36u + 1u);
    EXPECT_EQ(f[0], 0x80 + 36);
    EXPECT_EQ(f[1], 0xF1);
    EXPECT_EQ(f[2], 0x10);
    EXPECT_EQ(f[3], 0x61);
    EXPECT_EQ(f[4], 0x01);
    EXPECT_GE(f[5], 20);
    EXPECT_LE(f[5], 75);
    EXPECT_EQ(f.back(), KLinePeer::checksum(f.data(), f.size() - 1));
}

TEST_F(KLineTest, LongAnswerUsesALengthByte)
{
    connect();
    send(request(0x10, {0x1A, 0x80}));
    Bytes f = readFrame();
    ASSERT_EQ(f.size(), 4u + 97u + 1u);
    EXPECT_EQ(f[0], 0x80);
    EXPECT_EQ(f[3], 97);
    EXPECT_EQ(std::string(f.begin() + 6, f.begin() + 16), "LADA 21124");
    EXPECT_EQ(f[6 + 10], 0); // padded to its 19 bytes
    EXPECT_EQ(f.back(), KLinePeer::checksum(f.data(), f.size() - 1));
}

TEST_F(KLineTest, RequestBytesAndFlagsShapeTheAnswer)
{
    connect();
    send(request(0x10, {0x30, 0x17, 0x06, 0x01}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x70, 0x17, 0x06, 0x01}));
    send(request(0x10, {0x18, 0x00, 0xFF, 0x00}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x58, 0x01, 0x01, 0x02, 0x60}));
    send(request(0x10, {0x14, 0x00, 0x00}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x54, 0x00, 0x00}));
    send(request(0x10, {0x18, 0x00, 0xFF, 0x00}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x58, 0x00}));
}

// A flag set from the control channel changes the unit's later answers, as a switch moved in the car.
TEST_F(KLineTest, ControlChannelSetsAndClearsAFlag)
{
    connect();
    EXPECT_EQ(sim->control("flag +cleared unit 10"), "ok");
    send(request(0x10, {0x18, 0x00, 0xFF, 0x00}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x58, 0x00}));
    EXPECT_EQ(sim->control("flag -cleared"), "ok");
    send(request(0x10, {0x18, 0x00, 0xFF, 0x00}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x58, 0x01, 0x01, 0x02, 0x60}));
    EXPECT_EQ(sim->control("flag +cleared unit 11"), "ok"); // another unit's flag
    send(request(0x10, {0x18, 0x00, 0xFF, 0x00}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x58, 0x01, 0x01, 0x02, 0x60}));
    for (const char* bad : {"flag", "flag cleared", "flag +cleared unit", "flag +cleared at 10"})
        EXPECT_EQ(sim->control(bad).substr(0, 6), "error:") << bad;
}

// A test reads the flags a unit's rules left.
TEST_F(KLineTest, FlagsCanBeRead)
{
    connect();
    EXPECT_TRUE(sim->unitFlags(0x10).empty());
    send(request(0x10, {0x14, 0x00, 0x00}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x54, 0x00, 0x00}));
    EXPECT_EQ(sim->unitFlags(0x10), std::set<std::string>{"cleared"});
    sim->setFlag("cleared", false, 0x10);
    EXPECT_TRUE(sim->unitFlags(0x10).empty());
    EXPECT_TRUE(sim->unitFlags(0x33).empty()); // no such unit
}

TEST_F(KLineTest, UnknownRequestsAreRefused)
{
    connect();
    send(request(0x10, {0x22, 0x01}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x7F, 0x22, 0x11})); // service not supported
    send(request(0x10, {0x21, 0x55}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x7F, 0x21, 0x12})); // sub-function not supported
}

TEST_F(KLineTest, StopCommunicationEndsTheSession)
{
    connect();
    send(request(0x10, {0x82}));
    EXPECT_EQ(readFrame(), answer(0x10, {0xC2}));
    send(request(0x10, {0x21, 0x01}));
    ASSERT_TRUE(sim->waitForRequests(3, Wait));
    EXPECT_FALSE(sim->requests().back().answered);
}

TEST_F(KLineTest, BadRequestChecksumIsIgnoredByTheUnit)
{
    connect();
    Bytes bad = request(0x10, {0x21, 0x01});
    bad.back() ^= 1;
    send(bad);
    ASSERT_TRUE(sim->waitForRequests(2, Wait));
    EXPECT_FALSE(sim->requests()[1].checksumOk);
    EXPECT_FALSE(sim->requests()[1].answered);
    EXPECT_EQ(sim->stats().badChecksums, 1u);
}

TEST_F(KLineTest, OtherAddressesStaySilent)
{
    connect();
    send(request(0x11, {0x21, 0x01}));
    ASSERT_TRUE(sim->waitForRequests(2, Wait));
    EXPECT_EQ(sim->requests()[1].unit, 0x11);
    EXPECT_FALSE(sim->requests()[1].answered);
}

TEST_F(KLineTest, SecurityAccessWithTheKeyFromTheKeyFileAlgorithm)
{
    connect();
    Bytes seedRequest{0x27, 0x01, 0x42, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    send(request(0x10, seedRequest));
    EXPECT_EQ(readFrame(), answer(0x10, {0x67, 0x01, 0x11, 0x22, 0x33, 0x44}));
    uint32_t key = *SeedKey::computeKey("test-xor", 0x0123456789ABCDEFull, 0x11223344);
    send(
        request(0x10, {0x27, 0x02, uint8_t(key >> 24), uint8_t(key >> 16), uint8_t(key >> 8), uint8_t(key)}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x67, 0x02, 0x34}));

    send(request(0x10, seedRequest));
    EXPECT_EQ(readFrame(), answer(0x10, {0x67, 0x01, 0x11, 0x22, 0x33, 0x44}));
    send(request(0x10,
                 {0x27, 0x02, uint8_t(key >> 24), uint8_t(key >> 16), uint8_t(key >> 8), uint8_t(key ^ 1)}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x7F, 0x27, 0x35}));
}

TEST_F(KLineTest, SeedRequestWithAnotherAccessCodeIsRefused)
{
    connect();
    send(request(0x10, {0x27, 0x01, 0x42, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEE}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x7F, 0x27, 0x35}));
}

TEST_F(KLineTest, AnswerComesAfterP2AndAtTheLineSpeed)
{
    SimOptions options;
    options.p2Ms = 30;
    options.byteTimeMs = 0.96;
    startWith(EngineScenario, options);
    connect();
    auto sent = std::chrono::steady_clock::now();
    send(request(0x10, {0x21, 0x01}));
    Bytes f = readFrame();
    auto took = std::chrono::steady_clock::now() - sent;
    ASSERT_EQ(f.size(), 40u);
    // Echo (5 bytes) and answer (40 bytes) at 0.96 ms per byte, plus P2.
    EXPECT_GE(took, std::chrono::microseconds(int((5 + 40) * 960) + 30000));
}

// Faults: each changes one exchange, the next one is normal again.
struct FaultCase
{
    const char* def;
    Bytes expectedAfterEcho; // empty: nothing comes
};

class KLineFaultTest : public KLineTest, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(KLineFaultTest, AppliesOnceThenTheLineIsNormal)
{
    connect();
    ASSERT_EQ(sim->control(std::string("fault ") + GetParam().def).substr(0, 2), "ok");
    send(request(0x10, {0x30, 0x17, 0x06, 0x01}));
    const Bytes& expected = GetParam().expectedAfterEcho;
    if (!expected.empty()) {
        EXPECT_EQ(line->read(expected.size(), Wait), expected);
    }
    ASSERT_TRUE(sim->waitForRequests(2, Wait));
    EXPECT_EQ(sim->stats().faultsApplied, 1u);
    // The next exchange is untouched, and nothing of the faulty one is left on the line.
    send(request(0x10, {0x30, 0x16, 0x06, 0x00}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x70, 0x16, 0x06, 0x00}));
}

Bytes withBadChecksum(Bytes f)
{
    f.back() ^= 0xFF;
    return f;
}

Bytes concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Bytes Good = answer(0x10, {0x70, 0x17, 0x06, 0x01});
const Bytes Pending = answer(0x10, {0x7F, 0x30, 0x78});

INSTANTIATE_TEST_SUITE_P(
    Faults, KLineFaultTest,
    ::testing::Values(FaultCase{"noanswer", {}}, FaultCase{"badchecksum", withBadChecksum(Good)},
                      FaultCase{"truncate=5", Bytes(Good.begin(), Good.begin() + 5)},
                      FaultCase{"pending", concat(Pending, Good)},
                      FaultCase{"pending=3", concat(concat(concat(Pending, Pending), Pending), Good)},
                      FaultCase{"negative=22", answer(0x10, {0x7F, 0x30, 0x22})},
                      FaultCase{"garbage=\"xyz\"", Bytes{'x', 'y', 'z'}}));

TEST_F(KLineTest, NoEchoFaultLeavesTheLineSilent)
{
    connect();
    sim->control("fault noecho");
    ASSERT_TRUE(line->write(request(0x10, {0x21, 0x01})));
    ASSERT_TRUE(sim->waitForRequests(2, Wait));
    EXPECT_FALSE(sim->requests()[1].answered);
    send(request(0x10, {0x30, 0x16, 0x06, 0x00})); // the first bytes back are this echo
    EXPECT_EQ(readFrame(), answer(0x10, {0x70, 0x16, 0x06, 0x00}));
}

TEST_F(KLineTest, WrongEchoDiffersInOneByteAndTheAnswerStillComes)
{
    connect();
    sim->control("fault wrongecho");
    Bytes req = request(0x10, {0x21, 0x01});
    ASSERT_TRUE(line->write(req));
    Bytes echo = line->read(req.size(), Wait);
    ASSERT_EQ(echo.size(), req.size());
    int differing = 0;
    for (size_t i = 0; i < req.size(); ++i)
        differing += echo[i] != req[i];
    EXPECT_EQ(differing, 1);
    EXPECT_EQ(readFrame()[3], 0x61);
}

TEST_F(KLineTest, FaultsCanBeLimitedToARequestAndCounted)
{
    connect();
    sim->control("fault noanswer count 2 when 21 01");
    send(request(0x10, {0x30, 0x16, 0x06, 0x00}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x70, 0x16, 0x06, 0x00}));
    send(request(0x10, {0x21, 0x01}));
    send(request(0x10, {0x21, 0x01}));
    send(request(0x10, {0x21, 0x01}));
    EXPECT_EQ(readFrame()[3], 0x61);
    auto r = sim->requests();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_FALSE(r[2].answered);
    EXPECT_FALSE(r[3].answered);
    EXPECT_TRUE(r[4].answered);
}

TEST_F(KLineTest, FaultsCanSpareRequests)
{
    connect();
    sim->control("fault noanswer always unless 21 01, 1A");
    send(request(0x10, {0x21, 0x01}));
    EXPECT_EQ(readFrame()[3], 0x61);
    send(request(0x10, {0x30, 0x16, 0x06, 0x00}));
    send(request(0x10, {0x1A, 0x80}));
    EXPECT_FALSE(readFrame().empty());
    send(request(0x10, {0x18, 0x00, 0xFF, 0x00}));
    send(request(0x10, {0x21, 0x01}));
    EXPECT_EQ(readFrame()[3], 0x61);
    auto r = sim->requests();
    ASSERT_EQ(r.size(), 6u);
    EXPECT_TRUE(r[1].answered);
    EXPECT_FALSE(r[2].answered);
    EXPECT_TRUE(r[3].answered);
    EXPECT_FALSE(r[4].answered);
    EXPECT_TRUE(r[5].answered);
}

// A held answer stays off the line until the test releases it; then it comes whole, and the next exchange is
// normal.
TEST_F(KLineTest, AHeldAnswerComesOnlyOnceReleased)
{
    connect();
    ASSERT_EQ(sim->control("fault hold when 21 01"), "ok: hold");
    send(request(0x10, {0x21, 0x01}));
    ASSERT_TRUE(sim->waitForRequests(2, Wait));
    const uint64_t held = sim->stats().held;
    ASSERT_GT(held, 0u);
    EXPECT_EQ(sim->control("release"), "ok");
    const Bytes frame = readFrame();
    EXPECT_EQ(frame.size(), held);
    ASSERT_GT(frame.size(), 3u);
    EXPECT_EQ(frame[3], 0x61);
    EXPECT_EQ(sim->stats().held, 0u);
    send(request(0x10, {0x30, 0x16, 0x06, 0x00}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x70, 0x16, 0x06, 0x00}));
}

// Both spellings of the clearing switch every fault off.
TEST_F(KLineTest, ClearSwitchesEveryFaultOff)
{
    connect();
    for (const char* clear : {"clear", "fault clear"}) {
        sim->control("fault noanswer always");
        EXPECT_EQ(sim->control(clear), "ok") << clear;
        send(request(0x10, {0x21, 0x01}));
        EXPECT_EQ(readFrame()[3], 0x61) << clear;
    }
}

// A unit answers the request in front of it: a tester that gave up waiting and asked again gets the answer
// to the new request at once, and what was still due to the old one is never sent.
TEST_F(KLineTest, ANewRequestCutsOffWhatWasStillDueToTheOldOne)
{
    SimOptions options;
    options.pendingDelayMs = 5000;
    startWith(EngineScenario, options);
    connect();
    sim->control("fault pending=2 always when 21 01");
    send(request(0x10, {0x21, 0x01}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x7F, 0x21, 0x78}));
    send(request(0x10, {0x30, 0x17, 0x06, 0x01}));
    EXPECT_EQ(readFrame(), Good);
    // The second pending frame and the answer of 21 01 (47 bytes) are gone from the line.
    EXPECT_EQ(sim->stats().superseded, 7u + 40u);
    send(request(0x10, {0x21, 0x01}));
    EXPECT_EQ(readFrame(), answer(0x10, {0x7F, 0x21, 0x78}));
}

TEST_F(KLineTest, ClosedMidExchangeTheProgramSeesTheEchoThenAHangUp)
{
    connect();
    sim->control("fault close");
    send(request(0x10, {0x21, 0x01}));
    EXPECT_TRUE(line->read(1, Wait).empty());
    EXPECT_TRUE(line->hungUp());
    EXPECT_TRUE(sim->closed());
}

// A program held up past the moment of the close (a busy machine, for moments or for seconds) still finds
// the echo first: the hang-up would throw away what it had not read.
TEST_F(KLineTest, ClosedMidExchangeAReaderThatComesLateStillGetsTheEcho)
{
    for (const int lateMs : {4 * SimOptions{}.p2Ms, 3000}) {
        SCOPED_TRACE(lateMs);
        startWith(EngineScenario);
        connect();
        sim->clearRecord();
        sim->control("fault close");
        const Bytes req = request(0x10, {0x21, 0x01});
        ASSERT_TRUE(line->write(req));
        ASSERT_TRUE(sim->waitForRequests(1, Wait));
        std::this_thread::sleep_for(std::chrono::milliseconds(lateMs)); // the late reader
        EXPECT_EQ(line->read(req.size(), Wait), req);
        EXPECT_TRUE(line->read(1, Wait).empty());
        EXPECT_TRUE(line->hungUp());
        EXPECT_TRUE(sim->closed());
    }
}

TEST_F(KLineTest, SymlinkPointsAtThePortAndGoesWithIt)
{
    // A folder of its own: the same test in another run side by side must not take this link.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string link = folder.filePath(QStringLiteral("link")).toStdString();
    SimOptions options;
    options.linkPath = link;
    startWith(EngineScenario, options);
    char target[256] = {};
    ASSERT_GT(readlink(link.c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), sim->slavePath());
    line.reset(); // the port is for one user at a time
    SimLine viaLink;
    ASSERT_TRUE(viaLink.open(link));
    ASSERT_TRUE(viaLink.write(std::vector<uint8_t>{0x55}));
    EXPECT_EQ(viaLink.read(1, Wait), std::vector<uint8_t>{0x55});
    sim->stop();
    EXPECT_LT(readlink(link.c_str(), target, sizeof target - 1), 0);
}

} // namespace
