// The protocol research window against the simulator on "COM1": free requests, stepping, repeat,
// the address scan, refusals and closing while a thread runs.
#include "SimPorts.h"

#include "app/TKWPForm.h"
#include "link/LinkOwner.h"
#include "link/LinkTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/ResearchTexts.h"
#include "link/ShortMessage.h"
#include "link/TCOMPortFunc.h"
#include "platform/WorkerThread.h"
#include "tests/support/ReadOnlyFields.h"
#include "tests/support/TestTime.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

using namespace ResearchTexts;
using Lines = std::vector<std::string>;

// A std::string copy is needed because the text constants are string views, which cannot be joined
// to a std::string with + or compared as elements of Lines.
std::string str(std::string_view s)
{
    return std::string(s);
}

// Adds the bytes modulo 256. For 82 10 F1 1A 80 the running sum is 82, 92, 83, 9D, 1D, so the
// frame ends in 1D.
uint8_t checksum(const std::vector<uint8_t>& bytes)
{
    uint8_t sum = 0;
    for (uint8_t b : bytes)
        sum = uint8_t(sum + b);
    return sum;
}

// "82 10 f1 1a 80 1d ": the frame's bytes as the pane shows them, with the checksum.
std::string spaced(std::vector<uint8_t> frame)
{
    // The frame is taken by value, so adding the checksum leaves the caller's bytes alone. The sum
    // is worked out before the vector grows and therefore covers the header and data only.
    frame.push_back(checksum(frame));
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // High digit first, then low digit, then a space: 1D becomes "1d ". The space after the last
    // byte stays, and the expected pane lines depend on it.
    for (uint8_t b : frame)
        text += {digits[b >> 4], digits[b & 15], ' '};
    return text;
}

// Each test gets its own ports and its own window, but the link, the live settings and the hooks
// are process-wide. SetUp therefore sets them before the window exists, and TearDown clears the
// hooks, which capture the fixture.
class ResearchWindowTest : public ::testing::Test
{
  protected:
    struct Box
    {
        std::string caption;
        std::string text;
    };

    void SetUp() override
    {
        ASSERT_TRUE(ports_.valid());
        Hub().Events.resetAll();
        LiveSettings& live = Live();
        live.KLineAdapter = true;
        live.KLinePortIndex = 1;
        live.InitMethod1 = true;
        live.InitCycle = 0;
        live.ConnectAttempts = 1;
        // Both intervals are zero so that runs of many requests, such as the 255 of the stepping
        // test, finish quickly. A test about pacing sets its own interval after SetUp.
        live.P3Interval = 0;
        live.RequestInterval = 0;
        live.TiniL = 25;
        live.KLineTestMethod = false;
        TCOMPortFunc& link = COMPortFunc;
        // The link's message boxes are swallowed and return at once, so no test waits for someone
        // to press a button.
        link.SetBoxFunction([](std::string_view, std::string_view, std::stop_token) {});
        link.Connected = 0;
        link.SessionActive = 0;
        link.PortScanRunning = 0;
        // Box texts are kept without a lock. The tests read boxes_ straight after click(), so they
        // rely on a refusal being recorded before click() returns.
        TKWPForm::setErrorBox([this](QWidget*, const QString& caption, const QString& text) {
            boxes_.push_back({caption.toStdString(), text.toStdString()});
        });
        ShortMessage::install([this](const std::string& text) {
            std::lock_guard lock(mutex_);
            shortMessages_.push_back(text);
        });
        form_ = std::make_unique<TKWPForm>();
        form_->show();
    }

    void TearDown() override
    {
        // The window goes first, while the hooks and the port it may still use are in place. Only
        // then is the port closed and are the hooks removed.
        form_.reset();
        COMPortFunc.ClosePort();
        COMPortFunc.SetBoxFunction(nullptr);
        TKWPForm::setErrorBox(nullptr);
        ShortMessage::install(nullptr);
        Live().KLinePortIndex = 0;
        Live().P3Interval = 55;
        Live().RequestInterval = 200;
        Live().InitCycle = 1;
        Live().ConnectAttempts = 3;
    }

    // Puts the simulator at index 1, the port SetUp selected, and writes the map so that the port
    // can be found. The checks are EXPECT because ASSERT needs a void function; callers therefore
    // assert on the returned pointer, which is null on failure.
    Simulator* startSim(const std::string& scenario)
    {
        SimOptions options;
        options.p2Ms = 0;
        std::string error;
        sim_ = ports_.addSim(1, options, scenario, &error);
        EXPECT_NE(sim_, nullptr) << error;
        EXPECT_TRUE(ports_.writeMap());
        return sim_;
    }

    // All three fields are replaced on every call. Leaving out the step empties its field, so a
    // step from an earlier run cannot carry over.
    void type(const char* address, const char* request, const char* step = "")
    {
        ui().Edit1->setText(QString::fromUtf8(address));
        ui().Edit2->setText(QString::fromUtf8(request));
        ui().Edit3->setText(QString::fromUtf8(step));
    }

    // Waits for the window's thread to end and for everything it posted to be shown.
    void waitIdle(int timeoutMs = testtime::scaled(20000))
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form_->threadsRunning(); }, timeoutMs));
        // The flag is shared with the posted closure because the closure may still be queued when
        // a timeout ends this function; a local variable would then be gone.
        auto done = std::make_shared<bool>(false);
        // Posted only after the thread has ended, so it queues behind everything that thread
        // posted, and its running means the pane is complete. A failed ASSERT in this helper
        // leaves only the helper, not the calling test.
        WorkerThread::post([done] { *done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }, testtime::kLongMs));
    }

    Lines pane() const
    {
        Lines lines;
        const QString text = form_->ui().Memo1->toPlainText();
        // Splitting an empty string gives one empty line, so an untouched pane would look like one
        // line of text. Blank lines inside the text are kept, as the scan tests expect them.
        if (text.isEmpty())
            return lines;
        for (const QString& line : text.split('\n'))
            lines.push_back(line.toStdString());
        return lines;
    }

    // Only the data bytes of each request, without header or checksum, in the order the simulator
    // lists them. It needs a successful startSim first, since sim_ is null until then.
    std::vector<std::vector<uint8_t>> payloads() const
    {
        std::vector<std::vector<uint8_t>> out;
        for (const SimRequest& r : sim_->requests())
            out.push_back(r.payload);
        return out;
    }

    KWPFormUi& ui() { return form_->ui(); }

    SimPorts ports_;
    Simulator* sim_ = nullptr;
    std::unique_ptr<TKWPForm> form_;
    std::vector<Box> boxes_;
    std::mutex mutex_;
    std::vector<std::string> shortMessages_;
};

const char* const Engine = R"(
unit 10 engine
session open
unknown silent
1A 80 -> 5A 80 01 02
21 01 -> 7F 21 12
21 02 -> 7F 21 31
21 ?? -> 61 $1 AA
3E 00 -> 7E 00
)";

// The exchange log is the window's own: it looks read-only, not like a field to type into.
TEST_F(ResearchWindowTest, TheLogDoesNotLookLikeAFieldToFillIn)
{
    // The names are joined into one string so that a failure prints which fields look editable.
    EXPECT_EQ(editableLookingFields(form_.get()).join(u' ').toStdString(), "");
}

TEST_F(ResearchWindowTest, SingleRequestShowsTheRequestAndTheAnswer)
{
    ASSERT_TRUE(startSim(Engine));
    type("10", "1A80");
    ui().Button1->click();
    waitIdle();
    // The low bits of the first byte count the data bytes: 82 for the two of the request, 84 for
    // the four of the answer. The answer has the two addresses swapped, F1 before 10.
    EXPECT_EQ(pane(), (Lines{str(kRequestLine) + spaced({0x82, 0x10, 0xF1, 0x1A, 0x80}),
                             str(kAnswerLine) + spaced({0x84, 0xF1, 0x10, 0x5A, 0x80, 0x01, 0x02}),
                             str(kProcessDone)}));
    const auto requests = sim_->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].payload, (std::vector<uint8_t>{0x1A, 0x80}));
    EXPECT_FALSE(requests[0].woken);
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_FALSE(LinkOwner::busy());
}

TEST_F(ResearchWindowTest, RefusalsAndSilenceHaveTheirLines)
{
    ASSERT_TRUE(startSim(Engine));
    type("10", "2101"); // 7F 21 12
    ui().Button1->click();
    waitIdle();
    type("10", "2102"); // 7F 21 31: nothing shown
    ui().Button1->click();
    waitIdle();
    type("10", "2301"); // no answer
    ui().Button1->click();
    waitIdle();
    // The pane is not cleared between runs, so the lines of all three add up. A refusal with 12
    // keeps its request line, 31 leaves only the closing line, and silence gives its own line
    // without the request.
    EXPECT_EQ(pane(), (Lines{str(kRequestLine) + spaced({0x82, 0x10, 0xF1, 0x21, 0x01}), str(kBadArguments),
                             str(kProcessDone), str(kProcessDone), str(kNoAnswer), str(kProcessDone)}));
}

TEST_F(ResearchWindowTest, SteppingSendsEveryValueBelowFF)
{
    ASSERT_TRUE(startSim(Engine));
    // Step 2 picks the second byte of the request, so 21 00 runs up to 21 FE. FF is the excluded
    // end, which makes 255 requests.
    type("10", "2100", "2");
    ui().Button1->click();
    waitIdle(60000);
    const auto sent = payloads();
    ASSERT_EQ(sent.size(), 255u);
    for (int v = 0; v < 255; ++v)
        EXPECT_EQ(sent[size_t(v)], (std::vector<uint8_t>{0x21, uint8_t(v)})) << v;
    const Lines lines = pane();
    // Two lines per answer; 21 01 (invalid format) shows its request and the refusal, 21 02 nothing.
    ASSERT_EQ(lines.size(), 2u * 253 + 2 + 1);
    // The first two lines belong to 00 and the next two to 01, while 02 leaves none, so 03 follows
    // directly. With 253 answered values the pane holds 506 + 2 + 1 = 509 lines, the last answer
    // being that of FE.
    EXPECT_EQ(lines[0], str(kRequestLine) + spaced({0x82, 0x10, 0xF1, 0x21, 0x00}));
    EXPECT_EQ(lines[1], str(kAnswerLine) + spaced({0x83, 0xF1, 0x10, 0x61, 0x00, 0xAA}));
    EXPECT_EQ(lines[2], str(kRequestLine) + spaced({0x82, 0x10, 0xF1, 0x21, 0x01}));
    EXPECT_EQ(lines[3], str(kBadArguments));
    EXPECT_EQ(lines[lines.size() - 2], str(kAnswerLine) + spaced({0x83, 0xF1, 0x10, 0x61, 0xFE, 0xAA}));
    EXPECT_EQ(lines.back(), str(kProcessDone));
}

TEST_F(ResearchWindowTest, SteppingFromFFSendsNothing)
{
    ASSERT_TRUE(startSim(Engine));
    // The start value is already the excluded end, so the run has no values to send. The thread
    // still starts and writes its closing line.
    type("10", "21FF", "2");
    ui().Button1->click();
    waitIdle();
    EXPECT_TRUE(sim_->requests().empty());
    EXPECT_EQ(pane(), Lines{str(kProcessDone)});
}

TEST_F(ResearchWindowTest, RepeatRunsUntilInterrupted)
{
    ASSERT_TRUE(startSim(Engine));
    type("10", "3E00");
    ui().CheckBox3->setChecked(true);
    ui().Button1->click();
    ASSERT_TRUE(sim_->waitForRequests(5, testtime::kLongMs));
    ui().Button2->click();
    waitIdle();
    const auto sent = payloads();
    // More requests may go out between the fifth one and the interrupt taking effect, so the
    // number is only a lower bound.
    EXPECT_GE(sent.size(), 5u);
    for (const auto& p : sent)
        EXPECT_EQ(p, (std::vector<uint8_t>{0x3E, 0x00}));
    const Lines lines = pane();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), str(kProcessDone));
    // Each exchange adds a request line and an answer line, and the end adds one: five exchanges
    // give 11 lines. An even number would mean that an exchange was cut in half or reported as
    // silence.
    EXPECT_EQ(lines.size() % 2, 1u);
}

TEST_F(ResearchWindowTest, UnpluggedAdapterEndsARepeatedRun)
{
    ASSERT_TRUE(startSim(Engine));
    type("10", "3E00");
    ui().CheckBox3->setChecked(true);
    ui().Button1->click();
    ASSERT_TRUE(sim_->waitForRequests(3, testtime::kLongMs));
    // The stop button is not pressed here, so the run has to notice by itself that the port is
    // gone. Exactly one no-answer line shows that it does not go on repeating against a dead port.
    sim_->closePort();
    waitIdle();
    const Lines lines = pane();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], str(kNoAnswer));
    EXPECT_EQ(lines.back(), str(kProcessDone));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), str(kNoAnswer)), 1);
    EXPECT_FALSE(COMPortFunc.PortOpen());
}

TEST_F(ResearchWindowTest, RepeatKeepsTheRequestIntervalAfterEachAnswer)
{
    ASSERT_TRUE(startSim(Engine));
    Live().RequestInterval = 120;
    type("10", "3E00");
    ui().CheckBox3->setChecked(true);
    ui().Button1->click();
    ASSERT_TRUE(sim_->waitForRequests(4, testtime::kLongMs));
    ui().Button2->click();
    waitIdle();
    const auto requests = sim_->requests();
    ASSERT_GE(requests.size(), 4u);
    // Measured from request to request, so the time of the exchange itself is included and only
    // the lower bound can be checked.
    for (size_t i = 1; i < requests.size(); ++i)
        EXPECT_GE(requests[i].time - requests[i - 1].time, std::chrono::milliseconds(120)) << i;
}

TEST_F(ResearchWindowTest, InitialisationWakesTheUnitAndEndsTheSession)
{
    // This script has no open session, so the unit has to be woken before it answers 21 01.
    ASSERT_TRUE(startSim("unit 10 engine\n21 01 -> 61 01 05\n"));
    type("10", "2101");
    ui().CheckBox2->setChecked(true);
    ui().Button1->click();
    waitIdle();
    const auto requests = sim_->requests();
    // Only the last three requests are pinned, counted from the end: 81 starts communication, then
    // comes the typed request, and 82 stops communication. The pane shows just the typed one.
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests.back().payload, std::vector<uint8_t>{0x82});
    EXPECT_EQ(requests[requests.size() - 2].payload, (std::vector<uint8_t>{0x21, 0x01}));
    EXPECT_EQ(requests[requests.size() - 3].payload, std::vector<uint8_t>{0x81});
    EXPECT_TRUE(requests[requests.size() - 3].woken);
    EXPECT_EQ(pane(),
              (Lines{str(kRequestLine) + spaced({0x82, 0x10, 0xF1, 0x21, 0x01}),
                     str(kAnswerLine) + spaced({0x83, 0xF1, 0x10, 0x61, 0x01, 0x05}), str(kProcessDone)}));
}

TEST_F(ResearchWindowTest, BadFieldsAreRefusedBeforeThePortOpens)
{
    ASSERT_TRUE(startSim(Engine));
    struct Case
    {
        const char* address;
        // Held as a std::string because the over-long request of 52 digits, 26 bytes, is built at
        // run time; the case then keeps it alive while its c_str() is in use.
        std::string request;
        const char* step;
        std::string_view text;
    };
    const Case cases[] = {
        {"00", "2101", "", kBadAddress},  {"A", "2101", "", kBadAddress},
        {"10 ", "2101", "", kBadAddress}, {"10", std::string(52, '1'), "", kRequestTooLong},
        {"10", "2100", "26", kBadStep},   {"10", "2100", "0", kBadStep},
        {"10", "2100", "x", kBadStep},
    };
    for (const Case& c : cases) {
        boxes_.clear();
        type(c.address, c.request.c_str(), c.step);
        ui().Button1->click();
        ASSERT_EQ(boxes_.size(), 1u) << c.address << " " << c.request << " " << c.step;
        EXPECT_EQ(boxes_[0].caption, kErrorCaption);
        EXPECT_EQ(boxes_[0].text, c.text);
        EXPECT_FALSE(form_->threadsRunning());
    }
    boxes_.clear();
    type("0", "", "");
    ui().Button3->click();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, kBadAddress);
    // A refusal leaves no trace on the line or in the pane, not even the closing line, because no
    // thread was started.
    EXPECT_TRUE(sim_->requests().empty());
    EXPECT_TRUE(pane().empty());
}

TEST_F(ResearchWindowTest, RefusesTheElm327AndABusyLink)
{
    ASSERT_TRUE(startSim(Engine));
    type("10", "2101");
    Live().KLineAdapter = false;
    ui().Button1->click();
    ui().Button3->click();
    ASSERT_EQ(boxes_.size(), 2u);
    for (const Box& box : boxes_) {
        EXPECT_EQ(box.caption, kErrorCaption);
        EXPECT_EQ(box.text, kKLineOnly);
    }
    Live().KLineAdapter = true;
    {
        // Holding the link in this scope makes both buttons meet a busy port. The owner lets go at
        // the closing brace, and each click has left one short message instead of an error box.
        LinkOwner survey("survey");
        ui().Button1->click();
        ui().Button3->click();
        EXPECT_FALSE(form_->threadsRunning());
    }
    std::lock_guard lock(mutex_);
    EXPECT_EQ(shortMessages_, (std::vector<std::string>(2, str(LinkTexts::kPortBusy))));
    EXPECT_TRUE(sim_->requests().empty());
}

TEST_F(ResearchWindowTest, ScanFindsTheUnitsThatAnswerAndOnlyThem)
{
    ASSERT_TRUE(
        startSim("unit FD first\nsession open\nunit FF last\nsession open\nunit 10 engine\nsession open\n"));
    // The scan starts at the typed address and runs through FF, here FD, FE and FF. Unit 10 lies
    // below the start and must not appear. The scanning line is rewritten in place, so only its
    // last address, FF, remains.
    type("FD", "");
    ui().Button3->click();
    waitIdle(60000);
    EXPECT_EQ(pane(), (Lines{str(kScanTitle), str(kScanNote), "", str(kScanning) + "FF", "",
                             str(kUnitFound) + "FD", str(kUnitFound) + "FF", "", str(kScanDone)}));
    for (const SimRequest& r : sim_->requests())
        EXPECT_GE(r.unit, 0xFD);
    EXPECT_FALSE(COMPortFunc.PortOpen());
}

TEST_F(ResearchWindowTest, ScanWithoutAdapterEndsAfterTheFirstAddress)
{
    // The port opens but nothing on it sends anything back, so the scan gives up at 7E instead of
    // trying the rest. Unlike a completed or stopped scan, it writes no closing line.
    ASSERT_TRUE(ports_.addSilent(1));
    ASSERT_TRUE(ports_.writeMap());
    type("7E", "");
    ui().Button3->click();
    waitIdle();
    EXPECT_EQ(pane(), (Lines{str(kScanTitle), str(kScanNote), "", str(kScanning) + "7E", ""}));
}

TEST_F(ResearchWindowTest, ClosingMidScanStopsAndJoinsTheThread)
{
    ASSERT_TRUE(startSim("unit 10 engine\n"));
    type("01", "");
    ui().Button3->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Entry 3 is the scanning line, after the title, the note and a blank line. The size
            // is checked first because the pane may still be empty. The address is shown without a
            // leading zero, so 01 reads "1".
            const Lines lines = pane();
            return lines.size() > 3 && lines[3] == str(kScanning) + "1";
        },
        testtime::kLongMs));
    form_->close();
    // Closing may have to wait for the scan thread, so the window is given time to disappear
    // before the thread, the port and the link are checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form_->isVisible(); }, testtime::kLongMs));
    EXPECT_FALSE(form_->threadsRunning());
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_FALSE(LinkOwner::busy());
    const Lines lines = pane();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), str(kScanDone));
    // The scan may have moved on to the next address when the close arrives, so 02 is allowed but
    // nothing beyond it.
    for (const SimRequest& r : sim_->requests())
        EXPECT_LE(r.unit, 0x02);
}

TEST_F(ResearchWindowTest, OpenedModallyAndFreedWhenClosed)
{
    // The fixture's own window is destroyed first, so that KWPForm can only refer to the modal one
    // opened below.
    form_.reset();
    bool seen = false;
    // Queued before the window opens, because openResearchWindow does not return until the window
    // closes. The timer fires inside the modal loop, makes its checks and closes the window, which
    // lets the call return.
    QTimer::singleShot(0, [&] {
        ASSERT_NE(KWPForm, nullptr);
        seen = KWPForm->isVisible() && KWPForm->isModal() &&
               KWPForm->windowTitle() == QString::fromUtf8(kCaption.data(), kCaption.size());
        for (const char* name :
             {"Edit1", "Edit2", "Edit3", "CheckBox2", "CheckBox3", "Button1", "Button2", "Button3", "Memo1"})
            EXPECT_NE(KWPForm->findChild<QWidget*>(name), nullptr) << name;
        KWPForm->close();
    });
    TKWPForm::openResearchWindow(nullptr);
    EXPECT_TRUE(seen);
    EXPECT_EQ(KWPForm, nullptr);
}

} // namespace
