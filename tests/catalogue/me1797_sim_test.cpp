/*
 * Runs the engine window against a simulated unit and checks what appears on its pages. The
 * parameterised suite takes each row of kUnits through the same path: start the scenario, open the
 * window by unit code, start the diagnosis with SpeedButton1Click, then poll until the grids and
 * values leave their "---" placeholder. The remaining tests use the plain fixture for the passport
 * block of code 28, for opening the window from the main form, and for code 27, whose diagnosis
 * ends in a warning. Answers arrive while the event loop runs, so results are awaited with
 * qWaitFor before they are compared.
 */
#include "CatalogueEngineSim.h"
#include "answer/DecodeTexts.h"
#include "app/TMainForm.h"
#include "catalogue/CatalogueHooks.h"
#include "catalogue/CatalogueTree.h"
#include "catalogue/EngineUnitNames.h"
#include "frame/FrameTexts.h"
#include "platform/NumberText.h"
#include "tests/support/TestTime.h"
#include "widgets/StringGrid.h"

#include <QLabel>
#include <QTabWidget>

#include <set>

namespace {

struct Unit
{
    const char* TreeCaption; // the catalogue node that opens it
    // Must agree with what TreeCaptionCodes gives for TreeCaption; the window is then opened by
    // this number.
    int Code;
    const char* Scenario;
    // Index given to value() to read the engine speed. It goes with the scenario: slot 0 for
    // me1797gaz.txt, slot 3 for me1797.txt.
    int SpeedSlot;
};

const Unit kUnits[] = {
    {"Bosch ME17.9.7", 10, "me1797.txt", 3},
    {"Итэлма M74", 14, "me1797.txt", 3},
    {"Итэлма M75", 28, "me1797.txt", 3},
    {"Bosch ME17.9.7 (ГАЗ)", 33, "me1797gaz.txt", 0},
};

struct ME1797Sim : CatalogueEngineSim, ::testing::WithParamInterface<Unit>
{
    // Returns void because the ASSERT_ macros leave the function with a bare return.
    void openFromTheCatalogue()
    {
        const Unit& u = GetParam();
        startSim({u.Scenario});
        // The tree itself is not clicked: the caption is only checked to lead to this code, and
        // the next step opens the window by the code.
        ASSERT_EQ(TreeCaptionCodes(u.TreeCaption), u.Code);
        open(u.Code);
        ASSERT_NE(ECU, nullptr);
        ASSERT_TRUE(ECU->isVisible());
    }
};

// Reads column 1, where these tests look for a row's value; rows count from 0.
std::string cell(const StringGrid* grid, int row)
{
    return grid->cell(1, row).toStdString();
}

TEST_P(ME1797Sim, ShowsMovingValues)
{
    openFromTheCatalogue();
    const Unit& u = GetParam();
    EXPECT_EQ(ECU->windowTitle().toStdString(), engineUnitNames(u.Code)->Caption);
    ECU->SpeedButton1Click();
    ASSERT_TRUE(ECU->diagnosisRunning());
    // A set keeps only distinct texts, so a speed that stays at one value is counted once and
    // never reaches the three needed to pass.
    std::set<std::string> speeds;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::string shown = value(u.SpeedSlot);
            if (shown != "---")
                speeds.insert(shown);
            return speeds.size() >= 3;
        },
        testtime::kLongMs));
    // Every collected reading is checked, not just the last, so a single wrongly decoded answer
    // outside 800 to 3000 fails and prints its text.
    for (const std::string& s : speeds) {
        const double rpm = NumberText::read(s);
        EXPECT_GE(rpm, 800) << s;
        EXPECT_LE(rpm, 3000) << s;
    }
    // The GAZ unit's ADC values come with its live record.
    if (u.Code == 33) {
        EXPECT_TRUE(
            QTest::qWaitFor([] { return cell(ECU->ui.StringGrid2, 10) != "---"; }, testtime::kLongMs));
    }
}

TEST_P(ME1797Sim, ExtraPageFillsMisfireAndKnock)
{
    openFromTheCatalogue();
    ECU->ui.PageControl2->setCurrentIndex(4);
    ECU->SpeedButton1Click();
    ASSERT_TRUE(ECU->diagnosisRunning());
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return cell(ECU->ui.StringGrid6, 1) != "---" && cell(ECU->ui.StringGrid7, 1) != "---"; },
        testtime::kLongMs));
    // Code 33 has two more knock rows than the other units, so the last row checked below is 11
    // for it and 9 for the rest.
    const int knockRows = GetParam().Code == 33 ? 12 : 10;
    EXPECT_EQ(ECU->ui.StringGrid7->rowCount(), knockRows);
    // The last rows are read without a further wait, so they have to be filled by the time row 1
    // of both grids is.
    EXPECT_NE(cell(ECU->ui.StringGrid7, knockRows - 1), "---");
    EXPECT_NE(cell(ECU->ui.StringGrid6, ECU->ui.StringGrid6->rowCount() - 1), "---");
}

INSTANTIATE_TEST_SUITE_P(Units, ME1797Sim, ::testing::ValuesIn(kUnits),
                         [](const ::testing::TestParamInfo<Unit>& info) {
                             // Test names may hold only letters, digits and underscores, which
                             // rules out the captions with their spaces, dots and brackets. The
                             // codes are unique, giving names such as Code10.
                             return "Code" + std::to_string(info.param.Code);
                         });

// The M75's immobilizer block on the passport page fills from its own configuration records.
TEST_F(CatalogueEngineSim, M75PassportShowsItsConfigurationRecords)
{
    startSim({"me1797.txt"});
    open(28);
    ASSERT_NE(ECU, nullptr);
    ECU->ui.PageControl2->setCurrentIndex(3);
    ECU->SpeedButton1Click();
    ASSERT_TRUE(ECU->diagnosisRunning());
    // Reads the row from the window's model through with(), not from the grid widget, which is
    // checked on its own further down.
    const auto row = [](int r) {
        return ECU->Model.with([r](const EngineData& d) { return d.StringGrid9.at(r); });
    };
    // Three records, each read every pass: one answer lost under load leaves its row for the next pass.
    ASSERT_TRUE(QTest::qWaitFor([&] { return row(0) != "---" && row(1) != "---" && row(2) != "---"; },
                                testtime::kLongMs));
    EXPECT_EQ(row(0), "5AC3");
    EXPECT_EQ(row(1), "7E");
    EXPECT_EQ(row(2), "1234");
    // Byte 4 = 05: learned, not locked (that bit reads the other way), bypass allowed, the rest clear.
    using decodetexts::kNo;
    using decodetexts::kYes;
    // Rows 3 to 8 map to flags 0 to 5. The value 05 has only two bits set, yet three rows say yes,
    // because the inverted bit gives yes while it is clear.
    const char* const flags[] = {kYes, kYes, kYes, kNo, kNo, kNo};
    for (int r = 3; r <= 8; ++r)
        EXPECT_EQ(row(r), flags[r - 3]) << r;
    // The widget is filled separately from the model and may lag behind it, hence a second wait.
    ASSERT_TRUE(QTest::qWaitFor([] { return cell(ECU->ui.StringGrid9, 0) == "5AC3"; }, testtime::kLongMs));

    // The list page reads live records; the block keeps what the unit reported.
    ECU->ui.PageControl2->setCurrentIndex(0);
    // A live value proves that the list page has been read since the switch; without this wait the
    // checks below could pass before anything had a chance to overwrite the block.
    ASSERT_TRUE(QTest::qWaitFor([] { return value(3) != "---"; }, testtime::kLongMs));
    EXPECT_EQ(row(0), "5AC3");
    EXPECT_EQ(row(1), "7E");
    EXPECT_EQ(row(2), "1234");
    for (int r = 3; r <= 8; ++r)
        EXPECT_EQ(row(r), flags[r - 3]) << r;
}

// The survey's engine captions of this family open the engine window prepared for their unit.
TEST_F(CatalogueEngineSim, SurveyRowsOpenTheWindow)
{
    // Kept and put back around the construction of the form, so the test goes on with the
    // fixture's directory whatever the form sets.
    const std::string programDir = Hub().ProgramDir;
    TMainForm form;
    Hub().ProgramDir = programDir;
    Catalogue().ensureCatalogue = [] {};
    // Sends the form's request to set up a unit to the fixture's box, which opens the engine
    // window.
    Catalogue().setUpUnit = [this] { box.choiceRUN(); };
    const std::pair<const char*, int> rows[] = {
        {"Bosch ME17.9.7", 10}, {"M74 (Итэлма)", 14}, {"M75 (Итэлма)", 28}};
    for (const auto& [caption, code] : rows) {
        SCOPED_TRACE(code);
        // The double click acts on the caption the label holds, so the text goes in first;
        // UnitType then shows which code it was resolved to.
        form.ui().Label11->setText(QString::fromUtf8(caption));
        QTest::mouseDClick(form.ui().Label11, Qt::LeftButton);
        EXPECT_EQ(Hub().UnitType.load(), code);
        ASSERT_NE(ECU, nullptr);
        EXPECT_TRUE(ECU->isVisible());
        EXPECT_EQ(ECU->windowTitle().toStdString(), engineUnitNames(code)->Caption);
        // Each window is closed before the next caption is tried, so every row opens its own.
        UnitWindows().close[UnitWindowHooks::ECU]();
    }
    // The setUpUnit lambda holds this, so the hooks are reset before the fixture is destroyed.
    Catalogue() = CatalogueHooks{};
}

// The M74 on CAN is prepared with the family's profile; over the K-Line its diagnosis only says so.
TEST_F(CatalogueEngineSim, CanUnitIsPreparedButNeedsAnElmAdapter)
{
    Catalogue().ensureCatalogue = [] {};
    Catalogue().setUpUnit = [this] { box.choiceRUN(); };
    // choiceRUN takes no argument; the code reaches it through UnitType, which therefore has to be
    // set before the hook is called.
    Hub().UnitType = 27;
    Catalogue().setUpUnit();
    Catalogue() = CatalogueHooks{};
    ASSERT_NE(ECU, nullptr);
    EXPECT_TRUE(ECU->isVisible());
    EXPECT_EQ(ECU->windowTitle().toStdString(), engineUnitNames(27)->Caption);
    EXPECT_EQ(ECU->paramCount(), 68);

    ECU->SpeedButton1Click();
    // Waits for both signs, as the warning may come while the diagnosis is still winding down.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !warnings.isEmpty() && !ECU->diagnosisRunning(); },
                                testtime::kLongMs));
    EXPECT_EQ(warnings.front().toStdString(), frametexts::kElmOnly);
}

} // namespace
