// The ABS window against the simulated units: what goes on the line, byte for byte, what the window shows
// of the answers, and the CAN unit that is not talked to.
#include "answer/DecodeTexts.h"
#include "platform/QtText.h"
#include "tests/support/AbsSimFixture.h"
#include "units/chassis/abs/AbsTexts.h"
#include "units/chassis/abs/AbsTroubleCodes.h"
#include "units/chassis/abs/TABS.h"
#include "widgets/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

using Bytes = std::vector<uint8_t>;
using namespace abstexts;

const Bytes kSession{0x10, 0x83};
const Bytes kRelease{0x31, 0xFB, 0xFF};
const Bytes kCodes{0x18, 0x00, 0xFF, 0x00};

} // namespace

// The first pass on page 0: no release (nothing was switched), the filling status once, the write group's
// data because a start reads it, then the live data.
TEST_F(AbsWindow, FirstPassOfTheAbs81)
{
    open(35);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount({0x21, 0x04}, 2));
    const std::vector<Bytes> all = sent();
    const std::vector<Bytes> first(all.begin(), all.begin() + 8);
    EXPECT_EQ(first, (std::vector<Bytes>{kSession,
                                         {0x1A, 0x80},
                                         {0x21, 0xBF},
                                         {0x21, 0x01},
                                         {0x21, 0x68},
                                         {0x21, 0x02},
                                         {0x21, 0x03},
                                         {0x21, 0x04}}));
    EXPECT_EQ(all.at(8), (Bytes{0x21, 0x02}));
    EXPECT_EQ(count(kRelease), 0u);
    EXPECT_EQ(count({0x21, 0xBF}), 1u);
    EXPECT_EQ(count({0x21, 0x01}), 1u);
    // What the answers showed.
    EXPECT_TRUE(waitFor([this] { return window->Parametr[4]->text() != t(kNoValue); }));
    EXPECT_EQ(window->Label3->text(), t(kFilled));
    EXPECT_EQ(window->ComboBox1->currentIndex(), 0);
    EXPECT_TRUE(window->RadioButton1->isChecked());
    EXPECT_EQ(window->StringGrid2->cell(1, 5), QStringLiteral("ABS8.1"));
    EXPECT_EQ(window->StringGrid4->cell(1, 10), t(decodetexts::kYes));
    EXPECT_EQ(window->SessionAccepted.load(), 1);
    EXPECT_TRUE(window->BitBtn1->isEnabled());
    EXPECT_TRUE(window->BitBtn2->isEnabled());
}

// The ABS 5.3 at its own address: one record each pass, nothing else.
TEST_F(AbsWindow, Abs53ReadsOnlyItsLiveData)
{
    open(38, "abs53.txt");
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount({0x21, 0x01}, 3));
    const std::vector<Bytes> all = sent();
    EXPECT_EQ(all.at(0), kSession);
    EXPECT_EQ(all.at(1), (Bytes{0x1A, 0x80}));
    for (size_t i = 2; i < all.size(); ++i)
        EXPECT_EQ(all[i], (Bytes{0x21, 0x01})) << i;
    EXPECT_TRUE(waitFor([this] { return window->StringGrid4->cell(1, 1) == QStringLiteral("4035"); }));
    EXPECT_EQ(window->StringGrid4->cell(1, 16), t(kValveStates[3]));
}

// The ABS 9.0 in its own record layout: the board voltage from byte 3 of 21 03 and the brake-light switch
// from byte 2, the vehicle speed after the wheel speeds, pump signal and valve relay, the two controllers.
TEST_F(AbsWindow, Abs90ShowsItsOwnRecords)
{
    open(39);
    ASSERT_TRUE(startAndConnect());
    const auto number = [this](int k) {
        return window->Parametr[static_cast<size_t>(k)]->text().replace(',', '.').toDouble();
    };
    ASSERT_TRUE(waitFor([&] {
        return number(4) > 0 && number(5) > 0 && window->StringGrid4->cell(1, 12) == t(decodetexts::kOn);
    }));
    EXPECT_GE(number(4), 13.5); // board voltage, V
    EXPECT_LE(number(4), 14.2);
    EXPECT_GE(number(5), 20.0); // vehicle speed, km/h
    EXPECT_LE(number(5), 45.0);
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(window->StringGrid4->cell(1, row), t(decodetexts::kOff)) << row;
    EXPECT_EQ(window->StringGrid4->cell(1, 9), t(decodetexts::kNo));
    EXPECT_EQ(window->StringGrid4->cell(1, 10), t(decodetexts::kOn));
    EXPECT_EQ(window->StringGrid4->cell(1, 11), t(decodetexts::kOn));
    EXPECT_EQ(window->StringGrid4->cell(1, 12), t(decodetexts::kOn));
    EXPECT_EQ(window->StringGrid2->cell(1, 5), QStringLiteral("ABS9.0"));
    // The brake-light switch goes on and off.
    EXPECT_TRUE(waitFor([this] { return window->StringGrid4->cell(1, 0) == t(decodetexts::kOn); }));
    EXPECT_TRUE(waitFor([this] { return window->StringGrid4->cell(1, 0) == t(decodetexts::kOff); }));
}

// ABS 9.0, "ЗЛ выпускной клапан" on: one 22-byte request; the unit's output is on until the diagnosis
// ends, which switches it off before the session ends.
TEST_F(AbsWindow, Abs90OutputOnAndOffAtTheEnd)
{
    open(39);
    ASSERT_TRUE(startAndConnect());
    chooseOutput(10);
    window->Button4->click();
    ASSERT_TRUE(waitFor([this] { return sim->unitFlags(0x22).count("out3E") == 1; }));
    const std::vector<Bytes> all = sent();
    const auto on =
        std::find_if(all.begin(), all.end(), [](const Bytes& b) { return b.size() == 22 && b[4] == 0xFF; });
    ASSERT_NE(on, all.end());
    Bytes expected(22, 0);
    expected[0] = 0x31;
    expected[1] = 0xFB;
    expected[2] = 0x06;
    expected[4] = 0xFF;
    expected[5] = 0xFF;
    expected[7] = 0x3E;
    expected[13] = 0x64;
    EXPECT_EQ(*on, expected);

    stopDiagnosis();
    EXPECT_TRUE(sim->unitFlags(0x22).empty());
    const std::vector<Bytes> end = sent();
    ASSERT_GE(end.size(), 3u);
    Bytes off = expected;
    off[4] = off[5] = 0x00;
    EXPECT_EQ(end[end.size() - 3], off);
    EXPECT_EQ(end[end.size() - 2], (Bytes{0x20}));
    EXPECT_EQ(end.back(), (Bytes{0x82}));
    EXPECT_FALSE(window->BitBtn1->isEnabled());
}

// The outputs are driven through the K-Line adapter only: with the ELM327 the whole output group is off, its
// lock box and list as well as its buttons, before the start and while the diagnosis runs, and no output
// request goes out.
TEST_F(AbsWindow, OutputButtonsNeedTheKLineAdapter)
{
    for (const SimMode mode : {SimMode::KLine, SimMode::Elm327}) {
        SCOPED_TRACE(mode == SimMode::KLine ? "K-Line" : "ELM327");
        const bool kLine = mode == SimMode::KLine;
        open(39, nullptr, mode);
        EXPECT_EQ(window->CheckBox1->isEnabled(), kLine);
        ASSERT_TRUE(startAndConnect());
        chooseOutput(10);
        EXPECT_EQ(window->CheckBox1->isEnabled(), kLine);
        EXPECT_EQ(window->CheckBox1->isChecked(), kLine);
        EXPECT_EQ(window->ComboBox2->isEnabled(), kLine);
        EXPECT_EQ(window->Button3->isEnabled(), kLine);
        EXPECT_EQ(window->Button4->isEnabled(), kLine);
        window->Button4->click();
        const size_t from = sentCount();
        ASSERT_TRUE(waitFor([&] { return sentCount() >= from + 8; }));
        const std::vector<Bytes> all = sent();
        const bool outputSent =
            std::any_of(all.begin(), all.end(), [](const Bytes& b) { return b.size() == 22; });
        EXPECT_EQ(outputSent, kLine);
        stopDiagnosis();
        window.reset();
        sim->stop();
    }
}

// The adapter chosen in the window's menu while no diagnosis runs: the output group follows it, and an
// unlocked group opens again with the K-Line adapter.
TEST_F(AbsWindow, OutputGroupFollowsTheAdapterChosen)
{
    open(35);
    window->CheckBox1->click();
    ASSERT_TRUE(window->ComboBox2->isEnabled());
    window->ELM3271Click();
    EXPECT_FALSE(window->CheckBox1->isEnabled());
    EXPECT_FALSE(window->ComboBox2->isEnabled());
    window->Kline1Click();
    EXPECT_TRUE(window->CheckBox1->isEnabled());
    EXPECT_TRUE(window->ComboBox2->isEnabled());
}

// ABS 9.0: choosing another output switches off the one that is on, not the one now chosen.
TEST_F(AbsWindow, Abs90ReleaseSwitchesOffTheOutputThatIsOn)
{
    open(39);
    ASSERT_TRUE(startAndConnect());
    chooseOutput(3);
    window->Button4->click();
    ASSERT_TRUE(waitFor([this] { return sim->unitFlags(0x22).count("out30") == 1; }));
    const size_t on = sentCount();
    window->ComboBox2->setCurrentIndex(4);
    ASSERT_TRUE(waitFor([this] { return sim->unitFlags(0x22).empty(); }));
    const std::vector<Bytes> all = sent();
    const auto off = std::find_if(all.begin() + static_cast<std::ptrdiff_t>(on), all.end(),
                                  [](const Bytes& b) { return b.size() == 22; });
    ASSERT_NE(off, all.end());
    EXPECT_EQ((*off)[7], 0x30);
    EXPECT_EQ((*off)[5], 0x00);
}

// ABS 8.1 GAZ, "Отключение реле клапана" off.
TEST_F(AbsWindow, Abs81GazValveRelayOff)
{
    open(36);
    ASSERT_TRUE(startAndConnect());
    chooseOutput(12);
    const size_t before = sentCount();
    window->Button3->click();
    ASSERT_TRUE(waitFor([&] {
        const std::vector<Bytes> all = sent();
        return std::any_of(all.begin() + static_cast<std::ptrdiff_t>(before), all.end(),
                           [](const Bytes& b) { return b.size() == 22; });
    }));
    const std::vector<Bytes> all = sent();
    const auto off = std::find_if(all.begin() + static_cast<std::ptrdiff_t>(before), all.end(),
                                  [](const Bytes& b) { return b.size() == 22; });
    EXPECT_EQ((*off)[4], 0x00);
    EXPECT_EQ((*off)[5], 0xA5);
    EXPECT_EQ((*off)[7], 0x64);
    EXPECT_EQ((*off)[17], 0x64);
}

// Leaving page 0 with an output on: the release goes first, then the trouble codes.
TEST_F(AbsWindow, PageChangeReleasesTheOutputsFirst)
{
    open(35);
    ASSERT_TRUE(startAndConnect());
    chooseOutput(2);
    window->Button4->click();
    ASSERT_TRUE(waitFor([this] { return sim->unitFlags(0x22).count("out22") == 1; }));
    const size_t on = sentCount();
    window->ui.PageControl->setCurrentIndex(1);
    ASSERT_TRUE(waitForCount(kCodes, 1));
    const size_t release = find(kRelease, on);
    EXPECT_LT(release, find(kCodes));
    EXPECT_TRUE(sim->unitFlags(0x22).empty());
    EXPECT_TRUE(
        waitFor([this] { return window->StringGrid1->cell(0, 1) == t(AbsTroubleCodes.back().Code); }));
    EXPECT_EQ(window->StringGrid1->cell(0, 0), t(AbsTroubleCodes[0].Code));
}

// "Сохранить данные" with the first tyre size and "Вкл.": both writes, the read-back, and the outcome.
TEST_F(AbsWindow, CodingWriteOfTheAbs81)
{
    open(35);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount({0x21, 0x68}, 1));
    window->ComboBox1->setCurrentIndex(0);
    window->RadioButton1->setChecked(true);
    window->BitBtn3->click();
    ASSERT_TRUE(waitForCount({0x21, 0x68}, 2));
    const size_t first = find({0x3B, 0x01, 0x9B});
    const std::vector<Bytes> all = sent();
    ASSERT_LT(first + 3, all.size());
    EXPECT_EQ(std::vector<Bytes>(all.begin() + static_cast<std::ptrdiff_t>(first),
                                 all.begin() + static_cast<std::ptrdiff_t>(first + 4)),
              (std::vector<Bytes>{{0x3B, 0x01, 0x9B}, {0x3B, 0x68, 0x00}, {0x21, 0x01}, {0x21, 0x68}}));
    EXPECT_TRUE(waitFor([this] { return warnings.contains(t(kWriteDone)); }));
}

// A write the user has not fully chosen, or one the unit's session does not allow, sends nothing.
TEST_F(AbsWindow, CodingWriteRefusals)
{
    open(35);
    sim->setFlag("refuse", true, 0x22);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount({0x21, 0x68}, 1));
    EXPECT_EQ(window->SessionAccepted.load(), 0);
    ASSERT_TRUE(waitFor([this] { return window->RadioButton1->isChecked(); }));
    window->ComboBox1->setCurrentIndex(-1);
    window->BitBtn3->click();
    EXPECT_EQ(warnings, QStringList{t(kNothingChosen)});
    EXPECT_EQ(window->DataReadPending.load(), 0);

    window->ComboBox1->setCurrentIndex(1);
    window->BitBtn3->click();
    ASSERT_TRUE(waitFor([this] { return warnings.contains(t(kNoSession)); }));
    ASSERT_TRUE(waitForCount({0x21, 0x68}, 2));
    EXPECT_EQ(count({0x3B, 0x01, 0x3B}), 0u);
    EXPECT_EQ(count({0x3B, 0x68, 0x00}), 0u);
}

// After a lost link, once the unit is woken again, the session is opened again.
TEST_F(AbsWindow, SessionOpensAgainAfterReconnection)
{
    open(37);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount({0x21, 0x04}, 1));
    sim->control("fault noanswer always");
    // The unit is given up for lost once TesterPresent went unanswered: StopCommunication, then the wake-ups.
    ASSERT_TRUE(waitForCount({0x82}, 1));
    sim->clearFaults();
    ASSERT_TRUE(waitForCount(kSession, 2));
    EXPECT_NE(logText().find(frametexts::kLogLinkRestored), std::string::npos);
    EXPECT_LT(find({0x82}), find(kSession, 1));
    EXPECT_TRUE(waitFor([this] { return window->SessionAccepted.load() == 1; }));
}

// A stop ends the session before the communication.
TEST_F(AbsWindow, StopEndsTheSessionFirst)
{
    open(35);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount({0x21, 0x02}, 1));
    stopDiagnosis();
    const std::vector<Bytes> all = sent();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[all.size() - 2], (Bytes{0x20}));
    EXPECT_EQ(all.back(), (Bytes{0x82}));
    EXPECT_EQ(count(kRelease), 0u);
}

// A no-errors answer after a list of codes leaves one row with its text alone.
TEST_F(AbsWindow, NoErrorsAfterCodesLeavesOneRow)
{
    open(35);
    AbsDecoded three;
    three.Codes = std::vector<UnitCodeRow>{{"a", "1"}, {"b", "2"}, {"c", "3"}};
    window->apply(three);
    ASSERT_EQ(window->StringGrid1->rowCount(), 3);
    window->apply(ABSAnswerCheck::decode(AnswerPayload({0x58, 0x00}), 35));
    EXPECT_EQ(window->StringGrid1->rowCount(), 1);
    EXPECT_EQ(window->StringGrid1->cell(0, 0), t(kNoErrors));
    EXPECT_EQ(window->StringGrid1->cell(1, 0), QString());
}

// The CAN unit is not talked to: a K-Line user is told so, the log is made and stays empty, and the window
// is idle again at once; with the ELM327 nothing is said and no port is opened.
TEST_F(AbsWindow, CanUnitNeedsTheElmAndSendsNothing)
{
    for (const SimMode mode : {SimMode::KLine, SimMode::Elm327}) {
        SCOPED_TRACE(mode == SimMode::KLine ? "K-Line" : "ELM327");
        open(41, "abs81.txt", mode);
        EXPECT_FALSE(window->BitBtn1->isEnabled());
        COMPortFunc.Connected = 1;
        window->SpeedButton1Click();
        ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
        EXPECT_EQ(warnings, mode == SimMode::KLine ? QStringList{t(frametexts::kElmOnly)} : QStringList{});
        EXPECT_EQ(logText(), "");
        EXPECT_EQ(sim->stats().frames + sim->stats().atCommands, 0u);
        EXPECT_FALSE(COMPortFunc.PortOpen());
        EXPECT_EQ(COMPortFunc.Connected.load(), 0);
        EXPECT_TRUE(window->ui.SpeedButton1->isEnabled());
        EXPECT_FALSE(window->BitBtn1->isEnabled());
        EXPECT_FALSE(window->BitBtn2->isEnabled());
        EXPECT_EQ(window->DataReadPending.load(), 1);
        window.reset();
        sim->stop();
        warnings.clear();
    }
}

namespace {

// Counts the key presses that reach a control.
class KeyRecorder : public QObject
{
  public:
    std::vector<int> keys;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys.push_back(static_cast<QKeyEvent*>(event)->key());
        return false;
    }
};

} // namespace

// F5 reaches the focused control; other keys without a meaning in the window do not.
TEST_F(AbsWindow, F5PassesOnToTheFocusedControl)
{
    open(35);
    window->activateWindow();
    window->ComboBox1->setFocus();
    KeyRecorder recorder;
    window->ComboBox1->installEventFilter(&recorder);
    QTest::keyClick(window->ComboBox1, Qt::Key_F5);
    QTest::keyClick(window->ComboBox1, Qt::Key_F6);
    EXPECT_EQ(recorder.keys, std::vector<int>{Qt::Key_F5});
}
