/*
 * Drives the window's error page against the simulated K-Line unit and checks the grid's text,
 * cell by cell. The window gets its own dispatch table before diagnosis starts. The answers arrive
 * while the test waits, so it polls the grid with a 10 s limit and prints the log on a timeout.
 */
#include "EngineSimFixture.h"

#include "engine/decode/EngineDispatch.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

// The program's decoders, with the fixture's small live record.
const AnswerDispatch& programDispatch()
{
    // Static because the window is handed only a pointer to it; the table is built once, on the
    // first call.
    static const AnswerDispatch dispatch = [] {
        AnswerDispatch d = engineDispatch();
        d.setDecoder(AnswerDispatch::RowLiveJanuary, decodeTestRecord);
        return d;
    }();
    return dispatch;
}

class TroubleCodePageTest : public EngineSimFixture
{
  protected:
    QString cell(int col, int row) const { return ecu->ui.StringGrid3->cell(col, row); }
};

// The simulated January 5.1 reports 01 02 and 05 00 until its codes are cleared; its table knows only the
// first.
TEST_F(TroubleCodePageTest, ErrorPageListsTheCodesAndShowsNoErrorsAfterClearing)
{
    useAdapter(true);
    startSim(SimMode::KLine);
    makeWindow();
    ecu->Dispatch = &programDispatch();
    ecu->show();
    ecu->ui.PageControl2->setCurrentIndex(2);
    ecu->SpeedButton1Click();
    ASSERT_TRUE(ecu->diagnosisRunning());

    // Waits for the text of the second row as well as the row count, so that the checks don't meet
    // a row still being filled.
    ASSERT_TRUE(
        waitFor([this] { return ecu->ui.StringGrid3->rowCount() == 2 && cell(0, 1) == "0500"; }, 10000))
        << logText();
    EXPECT_EQ(cell(0, 0), "P0102");
    EXPECT_EQ(cell(1, 0), QString::fromUtf8("тек."));
    EXPECT_EQ(cell(2, 0), QString::fromUtf8("coxp."));
    EXPECT_EQ(cell(3, 0), QString::fromUtf8("Низкий уровень сигнала с датчика расхода воздуха"));
    EXPECT_EQ(cell(1, 1), "");
    EXPECT_EQ(cell(2, 1), QString::fromUtf8("coxp."));
    EXPECT_EQ(cell(3, 1), QString::fromUtf8("Неизвестная ошибка"));

    ecu->ui.Button2->click();
    ASSERT_TRUE(waitFor(
        [this] {
            return ecu->ui.StringGrid3->rowCount() == 1 && cell(0, 0) == QString::fromUtf8("Ошибок нет");
        },
        10000))
        << logText();
    for (int col = 1; col < 4; ++col)
        EXPECT_EQ(cell(col, 0), "") << col;
}

} // namespace
