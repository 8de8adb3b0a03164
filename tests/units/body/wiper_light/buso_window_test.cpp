// The wiper and light window against the simulated unit: what goes on the line, byte for byte, and what
// the window shows and says of the answers.
#include "frame/FrameTexts.h"
#include "frame/UnitFrameTexts.h"
#include "platform/QtText.h"
#include "tests/support/CutLabels.h"
#include "tests/support/UnitSimFixture.h"
#include "units/body/wiper_light/BusoFormTexts.h"
#include "units/body/wiper_light/BusoTexts.h"
#include "units/body/wiper_light/TBUSO.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {

// The shipped scenario; with the flag "short" set, the status record comes cut short of its layout.
std::string scenario()
{
    QFile file(QStringLiteral(QM_SOURCE_DIR "/sim/scenarios/buso.txt"));
    std::string text = file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    const size_t status = text.find("\n?!manual ?l1 21 26 -> ");
    if (status != std::string::npos)
        text.insert(status + 1, "?short 21 26 -> 61 26 00 00 20 49 10\n");
    return text;
}

using Bytes = std::vector<uint8_t>;

const Bytes kIdentification{0x1A};
const Bytes kStatus{0x21, 0x26};
const Bytes kCodes{0x13};
const Bytes kClear{0x14};
const Bytes kIndicator{0x31, 0x30};
const Bytes kWiper{0x31, 0x33};
constexpr int kWiperItem = 2;
constexpr int kLevelRow = 13;
constexpr int kLeverRow = 12;

Bytes levelWrite(int level)
{
    return {0x31, 0x34, static_cast<uint8_t>(level * 0x10)};
}

} // namespace

class BusoWindow : public UnitSimFixture<TBUSO>
{
  protected:
    void SetUp() override
    {
        UnitSimFixture<TBUSO>::SetUp();
        startSim(SimMode::KLine, scenario());
        makeWindow().show();
    }

    std::vector<Bytes> sent() const { return sentTo(0xA5); }
    size_t count(const Bytes& body) const { return countTo(0xA5, body); }
    bool waitForCount(const Bytes& body, size_t n) { return waitForCountTo(0xA5, body, n); }
    // The first n requests after the wake-up's StopCommunication and StartCommunication.
    std::vector<Bytes> afterWakeUp(size_t n) const
    {
        const std::vector<Bytes> all = sent();
        const auto start = std::find(all.begin(), all.end(), Bytes{0x81});
        if (start == all.end() || static_cast<size_t>(all.end() - start) <= n)
            return {};
        return {start + 1, start + 1 + static_cast<std::ptrdiff_t>(n)};
    }
    // Waits for n more status records asked for.
    bool passes(size_t n) { return waitForCount(kStatus, count(kStatus) + n); }

    void showPage(int page) { window->ui.PageControl->setCurrentIndex(page); }
    // The user picks a level in the selector.
    void pickLevel(int level)
    {
        window->ComboBox2->setCurrentIndex(level);
        emit window->ComboBox2->activated(level);
    }
    QString statusRow(int row) const { return window->StringGrid4->cell(1, row); }
    bool waitForUnitLevel(int level)
    {
        return waitFor(
            [&] { return statusRow(kLevelRow) == t(busotexts::kLevels[static_cast<size_t>(level)]); });
    }
    bool waitForWarning(const char* text)
    {
        return waitFor([&] { return warnings.contains(t(text)); });
    }
    void runTest(int item)
    {
        window->ComboBox1->setCurrentIndex(item);
        window->Button3->click();
    }
    void write(int level)
    {
        pickLevel(level);
        window->Button4->click();
    }
};

// The identification once, then each pass the status record; the window shows what the unit reports.
TEST_F(BusoWindow, ReadsTheIdentificationOnceThenTheStatusEachPass)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount(kStatus, 3));
    EXPECT_EQ(afterWakeUp(4), (std::vector<Bytes>{kIdentification, kStatus, kStatus, kStatus}));
    EXPECT_EQ(count(kIdentification), 1u);
    ASSERT_TRUE(waitFor([this] { return window->StringGrid2->cell(1, 0) == QStringLiteral("B50213R"); }));
    EXPECT_EQ(window->StringGrid2->cell(1, 3), QStringLiteral("R"));
    ASSERT_TRUE(waitForUnitLevel(0));
    EXPECT_EQ(statusRow(2), QStringLiteral("2"));
    EXPECT_EQ(statusRow(9), t("да"));
    EXPECT_EQ(statusRow(kLeverRow), t("да"));
    EXPECT_EQ(window->WiperLeverAuto.load(), 1);
    EXPECT_EQ(window->ComboBox2->currentIndex(), 0);
    for (QLabel* value : window->Parametr)
        EXPECT_NE(value->text(), t(busoformtexts::kNoValue)) << value->objectName().toStdString();
    EXPECT_TRUE(window->Parametr[2]->text() == QStringLiteral("64") ||
                window->Parametr[2]->text() == QStringLiteral("80"));
}

struct TestCase
{
    const char* name;
    int item;
    Bytes request;
};

std::ostream& operator<<(std::ostream& out, const TestCase& c)
{
    return out << c.name;
}

class BusoActuatorTest : public BusoWindow, public ::testing::WithParamInterface<TestCase>
{
};

// A test goes out right after a pass's status record, once, and says nothing.
TEST_P(BusoActuatorTest, GoesOutAfterTheStatusRecord)
{
    const TestCase& c = GetParam();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return statusRow(kLeverRow) == t("да"); }));
    runTest(c.item);
    ASSERT_TRUE(waitForCount(c.request, 1));
    ASSERT_TRUE(passes(1));
    const std::vector<Bytes> all = sent();
    const auto at = std::find(all.begin(), all.end(), c.request);
    ASSERT_NE(at, all.begin());
    EXPECT_EQ(*(at - 1), kStatus);
    EXPECT_EQ(count(c.request), 1u);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, BusoActuatorTest,
                         ::testing::Values(TestCase{"Indicator", 0, kIndicator},
                                           TestCase{"LowBeam", 1, {0x31, 0x31}},
                                           TestCase{"Wiper", kWiperItem, kWiper}),
                         [](const ::testing::TestParamInfo<TestCase>& info) {
                             return std::string(info.param.name);
                         });

// Through an ELM327 the unit answers as through a K-Line adapter, and its write is taken.
TEST_F(BusoWindow, WorksThroughTheElm327)
{
    startSim(SimMode::Elm327, scenario());
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->StringGrid2->cell(1, 0) == QStringLiteral("B50213R"); }));
    ASSERT_TRUE(waitForUnitLevel(0));
    write(3);
    ASSERT_TRUE(waitForWarning(busotexts::kWriteDone));
    EXPECT_TRUE(waitForUnitLevel(3));
    EXPECT_EQ(count(levelWrite(3)), 1u);
}

// The wiper runs only with its lever in the interval/automatic position: otherwise the user is told, and
// nothing is sent.
TEST_F(BusoWindow, WiperTestWaitsForTheLeverInAuto)
{
    sim->control("flag +manual");
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return statusRow(kLeverRow) == t("нет"); }));
    runTest(kWiperItem);
    ASSERT_TRUE(waitForWarning(busotexts::kLeverNotAuto));
    ASSERT_TRUE(passes(2));
    EXPECT_EQ(count(kWiper), 0u);

    sim->control("flag -manual");
    ASSERT_TRUE(waitFor([this] { return statusRow(kLeverRow) == t("да"); }));
    runTest(kWiperItem);
    EXPECT_TRUE(waitForCount(kWiper, 1));
    EXPECT_EQ(warnings.count(t(busotexts::kLeverNotAuto)), 1);
}

// Each showing forgets the lever position: until a status record says otherwise, the lever is not taken to
// be in the automatic position. Without any status record the unit is not told either: the wiper test is
// not sent, and the user hears so.
TEST_F(BusoWindow, BeforeAnyStatusRecordTheWiperTestIsRefused)
{
    window->WiperLeverAuto = 1;
    window->hide();
    window->show();
    EXPECT_EQ(window->WiperLeverAuto.load(), 0);
    sim->control("fault noanswer always when 21 26");
    // Nothing the unit answers tells it (its status record does): the window never says data came, yet the
    // unit is connected.
    window->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return window->unitAskable(); })) << whatHappened();
    ASSERT_TRUE(waitForCount(kStatus, 1));
    runTest(kWiperItem);
    ASSERT_TRUE(waitForWarning(frametexts::kRequestNotSent));
    EXPECT_EQ(count(kWiper), 0u);
}

// Each level goes out as its own routine byte; the unit's answer is reported, and the next status record
// shows the level the unit now has.
TEST_F(BusoWindow, LevelWriteSendsTheChosenLevel)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForUnitLevel(0));
    int done = 0;
    for (int level : {2, 0, 3, 1}) {
        write(level);
        ASSERT_TRUE(waitForCount(levelWrite(level), 1)) << level;
        ++done;
        ASSERT_TRUE(waitFor([&] { return warnings.count(t(busotexts::kWriteDone)) == done; })) << level;
        ASSERT_TRUE(waitForUnitLevel(level)) << level;
        EXPECT_EQ(window->ComboBox2->currentIndex(), level);
    }
    EXPECT_FALSE(warnings.contains(t(busotexts::kWriteFailed)));
    EXPECT_EQ(window->WriteResult.load(), 0);
}

struct FailedWrite
{
    const char* name;
    const char* flag;
    bool testFirst; // an actuator test whose positive answer came back just before
};

std::ostream& operator<<(std::ostream& out, const FailedWrite& c)
{
    return out << c.name;
}

class BusoFailedWrite : public BusoWindow, public ::testing::WithParamInterface<FailedWrite>
{
};

TEST_P(BusoFailedWrite, IsReportedAsFailed)
{
    const FailedWrite& c = GetParam();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForUnitLevel(0));
    if (c.testFirst) {
        runTest(0);
        ASSERT_TRUE(waitForCount(kIndicator, 1));
        ASSERT_TRUE(passes(1));
    }
    sim->control(std::string("flag +") + c.flag);
    write(1);
    ASSERT_TRUE(waitForWarning(busotexts::kWriteFailed));
    EXPECT_EQ(count(levelWrite(1)), 1u);
    EXPECT_FALSE(warnings.contains(t(busotexts::kWriteDone)));
    // The unit kept its level, and the selector shows it again.
    ASSERT_TRUE(passes(2));
    EXPECT_EQ(statusRow(kLevelRow), t(busotexts::kLevels[0]));
    EXPECT_TRUE(waitFor([this] { return window->ComboBox2->currentIndex() == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Cases, BusoFailedWrite,
                         ::testing::Values(FailedWrite{"Refused", "refuse", false},
                                           FailedWrite{"Unanswered", "mute", false},
                                           FailedWrite{"UnansweredAfterATest", "mute", true}),
                         [](const ::testing::TestParamInfo<FailedWrite>& info) {
                             return std::string(info.param.name);
                         });

// A level the user picked stays in the selector while status records come, and the write carries the level
// chosen when "Записать" was pressed, whatever is picked after.
TEST_F(BusoWindow, WriteCarriesTheLevelChosenAtTheClick)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForUnitLevel(0));
    pickLevel(2);
    ASSERT_TRUE(passes(2));
    EXPECT_EQ(window->ComboBox2->currentIndex(), 2);
    EXPECT_TRUE(window->levelPicked());
    window->Button4->click();
    pickLevel(3);
    ASSERT_TRUE(waitForWarning(busotexts::kWriteDone));
    EXPECT_EQ(count(levelWrite(2)), 1u);
    EXPECT_EQ(count(levelWrite(3)), 0u);
    // The later pick is still the user's.
    ASSERT_TRUE(waitForUnitLevel(2));
    ASSERT_TRUE(passes(1));
    EXPECT_EQ(window->ComboBox2->currentIndex(), 3);
}

// The selector follows the unit again once the write went out, or once the user picks the unit's level.
TEST_F(BusoWindow, SelectorFollowsTheUnitAgain)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForUnitLevel(0));
    write(1);
    ASSERT_TRUE(waitForWarning(busotexts::kWriteDone));
    EXPECT_TRUE(waitFor([this] { return !window->levelPicked(); }));
    sim->control("flag -l1");
    sim->control("flag +l3");
    ASSERT_TRUE(waitFor([this] { return window->ComboBox2->currentIndex() == 3; }));

    pickLevel(1);
    ASSERT_TRUE(passes(2));
    EXPECT_EQ(window->ComboBox2->currentIndex(), 1);
    pickLevel(3);
    EXPECT_FALSE(window->levelPicked());
    sim->control("flag -l3");
    EXPECT_TRUE(waitFor([this] { return window->ComboBox2->currentIndex() == 0; }));
}

// On the trouble-code page each pass reads the status record, for its fault bits only, then the codes.
TEST_F(BusoWindow, CodesPageReadsStatusThenCodes)
{
    showPage(1);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount(kCodes, 2));
    EXPECT_EQ(afterWakeUp(5), (std::vector<Bytes>{kIdentification, kStatus, kCodes, kStatus, kCodes}));
    ASSERT_TRUE(waitFor([this] { return window->StringGrid1->rowCount() == 2; }));
    EXPECT_EQ(window->StringGrid1->cell(0, 0), QStringLiteral(" B1503"));
    EXPECT_EQ(window->StringGrid1->cell(0, 1), QStringLiteral(" B1501"));
    // The status records of this page leave the parameters page as it was.
    EXPECT_EQ(statusRow(0), t(busoformtexts::kNoValue));
    EXPECT_EQ(window->Parametr[0]->text(), t(busoformtexts::kNoValue));
}

// A status record cut short holds no data: its rows and read-outs show "---", not the last record's values,
// the unit's level is no longer known, and the log says the answer is incomplete; a whole record shows again.
TEST_F(BusoWindow, ShortStatusShowsNoValueAndIsSaidInTheLog)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForUnitLevel(0));
    ASSERT_TRUE(waitFor([this] { return window->Parametr[0]->text() != t(busoformtexts::kNoValue); }));
    EXPECT_EQ(logText().find(unitframetexts::kLogIncompleteAnswer), std::string::npos);
    sim->control("flag +short");
    ASSERT_TRUE(waitFor([this] { return statusRow(kLevelRow) == t(busoformtexts::kNoValue); }))
        << whatHappened();
    for (int row = 0; row < window->StringGrid4->rowCount(); ++row)
        EXPECT_EQ(statusRow(row), t(busoformtexts::kNoValue)) << row;
    for (QLabel* value : window->Parametr)
        EXPECT_EQ(value->text(), t(busoformtexts::kNoValue)) << value->objectName().toStdString();
    EXPECT_EQ(window->StringGrid2->cell(1, 0), QStringLiteral("B50213R")) << "another record's";
    EXPECT_NE(logText().find(unitframetexts::kLogIncompleteAnswer), std::string::npos) << logText();
    sim->control("flag -short");
    ASSERT_TRUE(waitForUnitLevel(0)) << whatHappened();
    EXPECT_EQ(statusRow(kLeverRow), t("да"));
}

// "Сброс ошибок" pressed on the parameters page waits for the trouble-code page.
TEST_F(BusoWindow, ClearingWaitsForTheCodesPage)
{
    ASSERT_TRUE(startAndConnect());
    window->Button1->click();
    ASSERT_TRUE(passes(2));
    EXPECT_EQ(count(kClear), 0u);
    showPage(1);
    ASSERT_TRUE(waitForCount(kClear, 1));
    ASSERT_TRUE(waitFor([this] { return window->StringGrid1->cell(0, 0) == t(busotexts::kNoErrors); }));
    EXPECT_EQ(window->StringGrid1->rowCount(), 1);
    EXPECT_EQ(window->StringGrid1->cell(1, 0), QString());
    EXPECT_EQ(cutGridCells(window->ui.Page[1]).join(u'\n').toStdString(), ""); // shown whole
    const std::vector<Bytes> all = sent();
    const auto clear = std::find(all.begin(), all.end(), kClear);
    EXPECT_EQ(*(clear - 1), kCodes);
    EXPECT_EQ(count(kClear), 1u);
}

TEST_F(BusoWindow, StopEndsWithStopCommunication)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(passes(1));
    stopDiagnosis();
    EXPECT_EQ(sent().back(), Bytes{0x82});
}

// "Сохранить лог" during a diagnosis: the copy holds the log up to then, with its exchange times; while the
// dialog is open the exchanges go on without them, and after it the log goes on with them.
TEST_F(BusoWindow, SaveLogKeepsTheDiagnosisLogging)
{
    const std::string timeLine = frametexts::kLogExchangeTime;
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(passes(2));
    const QString target = folder.filePath(QStringLiteral("saved.log"));
    window->chooseLogFile = [this, target] {
        passes(3); // the dialog stays open meanwhile
        return target;
    };
    window->SpeedButton3Click();
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const std::string copy = saved.readAll().toStdString();
    const size_t lastTime = copy.rfind(timeLine);
    ASSERT_NE(lastTime, std::string::npos) << copy;
    // Two exchanges at least were made with the dialog open, and none has its time line.
    const std::string tail = copy.substr(lastTime);
    size_t requests = 0;
    for (size_t at = tail.find("Запрос:"); at != std::string::npos; at = tail.find("Запрос:", at + 1))
        ++requests;
    EXPECT_GE(requests, 2u) << copy;
    ASSERT_TRUE(passes(2));
    EXPECT_NE(logText().find(timeLine), std::string::npos) << logText();
    EXPECT_TRUE(window->diagnosisRunning());
}
