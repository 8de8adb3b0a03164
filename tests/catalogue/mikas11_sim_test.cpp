/*
 * Runs the engine window against a simulated Mikas 11 unit and checks what reaches the grids, the
 * status panel and the simulator's request log. A test for code 31 or 32 writes a key line first,
 * then starts the diagnosis and waits for a "---" placeholder to give way before it reads other
 * cells. Meanwhile a timer closes modal boxes and notes them, so that an error box can't hold up a
 * run. The request log then shows which records were polled and whether a seed was asked for.
 */
#include "CatalogueEngineSim.h"
#include "decode/EngineTexts.h"
#include "tests/support/TestTime.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include <fstream>
#include <string>

namespace {

constexpr int kExtraPage = 4;

// The Mikas 11 scenario's unit, diagnosed with or without a key line for the chosen code.
struct Mikas11Sim : CatalogueEngineSim
{
    QTimer boxCloser;
    QStringList boxes;
    QStringList panelsUnderBoxes; // status panel 1 while each box was up

    void SetUp() override
    {
        CatalogueEngineSim::SetUp();
        // Error boxes are noted and closed as they come up.
        QObject::connect(&boxCloser, &QTimer::timeout, [this] {
            // Ticks with no modal box up change nothing. Title and panel text are both taken
            // before the box closes, so entry n of one list belongs to entry n of the other.
            if (QWidget* box = QApplication::activeModalWidget()) {
                boxes << box->windowTitle();
                panelsUnderBoxes << ECU->ui.StatusBar1->panelText(1);
                box->close();
            }
        });
        // The timer fires only while an event loop runs; qWaitFor provides one, and so does the
        // nested loop of a modal dialog.
        boxCloser.start(20);
    }

    // The simulated unit's test key (its line "31" of the scenarios' key file), filed under `code`.
    void writeKeyLine(int code)
    {
        std::ifstream in(QM_SOURCE_DIR "/sim/scenarios/seedkey.cfg");
        std::string line;
        while (std::getline(in, line))
            if (line.starts_with("31 "))
                break;
        // Fails when no line matched and also when the file couldn't be opened, since the string
        // then stays empty.
        ASSERT_TRUE(line.starts_with("31 "));
        // Dropping two characters removes "31" but keeps the blank: for code 32 the line "31 ..."
        // becomes "32 ...". The stream truncates the file, so this is its only line, and as a
        // temporary it is closed before the diagnosis starts.
        std::ofstream(Hub().ProgramDir + "INI/seedkey.cfg") << code << line.substr(2) << "\n";
    }

    // A failed ASSERT returns from this helper only; the calling test goes on.
    void startDiagnosis(int code)
    {
        startSim({"mikas11.txt"});
        open(code);
        ASSERT_NE(ECU, nullptr);
        ECU->SpeedButton1Click();
        ASSERT_TRUE(ECU->diagnosisRunning());
    }

    // Judges a request by its first byte alone. The empty check has to come first, because front()
    // on an empty container is undefined.
    bool seedSent() const
    {
        for (const SimRequest& r : sim->requests())
            if (!r.payload.empty() && r.payload.front() == 0x27)
                return true;
        return false;
    }
    static QString cell(StringGrid* grid, int row) { return grid->cell(1, row); }
};

struct Mikas11Access : Mikas11Sim, ::testing::WithParamInterface<int>
{
};

TEST_P(Mikas11Access, TheKeyGrantsAccessAndTheListMoves)
{
    const int code = GetParam();
    writeKeyLine(code);
    startDiagnosis(code);
    ASSERT_TRUE(QTest::qWaitFor([] { return value(0) != "---"; }, testtime::kLongMs));
    EXPECT_EQ(COMPortFunc.SecurityGranted.load(), 1);
    EXPECT_TRUE(moves([] { return QString::fromStdString(value(0)); }));
    EXPECT_TRUE(requested({0x21, 0x08}));
    // Codes 31 and 32 read record 0x08 and leave 0x01 alone, while code 30 below must request
    // 0x01.
    EXPECT_FALSE(requested({0x21, 0x01}));
    const bool throttle = code == 32;
    // The same text belongs in slot 59 for code 32 and in slot 44 for code 31.
    EXPECT_EQ(value(throttle ? 59 : 44), "1A2B");
    EXPECT_EQ(value(35), "да"); // brake pedal switch 1 of the additional record
    if (throttle) {
        EXPECT_TRUE(moves([] { return QString::fromStdString(value(46)); }));
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Codes, Mikas11Access, ::testing::Values(31, 32));

TEST_F(Mikas11Sim, MisfirePagesFillBothGridsOfTheExtraPage)
{
    writeKeyLine(31);
    startDiagnosis(31);
    ASSERT_TRUE(ECU->ui.PageControl2->isTabVisible(kExtraPage));
    ECU->ui.PageControl2->setCurrentIndex(kExtraPage);
    // Row 19 is the last of this grid's 20 rows, so the wait covers the grid's end and not just
    // its first answer.
    ASSERT_TRUE(QTest::qWaitFor([] { return cell(ECU->ui.StringGrid7, 19) != QStringLiteral("---"); },
                                testtime::kLongMs));
    EXPECT_TRUE(requested({0x21, 0x04}));
    EXPECT_EQ(ECU->ui.StringGrid6->rowCount(), 16);
    EXPECT_EQ(ECU->ui.StringGrid7->rowCount(), 20);
    EXPECT_EQ(cell(ECU->ui.StringGrid6, 1), QStringLiteral("1,00"));
    EXPECT_EQ(cell(ECU->ui.StringGrid6, 4), QStringLiteral("да"));
    EXPECT_EQ(cell(ECU->ui.StringGrid6, 7), QStringLiteral("нет"));
    EXPECT_EQ(cell(ECU->ui.StringGrid7, 1), QStringLiteral("100"));
    EXPECT_EQ(cell(ECU->ui.StringGrid7, 2), QStringLiteral("5"));
    EXPECT_EQ(cell(ECU->ui.StringGrid7, 19), QStringLiteral("8"));
    EXPECT_TRUE(moves([] { return cell(ECU->ui.StringGrid6, 0); }));
    EXPECT_TRUE(moves([] { return cell(ECU->ui.StringGrid7, 0); }));
}

TEST_F(Mikas11Sim, Code30PollsItsMainRecordWithoutSecurityAccess)
{
    startDiagnosis(30);
    ASSERT_TRUE(QTest::qWaitFor([] { return value(0) != "---"; }, testtime::kLongMs));
    EXPECT_TRUE(moves([] { return QString::fromStdString(value(36)); })); // the cylinder charge
    EXPECT_EQ(value(34), "1A2B");
    EXPECT_EQ(value(20), "850");
    EXPECT_TRUE(requested({0x21, 0x01}));
    EXPECT_FALSE(requested({0x21, 0x07}));
    EXPECT_FALSE(seedSent());
}

// This family's identification record starts with a 17-character VIN; every field behind it lands in its row.
TEST_F(Mikas11Sim, PassportShowsEachIdentificationField)
{
    startDiagnosis(30);
    ECU->ui.PageControl2->setCurrentIndex(3);
    ASSERT_TRUE(QTest::qWaitFor([] { return cell(ECU->ui.StringGrid4, 7) != QStringLiteral("---"); },
                                testtime::kLongMs));
    // The array index is the grid row. Rows 3 and 7 differ only by a final "5", so a mix-up of the
    // two shows.
    const char* const shown[] = {"XTA21214061234567", "21214-1411020-20", "MIKAS11",    "M11MT0105",
                                 "1.7L 8V MPI",       "1411020",          "15.03.2007", "M11MT010"};
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(cell(ECU->ui.StringGrid4, row), QString::fromUtf8(shown[row])) << row;
}

TEST_F(Mikas11Sim, WithoutAKeyLineTheDiagnosisEndsBeforeAnySeed)
{
    writeKeyLine(32); // a line for another code only
    startDiagnosis(31);
    ASSERT_TRUE(QTest::qWaitFor([] { return !ECU->diagnosisRunning(); }, testtime::kLongMs));
    // Comparing whole lists also proves that exactly one box came up.
    EXPECT_EQ(boxes, QStringList{QString::fromUtf8(enginetexts::kSecurityCaption)});
    EXPECT_EQ(panelsUnderBoxes, QStringList{QString::fromUtf8(enginetexts::kNoKey)});
    EXPECT_FALSE(seedSent());
    EXPECT_FALSE(requested({0x21, 0x07}));
}

} // namespace
