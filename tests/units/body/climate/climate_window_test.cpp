// The climate window against the simulated units: what goes on the line, byte for byte, and what the
// window shows of the answers.
#include "answer/DecodeTexts.h"
#include "forms/IMFormTexts.h"
#include "frame/FrameTexts.h"
#include "frame/TIMForm.h"
#include "platform/QtText.h"
#include "tests/support/FieldEdits.h"
#include "tests/support/TestTime.h"
#include "tests/support/UnitSimFixture.h"
#include "units/body/climate/ClimateTexts.h"
#include "units/body/climate/TSAUO.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace {

using Bytes = std::vector<uint8_t>;

std::string scenario(int code)
{
    QFile file(QStringLiteral(QM_SOURCE_DIR "/sim/scenarios/climate%1.txt").arg(code));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

const Bytes kStatus{0x21, 0x01};
const Bytes kCodes{0x18, 0x00, 0x80, 0x00};
const Bytes kClear{0x14, 0x80, 0x00};

} // namespace

class ClimateWindow : public UnitSimFixture<TSAUO>
{
  protected:
    QStringList inputErrors;

    // The window prepared for the unit code as the catalogue prepares it, with that unit simulated.
    void open(int code, const std::string& linkPath = {})
    {
        startSim(SimMode::KLine, scenario(code), linkPath);
        makeWindow();
        window->inputErrorBox = [this](const QString& caption, const QString& text) {
            inputErrors << caption << text;
        };
        window->prepare(code);
        window->show();
        window->prepareShown();
    }

    void TearDown() override
    {
        UnitSimFixture<TSAUO>::TearDown();
        delete IMForm;
        IMForm = nullptr;
    }

    // Payloads the unit received after the identification, in order.
    std::vector<Bytes> sent() const
    {
        std::vector<Bytes> out;
        for (const SimRequest& r : sim->requests())
            if (r.unit == 0xB1 && r.payload.size() >= 2 && r.payload[0] != 0x1A)
                out.push_back(r.payload);
        return out;
    }

    size_t count(const Bytes& body) const
    {
        const std::vector<Bytes> all = sent();
        return static_cast<size_t>(std::count(all.begin(), all.end(), body));
    }

    bool waitForCount(const Bytes& body, size_t n)
    {
        return waitFor([&] { return count(body) >= n; });
    }

    // The requests from the first equal to from on.
    std::vector<Bytes> from(const Bytes& first) const
    {
        const std::vector<Bytes> all = sent();
        return {std::find(all.begin(), all.end(), first), all.end()};
    }

    void showPage(int page) { window->ui.PageControl->setCurrentIndex(page); }

    // "Считать": the unit's calibration in the inputs, which a write needs first.
    void readCalibration()
    {
        window->CheckBox2->setChecked(true);
        window->Button3->click();
        ASSERT_TRUE(waitFor([this] { return !window->Edit1->text().isEmpty(); }));
    }

    void typeCalibration(const char* a, const char* b, const char* c)
    {
        window->CheckBox2->setChecked(true);
        window->Edit1->setText(QString::fromUtf8(a));
        window->Edit2->setText(QString::fromUtf8(b));
        window->Edit3->setText(QString::fromUtf8(c));
    }

    // The calibration write and what follows it.
    std::vector<Bytes> afterWrite() const
    {
        const std::vector<Bytes> all = sent();
        const auto write =
            std::find_if(all.begin(), all.end(), [](const Bytes& b) { return b.at(0) == 0x3B; });
        return {write, all.end()};
    }
    QString row(int r) const { return window->StringGrid4->cell(1, r); }
};

TEST_F(ClimateWindow, StatusOfTheHeaterOfThe2110)
{
    open(20);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return row(4) == QStringLiteral("18"); }));
    EXPECT_EQ(row(0), t(decodetexts::kYes));
    EXPECT_EQ(row(1), t(decodetexts::kNo));
    EXPECT_EQ(row(2), t(decodetexts::kYes));
    EXPECT_EQ(row(10), QStringLiteral("+MMP"));
    EXPECT_EQ(row(11), t(decodetexts::kOn));
    EXPECT_EQ(row(14), QStringLiteral("1"));
    for (QLabel* value : window->Parametr)
        EXPECT_NE(value->text(), t(climatetexts::kNoValue)) << value->objectName().toStdString();
    // The identification once on connecting, then the status page with the group locked: the status alone.
    ASSERT_TRUE(waitForCount(kStatus, 3));
    const std::vector<SimRequest> all = sim->requests();
    const auto first =
        std::find_if(all.begin(), all.end(), [](const SimRequest& r) { return r.payload.size() > 1; });
    ASSERT_NE(first, all.end());
    EXPECT_EQ(first->payload, (Bytes{0x1A, 0x80}));
    for (const Bytes& b : sent())
        EXPECT_EQ(b, kStatus);
}

// The codes alone, but for the status record once at the end of the first pass: the identification names no
// heater, and only the status tells which one answers.
TEST_F(ClimateWindow, TroubleCodePageAsksForTheCodesAlone)
{
    open(21);
    showPage(1);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount(kCodes, 3));
    const std::vector<Bytes> all = sent();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0], kCodes);
    EXPECT_EQ(all[1], kStatus);
    for (size_t i = 2; i < all.size(); ++i)
        EXPECT_EQ(all[i], kCodes) << i;
}

// Unlocked, every status pass ends by asking the chosen actuator's state; another choice hands the previous
// one back once, before the action asked for with it.
TEST_F(ClimateWindow, ActuatorGroupDrivesTheChosenActuator)
{
    open(20);
    ASSERT_TRUE(startAndConnect());
    window->CheckBox1->setChecked(true);
    EXPECT_EQ(window->ActuatorControlOn.load(), 1);
    ASSERT_TRUE(waitForCount({0x30, 0x01, 0x01}, 2));
    std::vector<Bytes> passes = from({0x30, 0x01, 0x01});
    for (size_t i = 0; i < passes.size(); ++i)
        EXPECT_EQ(passes[i], (i % 2 ? kStatus : Bytes{0x30, 0x01, 0x01})) << i;

    window->Button13->click();
    ASSERT_TRUE(waitFor([this] { return window->Label3->text() == t(decodetexts::kOn); }));
    window->ComboBox6->setCurrentIndex(1);
    EXPECT_EQ(window->Button13->text(), t(climatetexts::kAirMixUp));
    window->Button6->click();
    ASSERT_TRUE(waitFor([this] { return window->Label3->text() == t(climatetexts::kAirMixMinus); }));
    passes = from({0x30, 0x01, 0x06, 0x01});
    ASSERT_GE(passes.size(), 6u);
    EXPECT_EQ(passes[1], (Bytes{0x30, 0x01, 0x01}));
    const auto release = std::find(passes.begin(), passes.end(), Bytes{0x30, 0x01, 0x00});
    ASSERT_NE(release, passes.end());
    EXPECT_EQ(*(release - 1), kStatus);
    EXPECT_EQ(*(release + 1), (Bytes{0x30, 0x02, 0x06, 0x02}));
    EXPECT_EQ(*(release + 2), (Bytes{0x30, 0x02, 0x01}));
    EXPECT_EQ(count({0x30, 0x01, 0x00}), 1u);

    // Locking hands the actuator back and ends the state requests.
    window->CheckBox1->setChecked(false);
    ASSERT_TRUE(waitForCount({0x30, 0x02, 0x00}, 1));
    const size_t asked = count({0x30, 0x02, 0x01});
    ASSERT_TRUE(waitForCount(kStatus, count(kStatus) + 2));
    EXPECT_EQ(count({0x30, 0x02, 0x01}), asked);
}

// The step buttons go from the state the unit reports and stop at the ends of the byte.
// With the actuator group unlocked, another climate unit put behind the adapter while the link was lost is
// asked nothing of the chosen actuator, not even its state.
TEST_F(ClimateWindow, AnotherUnitIsNotAskedTheActuatorsState)
{
    const std::string path = simlink::ownPath({}).linkPath;
    open(20, path);
    ASSERT_TRUE(startAndConnect());
    window->CheckBox1->setChecked(true);
    ASSERT_TRUE(waitForCount({0x30, 0x01, 0x01}, 1));
    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([this] { return restoring(); }, testtime::scaled(20000))) << logText();
    sim->stop();
    startSim(SimMode::KLine, scenario(23), path);
    const QString said = t(frametexts::kOtherUnit) + QStringLiteral("Климат VIS, Halla (Приора)");
    ASSERT_TRUE(waitFor([&] { return panel(1) == said; }, testtime::scaled(20000))) << whatHappened();
    ASSERT_TRUE(waitForCount(kStatus, count(kStatus) + 3));
    EXPECT_EQ(window->ActuatorControlOn.load(), 1);
    for (const SimRequest& r : sim->requests())
        EXPECT_NE(r.payload.at(0), 0x30) << whatHappened();
}

TEST_F(ClimateWindow, StepsStopAtTheTopOfTheByte)
{
    open(22);
    ASSERT_TRUE(startAndConnect());
    window->ComboBox6->setCurrentIndex(5);
    EXPECT_EQ(window->SelectedActuator.load(), 0x11);
    EXPECT_TRUE(window->BitBtn1->isVisibleTo(window.get()));
    EXPECT_FALSE(window->Button13->isVisibleTo(window.get()));
    window->CheckBox1->setChecked(true);
    ASSERT_TRUE(waitFor([this] { return window->Label3->text() == QStringLiteral("127"); }));
    EXPECT_EQ(window->ActuatorValue, 255);
    window->BitBtn1->click();
    EXPECT_EQ(window->ActuatorAction.load(), 0);
    window->BitBtn2->click();
    ASSERT_TRUE(waitForCount({0x30, 0x11, 0x06, 0xFE}, 1));
    ASSERT_TRUE(waitForCount({0x30, 0x11, 0x01}, count({0x30, 0x11, 0x01}) + 1));
    for (const Bytes& b : sent())
        EXPECT_FALSE(b.size() == 4 && b[0] == 0x30 && b[2] == 0x06 && b[3] != 0xFE) << int(b[3]);
}

// The value-entry dialog takes the number for the chosen actuator and the thread sends it once.
TEST_F(ClimateWindow, ValueEntrySendsTheEnteredValue)
{
    open(22);
    ASSERT_TRUE(startAndConnect());
    window->ComboBox6->setCurrentIndex(4);
    window->CheckBox1->setChecked(true);
    QTimer::singleShot(0, [] {
        IMForm->ui.Edit1->setText(QStringLiteral("12,3"));
        IMForm->Button2Click();
    });
    window->BitBtn3->click();
    ASSERT_TRUE(waitForCount({0x30, 0x10, 0x06, 0x7B}, 1));
    EXPECT_TRUE(waitFor([this] { return window->Label3->text() == QStringLiteral("12,3"); }));
    EXPECT_EQ(window->ActuatorValue, 0x7B);
    EXPECT_EQ(count({0x30, 0x10, 0x06, 0x7B}), 1u);
}

// The codes with their texts; clearing empties the grid as soon as the unit was asked, before the next
// read shows that none are left.
TEST_F(ClimateWindow, TroubleCodesAndClearing)
{
    open(23);
    showPage(1);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->StringGrid1->cell(0, 0) == QStringLiteral(" B1463"); }));
    EXPECT_EQ(window->StringGrid1->rowCount(), 1);
    EXPECT_FALSE(window->StringGrid1->cell(1, 0).isEmpty());
    QStringList shown;
    QObject::connect(window->StringGrid1->model(), &QAbstractItemModel::dataChanged, window.get(),
                     [this, &shown] { shown << window->StringGrid1->cell(0, 0); });
    window->Button1->click();
    const QString none = t(climatetexts::kNoErrors);
    ASSERT_TRUE(waitFor([&] { return window->StringGrid1->cell(0, 0) == none; }));
    EXPECT_EQ(window->StringGrid1->cell(1, 0), QString());
    EXPECT_EQ(count(kClear), 1u);
    const qsizetype emptied = shown.indexOf(QString());
    ASSERT_GE(emptied, 0);
    EXPECT_LT(emptied, shown.indexOf(none));
    EXPECT_LT(shown.lastIndexOf(QStringLiteral(" B1463")), emptied);
}

// The passport read once on connecting.
TEST_F(ClimateWindow, Passport)
{
    open(20);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->StringGrid2->cell(1, 6) == QStringLiteral("0001234567"); }));
    EXPECT_EQ(window->StringGrid2->cell(1, 2), QStringLiteral("11186-8121020"));
    EXPECT_EQ(window->StringGrid2->cell(1, 3), QStringLiteral("12.06"));
    EXPECT_EQ(window->StringGrid2->cell(1, 5), QStringLiteral("ABCD"));
    EXPECT_NE(window->StringGrid2->cell(1, 0), t(climatetexts::kNoValue));
}

// The entries go out scaled as the unit takes them, the unit's calibration is read back at once, and the
// outcome is reported.
TEST_F(ClimateWindow, CalibrationWriteOfEachScaling)
{
    struct Case
    {
        int code;
        std::array<const char*, 3> entries;
        Bytes write;
        std::array<const char*, 3> readBack;
    };
    for (const Case& c :
         {Case{20, {"10", "-16", "3"}, {0x3B, 0x05, 0x0A, 0xFE, 0x03}, {"10", "-16", "3"}},
          Case{22, {"2", "0,21", "-1"}, {0x3B, 0x05, 0x05, 0x0A, 0xFF}, {"2,0", "0,210", "-1"}}}) {
        open(c.code);
        ASSERT_TRUE(startAndConnect());
        ASSERT_NO_FATAL_FAILURE(readCalibration());
        typeCalibration(c.entries[0], c.entries[1], c.entries[2]);
        window->Button5->click();
        ASSERT_TRUE(waitForCount({0x21, 0x05}, 2));
        const std::vector<Bytes> written = afterWrite();
        ASSERT_GE(written.size(), 2u);
        EXPECT_EQ(written[0], c.write);
        EXPECT_EQ(written[1], (Bytes{0x21, 0x05}));
        EXPECT_TRUE(waitFor([this] { return warnings.contains(t(climatetexts::kCalibrationDone)); }));
        EXPECT_TRUE(waitFor([&] { return window->Edit2->text() == QString::fromUtf8(c.readBack[1]); }));
        EXPECT_EQ(window->Edit1->text(), QString::fromUtf8(c.readBack[0]));
        EXPECT_EQ(window->Edit3->text(), QString::fromUtf8(c.readBack[2]));
        EXPECT_TRUE(inputErrors.isEmpty());
        stopDiagnosis();
        window.reset();
        sim->stop();
        warnings.clear();
    }
}

// A write the unit refuses, and one it does not answer, are reported as failed; "Считать" reads alone.
TEST_F(ClimateWindow, CalibrationRefusedOrUnansweredIsReported)
{
    open(21);
    ASSERT_TRUE(startAndConnect());
    window->Button3->click(); // locked
    window->CheckBox2->setChecked(true);
    window->Button3->click();
    ASSERT_TRUE(waitFor([this] { return window->Edit1->text() == QStringLiteral("-10"); }));
    EXPECT_EQ(window->Edit2->text(), QStringLiteral("128"));
    EXPECT_TRUE(afterWrite().empty());
    const QString failed = t(climatetexts::kCalibrationFailed);
    typeCalibration("1", "8", "5");
    window->Button5->click();
    ASSERT_TRUE(waitFor([&] { return warnings.count(failed) == 1; }));
    EXPECT_EQ(count({0x3B, 0x05, 0x01, 0x01, 0x05}), 1u);
    typeCalibration("1", "8", "-5");
    window->Button5->click();
    ASSERT_TRUE(waitFor([&] { return warnings.count(failed) == 2; }));
    EXPECT_EQ(count({0x3B, 0x05, 0x01, 0x01, 0xFB}), 1u);
    EXPECT_FALSE(warnings.contains(t(climatetexts::kCalibrationDone)));
    EXPECT_TRUE(window->diagnosisRunning());
}

// Set up for another variant, the window shows no calibration values until they are read from the new unit,
// and refuses a write before: the previous unit's numbers never go to another unit.
TEST_F(ClimateWindow, AnotherVariantShowsNoCalibrationUntilRead)
{
    open(21);
    ASSERT_TRUE(startAndConnect());
    window->CheckBox2->setChecked(true);
    window->Button3->click();
    ASSERT_TRUE(waitFor([this] { return window->Edit1->text() == QStringLiteral("-10"); }));
    stopDiagnosis();
    sim->stop();

    // The catalogue sets the same window up for the heater of the 2110.
    startSim(SimMode::KLine, scenario(20));
    window->prepare(20);
    window->prepareShown();
    for (const QLineEdit* input : {window->Edit1, window->Edit2, window->Edit3})
        EXPECT_TRUE(input->text().isEmpty()) << input->objectName().toStdString();
    ASSERT_TRUE(startAndConnect());
    typeCalibration("1", "8", "3");
    window->Button5->click();
    EXPECT_EQ(warnings, QStringList{t(climatetexts::kCalibrationNotRead)});
    EXPECT_EQ(window->CommandCode.load(), 0);
    EXPECT_TRUE(inputErrors.isEmpty());

    // Read from the new unit, its values can be written.
    window->Button3->click();
    ASSERT_TRUE(waitFor([this] { return window->Edit2->text() == QStringLiteral("-16"); }));
    EXPECT_EQ(window->Edit1->text(), QStringLiteral("10"));
    EXPECT_TRUE(afterWrite().empty());
    window->Button5->click();
    ASSERT_TRUE(waitFor([this] { return warnings.contains(t(climatetexts::kCalibrationDone)); }));
    EXPECT_EQ(afterWrite().at(0), (Bytes{0x3B, 0x05, 0x0A, 0xFE, 0x03}));
}

// Nothing is written before this run has read the unit's calibration: not at the window's first open, whose
// inputs stay empty, and not after a new start, which forgets what an earlier run read.
TEST_F(ClimateWindow, CalibrationWriteWaitsForThisRunsRead)
{
    open(20);
    const std::array<QLineEdit*, 3> inputs = {window->Edit1, window->Edit2, window->Edit3};
    for (const QLineEdit* input : inputs)
        EXPECT_TRUE(input->text().isEmpty()) << input->objectName().toStdString();
    const QString refused = t(climatetexts::kCalibrationNotRead);
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(startAndConnect());
        for (const QLineEdit* input : inputs)
            EXPECT_TRUE(input->text().isEmpty()) << run << input->objectName().toStdString();
        window->CheckBox2->setChecked(true);
        window->Button5->click();
        EXPECT_EQ(warnings.count(refused), run + 1);
        EXPECT_EQ(window->CommandCode.load(), 0);
        ASSERT_NO_FATAL_FAILURE(readCalibration());
        EXPECT_EQ(window->Edit2->text(), QStringLiteral("-16"));
        window->Button5->click();
        ASSERT_TRUE(waitFor([&] { return warnings.count(t(climatetexts::kCalibrationDone)) == run + 1; }));
        stopDiagnosis();
    }
    // Only the numbers read from the unit went back to it, once per run.
    const std::vector<Bytes> all = sent();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const Bytes& b) { return b.at(0) == 0x3B; }), 2);
    EXPECT_EQ(count({0x3B, 0x05, 0x0A, 0xFE, 0x03}), 2u);
}

// An entry out of range or no number is refused at the click: the box, the focus on that input, no command.
TEST_F(ClimateWindow, CalibrationEntriesAreCheckedAtTheClick)
{
    open(20);
    ASSERT_TRUE(startAndConnect()); // the write button needs a connected unit
    ASSERT_NO_FATAL_FAILURE(readCalibration());
    window->activateWindow();
    typeCalibration("125,5", "0", "0");
    window->Button5->click();
    EXPECT_EQ(inputErrors, (QStringList{t(imformtexts::kErrorCaption), t(climatetexts::kRangeError)}));
    EXPECT_EQ(window->CommandCode.load(), 0);
    EXPECT_TRUE(window->Edit1->hasFocus() || !window->isActiveWindow());
    typeCalibration("125", "x", "0");
    window->Button5->click();
    EXPECT_EQ(inputErrors.size(), 4);
    EXPECT_EQ(window->CommandCode.load(), 0);
    EXPECT_TRUE(window->Edit2->hasFocus() || !window->isActiveWindow());
    // Entries checked and fixed at the click: what is typed afterwards does not change the write.
    typeCalibration("125", "0", "0");
    window->Button5->click();
    EXPECT_EQ(inputErrors.size(), 4);
    window->Edit1->setText(QStringLiteral("-1"));
    ASSERT_TRUE(waitForCount({0x21, 0x05}, 2));
    EXPECT_EQ(afterWrite().at(0), (Bytes{0x3B, 0x05, 0x7D, 0x00, 0x00}));
}

// An entry that is no number is told apart from one out of range: the box says which, for each input.
TEST_F(ClimateWindow, CalibrationEntryThatIsNoNumberIsCalledSo)
{
    open(20);
    ASSERT_TRUE(startAndConnect());
    ASSERT_NO_FATAL_FAILURE(readCalibration());
    struct Case
    {
        std::array<const char*, 3> texts;
        const char* error;
    };
    const Case cases[] = {
        {{"1-169", "0", "0"}, climatetexts::kNotANumber},
        {{"1", "", "0"}, climatetexts::kNotANumber},
        {{"1", "0", "3,5.1"}, climatetexts::kNotANumber},
        {{"-126", "0", "0"}, climatetexts::kRangeError},
    };
    for (const Case& c : cases) {
        inputErrors.clear();
        typeCalibration(c.texts[0], c.texts[1], c.texts[2]);
        window->Button5->click();
        EXPECT_EQ(inputErrors, (QStringList{t(imformtexts::kErrorCaption), t(c.error)}))
            << c.texts[0] << " " << c.texts[1] << " " << c.texts[2];
        EXPECT_EQ(window->CommandCode.load(), 0);
    }
}

// The inputs keep their editing keys, the clipboard and undo included, without a beep; what is pasted is
// checked at the click as what is typed.
TEST_F(ClimateWindow, CalibrationInputsKeepTheirEditingKeys)
{
    open(22);
    int beeps = 0;
    window->beep = [&beeps] { ++beeps; };
    window->CheckBox2->setChecked(true);
    for (QLineEdit* input : {window->Edit1, window->Edit2, window->Edit3})
        for (const FieldEdit& edit : numberFieldEdits()) {
            playFieldEdit(input, edit, kNumberEditStart);
            EXPECT_EQ(input->text(), edit.Shown) << edit << " in " << input->objectName().toStdString();
        }
    EXPECT_EQ(beeps, 0);
    ASSERT_TRUE(startAndConnect());
    ASSERT_NO_FATAL_FAILURE(readCalibration());
    typeCalibration("1", "0", "0");
    QApplication::clipboard()->setText(QStringLiteral("x"));
    window->Edit2->setFocus();
    window->Edit2->selectAll();
    QTest::keyClick(window->Edit2, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->Edit2->text(), QStringLiteral("x"));
    window->Button5->click();
    EXPECT_EQ(inputErrors, (QStringList{t(imformtexts::kErrorCaption), t(climatetexts::kNotANumber)}));
    EXPECT_EQ(window->CommandCode.load(), 0);
}

// The inputs take digits and "-"; "." and "," give one separator ","; anything else beeps.
TEST_F(ClimateWindow, CalibrationInputsTakeNumbers)
{
    open(22);
    int beeps = 0;
    window->beep = [&beeps] { ++beeps; };
    window->CheckBox2->setChecked(true);
    window->Edit2->clear();
    window->Edit2->setFocus();
    QTest::keyClicks(window->Edit2, QStringLiteral("-0.2,a1"));
    EXPECT_EQ(window->Edit2->text(), QStringLiteral("-0,21"));
    EXPECT_EQ(beeps, 2);
}
