// The Takata airbag window: its controls, its commands, and its diagnosis against the simulator, which
// exchanges nothing with the unit.
#include "decode/EngineTexts.h"
#include "platform/QtText.h"
#include "tests/support/UnitSimFixture.h"
#include "units/security/takata/PBTakataFormTexts.h"
#include "units/security/takata/TPBTakataForm.h"
#include "widgets/StringGrid.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <fstream>

namespace {

using namespace pbtakatatexts;

std::string scenario()
{
    QFile file(QStringLiteral(QM_SOURCE_DIR "/sim/scenarios/takata_can.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// What the window's pages show: every label, button, field and cell.
std::vector<std::string> shownTexts(const TPBTakataForm& w)
{
    std::vector<std::string> texts;
    const auto add = [&texts](const QObject* o, const QString& text) {
        texts.push_back((o->objectName() + u'=' + text).toStdString());
    };
    for (const QLabel* l : w.ui.PageControl->findChildren<QLabel*>())
        add(l, l->text());
    for (const QPushButton* b : w.ui.PageControl->findChildren<QPushButton*>())
        add(b, b->text());
    add(w.Edit3, w.Edit3->text());
    for (const StringGrid* g : {w.StringGrid1, w.StringGrid2})
        for (int r = 0; r < g->rowCount(); ++r)
            add(g, g->cell(0, r) + u'|' + g->cell(1, r));
    return texts;
}

struct ShownText
{
    const char* control;
    const char* text;
};

const ShownText kShownTexts[] = {
    {"ParText1", kParText[0]},
    {"ParText2", kParText[1]},
    {"ParText3", kParText[2]},
    {"ParText4", kParText[3]},
    {"ParText5", kParText[4]},
    {"ParText6", kParText[5]},
    {"Parametr1", "---"},
    {"Parametr2", "---"},
    {"Parametr3", "---"},
    {"Parametr4", "---"},
    {"Parametr5", "---"},
    {"Parametr6", "---"},
    {"StaticText12", kStaticText12},
    {"Label1", "---"},
    {"StaticText13", kStaticText13},
    {"Label2", "---"},
    {"StaticText10", kStaticText10},
    {"StaticText7", kStaticText7},
    {"Label9", kLabel9},
    {"Button7", kButton7},
    {"StaticText1", kStaticText1},
    {"Label3", kLabel3},
    {"StaticText3", "---"},
    {"Button2", kButton2},
    {"Button1", kButton1},
    {"StaticText2", kStaticText2},
    {"Button3", kButton3},
    {"Button4", kButton4},
};

struct CommandButton
{
    QPushButton* TPBTakataForm::*button;
    int code;
};

const CommandButton kCommandButtons[] = {
    {&TPBTakataForm::Button3, 1}, {&TPBTakataForm::Button4, 2}, {&TPBTakataForm::Button7, 3},
    {&TPBTakataForm::Button2, 4}, {&TPBTakataForm::Button1, 5},
};

} // namespace

class TakataWindow : public UnitSimFixture<TPBTakataForm>
{
  protected:
    void SetUp() override
    {
        UnitSimFixture<TPBTakataForm>::SetUp();
        makeWindow();
    }

    QString logPath() const { return folder.filePath(QStringLiteral("LOG/pbtakata.log")); }

    // Starts the diagnosis, which must be running at once, and waits for its end.
    void diagnose()
    {
        window->SpeedButton1Click();
        ASSERT_TRUE(window->diagnosisRunning());
        ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    }

    void expectIdle()
    {
        EXPECT_TRUE(window->ui.SpeedButton1->isEnabled());
        EXPECT_FALSE(window->ui.SpeedButton2->isEnabled());
        EXPECT_TRUE(window->ui.SpeedButton7->isEnabled());
        EXPECT_EQ(Hub().Idle.load(), 1);
    }
};

TEST_F(TakataWindow, ShowsEveryControlWithItsText)
{
    window->show();
    EXPECT_EQ(window->windowTitle(), t(kCaption));
    ASSERT_EQ(window->pageCount(), 2);
    EXPECT_EQ(window->ui.PageControl->tabText(0), t(kPages[0]));
    EXPECT_EQ(window->ui.PageControl->tabText(1), t(kPages[1]));
    for (const ShownText& c : kShownTexts) {
        const QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(w, nullptr) << c.control;
        const auto* label = qobject_cast<const QLabel*>(w);
        const auto* button = qobject_cast<const QPushButton*>(w);
        EXPECT_EQ(label ? label->text() : button->text(), t(c.text)) << c.control;
    }
    EXPECT_EQ(window->Edit3->maxLength(), 17);
    EXPECT_EQ(window->ParText[3]->text().at(14), QChar(u'P')); // Latin, as the unit's documents write it
    EXPECT_FALSE(window->ProgressBar->isVisible());
}

// Each showing writes the passport's row names with "---" and empties the trouble codes.
TEST_F(TakataWindow, ShowingWritesThePassportRowsAndEmptiesTheCodes)
{
    window->show();
    window->StringGrid2->setCell(1, 4, QStringLiteral("1234"));
    window->StringGrid2->setCell(0, 8, QStringLiteral("other"));
    window->StringGrid1->setRowCount(2);
    window->StringGrid1->setCell(0, 1, QStringLiteral("B1001"));
    window->StringGrid1->setCell(1, 1, QStringLiteral("text"));
    window->hide();
    window->show();
    ASSERT_EQ(window->StringGrid2->rowCount(), 9);
    for (int r = 0; r < 9; ++r) {
        EXPECT_EQ(window->StringGrid2->cell(0, r), t(kStringGrid2Rows[static_cast<size_t>(r)])) << r;
        EXPECT_EQ(window->StringGrid2->cell(1, r), QStringLiteral("---")) << r;
    }
    for (int r = 0; r < window->StringGrid1->rowCount(); ++r)
        EXPECT_TRUE(window->StringGrid1->cell(0, r).isEmpty() && window->StringGrid1->cell(1, r).isEmpty())
            << r;
}

// No unit ever answers this window, so its buttons are off; each still leaves its command for a thread that
// would serve it, and the next showing clears it.
TEST_F(TakataWindow, ButtonsLeaveTheirCommandUntilTheNextShowing)
{
    window->show();
    for (const CommandButton& c : kCommandButtons) {
        QPushButton* button = window.get()->*c.button;
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->isEnabled());
        emit button->clicked();
        QApplication::processEvents();
        EXPECT_EQ(window->CommandCode.load(), c.code);
    }
    window->hide();
    window->show();
    EXPECT_EQ(window->CommandCode.load(), 0);
}

// With the K-Line adapter the user is told that the unit needs the ELM327; the log is made anew and stays
// empty; nothing reaches the line, and the window is idle again at once. A command left before the start
// is cleared by it; one left after stays, as nothing takes it.
TEST_F(TakataWindow, KLineStartTellsTheUserAndSendsNothing)
{
    startSim(SimMode::KLine, scenario());
    {
        std::ofstream(logPath().toStdString()) << "from before\n";
    }
    window->show();
    emit window->Button7->clicked();
    diagnose();
    EXPECT_EQ(warnings, QStringList{t(frametexts::kElmOnly)});
    EXPECT_TRUE(QFile::exists(logPath()));
    EXPECT_EQ(logText(), "");
    EXPECT_EQ(sim->stats().frames, 0u);
    EXPECT_EQ(sim->stats().bytesIn, 0u);
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_EQ(panel(1), t(frametexts::kConnectFailed));
    EXPECT_EQ(window->CommandCode.load(), 0);
    expectIdle();
    EXPECT_FALSE(window->Button1->isEnabled());
    emit window->Button1->clicked();
    QApplication::processEvents();
    EXPECT_EQ(window->CommandCode.load(), 5);
}

// With the ELM327 the diagnosis ends without a box and leaves the window's contents as they were; the
// status says that this program has no exchange with the unit, not that a connection failed. A
// connection an earlier diagnosis left does not read as this one's.
TEST_F(TakataWindow, ElmStartEndsSilentlyAndUnconnected)
{
    startSim(SimMode::Elm327, scenario());
    window->show();
    window->Edit3->setText(QStringLiteral("XTA21900000000001"));
    const std::vector<std::string> before = shownTexts(*window);
    COMPortFunc.Connected = 1;
    diagnose();
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(shownTexts(*window), before);
    EXPECT_EQ(sim->stats().frames + sim->stats().atCommands, 0u);
    EXPECT_EQ(COMPortFunc.Connected.load(), 0);
    EXPECT_EQ(panel(1), t(frametexts::kNoExchange));
    EXPECT_NE(panel(1), t(frametexts::kDiagnosisEnded));
    EXPECT_TRUE(QFile::exists(logPath()));
    expectIdle();
}

TEST_F(TakataWindow, SecondStartWhileRunningIsIgnored)
{
    startSim(SimMode::KLine, scenario());
    window->show();
    window->SpeedButton1Click();
    window->SpeedButton1Click();
    QTest::keyClick(window.get(), Qt::Key_F1);
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    EXPECT_EQ(warnings.count(t(frametexts::kElmOnly)), 1);
}

// Stop, Alt+F4, a close the program asks for and the window's end each end the diagnosis and its thread.
TEST_F(TakataWindow, StopCloseAndDestructionEndTheDiagnosis)
{
    startSim(SimMode::KLine, scenario());
    for (int way = 0; way < 4; ++way) {
        SCOPED_TRACE(way);
        window->show();
        window->SpeedButton1Click();
        ASSERT_TRUE(window->diagnosisRunning());
        if (way == 0)
            window->SpeedButton2Click();
        else if (way == 1)
            QTest::keyClick(window.get(), Qt::Key_F4, Qt::AltModifier);
        else if (way == 2)
            window->close();
        else
            window.reset();
        if (!window)
            break;
        ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
        EXPECT_EQ(window->isVisible(), way != 2);
        EXPECT_TRUE(window->ui.SpeedButton1->isEnabled());
    }
    EXPECT_FALSE(window);
}

// "Сохранить лог" copies the window's own log.
TEST_F(TakataWindow, SaveLogCopiesItsOwnLog)
{
    window->show();
    {
        std::ofstream(logPath().toStdString()) << "takata\n";
    }
    const QString target = folder.filePath(QStringLiteral("saved.log"));
    window->chooseLogFile = [target] { return target; };
    QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), "takata\n");
    EXPECT_EQ(warnings.value(warnings.size() - 1), t(frametexts::kLogSaved));
}
