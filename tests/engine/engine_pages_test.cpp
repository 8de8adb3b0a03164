/*
 * Runs the engine window against a simulated unit and compares the grids of its trouble-code,
 * passport, list and service-record pages with the texts the unit's answers must give. Each test
 * starts the simulator, makes the window, hands it the dispatch and any row captions, picks the
 * page and only then starts the diagnosis. Answers arrive while the window is polling, so a test
 * waits for a cell that proves the record was shown before it checks the others.
 */
#include "EngineSimFixture.h"

#include "decode/EngineDispatch.h"
#include "tests/support/TestTime.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>

namespace {

// The program's decoders, with the fixture's small live record.
const AnswerDispatch& programDispatch()
{
    // Static because the window is given only a pointer to it: the dispatch must outlive each
    // window, and the tests can share it as it is const.
    static const AnswerDispatch dispatch = [] {
        AnswerDispatch d = engineDispatch();
        // Only this row is replaced; trouble codes, identification, ADC and service records still
        // go through the decoders that engineDispatch() sets up.
        d.setDecoder(AnswerDispatch::RowLiveJanuary, decodeTestRecord);
        return d;
    }();
    return dispatch;
}

class EnginePagesTest : public EngineSimFixture
{
  protected:
    // Column comes first, then row: cell(0, 1) is the code in the second line.
    QString cell(int col, int row) const { return ecu->ui.StringGrid3->cell(col, row); }
};

// The simulated January 5.1 reports 01 02 and 05 00 until its codes are cleared; its table knows only the
// first.
TEST_F(EnginePagesTest, ErrorPageListsTheCodesAndShowsNoErrorsAfterClearing)
{
    useAdapter(true);
    startSim(SimMode::KLine);
    makeWindow();
    ecu->Dispatch = &programDispatch();
    ecu->show();
    ecu->ui.PageControl2->setCurrentIndex(2);
    ecu->SpeedButton1Click();
    ASSERT_TRUE(ecu->diagnosisRunning());

    // Waits for the second row's code as well as the row count, since the checks below read the
    // grid without waiting again.
    ASSERT_TRUE(waitFor([this] { return ecu->ui.StringGrid3->rowCount() == 2 && cell(0, 1) == "0500"; },
                        testtime::kLongMs))
        << logText();
    // A code found in the table gets its letter, 01 02 becoming P0102, while the unknown 05 00 is
    // shown as bare digits.
    EXPECT_EQ(cell(0, 0), "P0102");
    EXPECT_EQ(cell(1, 0), QString::fromUtf8("тек."));
    EXPECT_EQ(cell(2, 0), QString::fromUtf8("coxp."));
    EXPECT_EQ(cell(3, 0), QString::fromUtf8("Низкий уровень сигнала с датчика расхода воздуха"));
    // An empty status cell means that this code is stored but not current.
    EXPECT_EQ(cell(1, 1), "");
    EXPECT_EQ(cell(2, 1), QString::fromUtf8("coxp."));
    EXPECT_EQ(cell(3, 1), QString::fromUtf8("Неизвестная ошибка"));

    ecu->ui.Button2->click();
    ASSERT_TRUE(waitFor(
        [this] {
            // The row count alone would also fit a list with one code left, so the text is
            // compared too.
            return ecu->ui.StringGrid3->rowCount() == 1 && cell(0, 0) == QString::fromUtf8("Ошибок нет");
        },
        testtime::kLongMs))
        << logText();
    // The message fills the first column only; status and description of the code that stood in
    // this row must be gone.
    for (int col = 1; col < 4; ++col)
        EXPECT_EQ(cell(col, 0), "") << col;
}

QStringList captions(int n)
{
    QStringList rows;
    for (int r = 0; r < n; ++r)
        rows << QStringLiteral("row %1").arg(r);
    return rows;
}

// The simulated January 5.1 answers the identification and the three vehicle records.
TEST_F(EnginePagesTest, PassportPageShowsTheUnitsIdentificationAndVehicleRecords)
{
    useAdapter(true);
    startSim(SimMode::KLine);
    makeWindow();
    ecu->Dispatch = &programDispatch();
    ecu->StringGrid4Rows = captions(8);
    ecu->StringGrid5Rows = captions(3);
    ecu->show();
    ecu->ui.PageControl2->setCurrentIndex(3);
    ecu->SpeedButton1Click();
    ASSERT_TRUE(ecu->diagnosisRunning());

    StringGrid* unit = ecu->ui.StringGrid4;
    StringGrid* vehicle = ecu->ui.StringGrid5;
    const QStringList identification = {"LADA 21124",   "2112-1411020-71", "2112141102", "J5V05L19",
                                        "1.6L 16V MPI", "1411020",         "12.05.2004", "J5V05L19"};
    // The records arrive in separate answers: wait until every one of them has been shown.
    const auto allShown = [&] {
        // Stops at the first row that differs; waitFor simply asks again until all eight agree.
        for (int r = 0; r < 8; ++r)
            if (unit->cell(1, r) != identification[r])
                return false;
        return vehicle->cell(1, 0) == "0123456" && vehicle->cell(1, 1) == "2144567" &&
               vehicle->cell(1, 2) == "05.06.2005";
    };
    ASSERT_TRUE(waitFor(allShown, testtime::kLongMs)) << logText();
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(unit->cell(1, r), identification[r]) << r;
    EXPECT_EQ(vehicle->cell(1, 0), "0123456");
    EXPECT_EQ(vehicle->cell(1, 1), "2144567");
    // Values go to column 1, so the caption in column 0 must survive the answers.
    EXPECT_EQ(unit->cell(0, 0), "row 0");
}

// The simulated unit's ADC record reaches the list page's ADC grid, one three-decimal volt text per row.
TEST_F(EnginePagesTest, ListPageShowsTheAdcCodes)
{
    useAdapter(true);
    startSim(SimMode::KLine);
    makeWindow();
    ecu->Dispatch = &programDispatch();
    ecu->StringGrid2Rows = captions(6);
    ecu->show();
    ecu->ui.PageControl2->setCurrentIndex(0);
    ecu->ui.CheckBox1->setChecked(true); // "show" the ADC codes
    ecu->SpeedButton1Click();
    ASSERT_TRUE(ecu->diagnosisRunning());

    StringGrid* adc = ecu->ui.StringGrid2;
    // The last of the six rows serves as the sign that the record was shown: neither empty nor
    // still the "---" placeholder.
    ASSERT_TRUE(
        waitFor([&] { return adc->cell(1, 5) != "---" && !adc->cell(1, 5).isEmpty(); }, testtime::kLongMs))
        << logText();
    // Takes one or two digits, a decimal comma and exactly three more: "4,980" fits, "4.980" and
    // "---" do not.
    const QRegularExpression volts(QStringLiteral("^\\d{1,2},\\d{3}$"));
    for (int r = 0; r < 6; ++r)
        EXPECT_TRUE(volts.match(adc->cell(1, r)).hasMatch()) << r << " " << adc->cell(1, r).toStdString();
}

// The January 7.2 keeps service records; the simulated unit answers them with a full record.
TEST_F(EnginePagesTest, ServiceRecordPageShowsTheRecord)
{
    std::ifstream file(QM_SOURCE_DIR "/sim/scenarios/january51.txt");
    std::stringstream scenario;
    // The shipped scenario is extended in memory with an answer to 21 05; its four texts have 17,
    // 10, 7 and 7 characters and fill rows 0 to 3.
    scenario << file.rdbuf()
             << "21 05 -> 61 05 \"XTA21703080123456\"/17 \"12.03.2009\"/10 \"2170371\"/7 \"1234567\"/7"
                " 10 27 00 00 87 D6 12 00 88 06 08 00 8D 0E A1 05 41 01 2C 01 FF FF 00 00 3C 00 9F 05"
                " 07 00 40 0B 3D 00 3B 00 01 00 02\n";
    useAdapter(true);
    startSim(SimMode::KLine, scenario.str());
    Hub().UnitType = 9;
    makeWindow();
    ecu->Dispatch = &programDispatch();
    ecu->StringGrid10Rows = captions(21);
    ecu->TabSheet6Visible = true;
    ecu->show();
    ecu->ui.PageControl2->setCurrentIndex(5);
    ecu->SpeedButton1Click();
    ASSERT_TRUE(ecu->diagnosisRunning());

    StringGrid* records = ecu->ui.StringGrid10;
    // One answer carries the whole record, so its first row is enough to wait for.
    ASSERT_TRUE(waitFor([&] { return records->cell(1, 0) == "XTA21703080123456"; }, testtime::kLongMs))
        << logText();
    // Numbers are sent low byte first: 10 27 00 00 is 10000, shown in tenths as 1000,0, and 87 D6
    // 12 00 is 1234567, shown in hundredths as 12345,67. Likewise 41 01 is 321 and 2C 01 is 300.
    const QStringList expected = {
        "XTA21703080123456",
        "12.03.2009",
        "2170371",
        "1234567",
        "1000,0",
        "12345,67",
        "",
        "",
        "",
        "321",
        "300",
        "",
        "",
        "",
        "",
        "7",
        "",
        "",
        "",
        "",
        "",
    };
    for (int r = 0; r < 21; ++r) {
        // An empty text marks a row that this loop passes over; rows 6, 7, 8 and 20 are compared
        // below.
        if (!expected[r].isEmpty()) {
            EXPECT_EQ(records->cell(1, r), expected[r]) << r;
        }
    }
    // 88 06 08 00 is 525960 minutes, exactly one year of 365.25 days; with 365 days, six hours
    // would be left over.
    EXPECT_EQ(records->cell(1, 6).toStdString(), "1 г. 0 дн. 0 ч. 0 м.");
    // 8D 0E is 3725 seconds: 3600 + 2 * 60 + 5.
    EXPECT_EQ(records->cell(1, 7).toStdString(), "1 ч. 2 м. 5 c. ");
    // A1 05 is 1441 minutes: one day of 1440 and one minute.
    EXPECT_EQ(records->cell(1, 8).toStdString(), "1 дн. 0 ч. 1 м. ");
    EXPECT_EQ(records->cell(1, 20).toStdString(), "ДА");
}

} // namespace
