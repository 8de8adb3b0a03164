#include "units/chassis/abs/TZapABS.h"

#include "forms/FormParts.h"
#include "forms/UnitFrameUi.h"
#include "platform/QtText.h"
#include "units/chassis/abs/AbsCommands.h"
#include "units/chassis/abs/AbsProcedureTexts.h"
#include "widgets/NotCurrentShade.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace absproceduretexts;
using formparts::make;

namespace {

constexpr int kTimeItems = 11; // 50 … 150 s in steps of 10
constexpr int kValveGridHeight = 96;

void bold(QLabel* label)
{
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
}

} // namespace

TZapABS::TZapABS(AbsCommands& commands, QWidget* parent)
    : AbsProcedureDialog(commands, AbsProcedure::kFilling, parent)
{
    setupUi();
    showStartState(kProcedure, kFillingInstruction);
}

void TZapABS::setupUi()
{
    formparts::fixedDialog(this, "ZapABS", kFillingCaption, 525, 315, QColor(240, 240, 240));
    Label2 = make<QLabel>(this, "Label2", 16, 10, 493, 16);
    bold(Label2);
    Label3 = make<QLabel>(this, "Label3", 16, 30, 493, 36);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label15 = make<QLabel>(this, "Label15", 16, 74, 230, 16);
    Label15->setText(t(kTimeCaption));
    ComboBox1 = make<QComboBox>(this, "ComboBox1", 16, 92, 120, 22);
    for (int i = 0; i < kTimeItems; ++i)
        ComboBox1->addItem(QString::number(AbsProcedure::fillingTime(0, i)));
    Label1 = make<QLabel>(this, "Label1", 277, 74, 232, 16);
    Label1->setText(t(kPauseCaption));
    Edit1 = make<QLineEdit>(this, "Edit1", 277, 92, 120, 22);
    Edit1->setText(t(kPauseStart));
    // Typed keys are checked one by one; pasted text may hold digits only, as typed text.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
    Edit1->installEventFilter(this);
    // The dialog keeps its design size on every screen: so does its grid, whose rows share its height.
    StringGrid4 = UnitFrameUi::makeFixedGrid(this, "StringGrid4", UnitFrameUi::GridKind::Value, {389, 100},
                                             kValveGridHeight / static_cast<int>(kValveRows.size()));
    StringGrid4->setGeometry(16, 124, 493, kValveGridHeight);
    StringGrid4->setRowCount(static_cast<int>(kValveRows.size()));
    UnitFrameUi::writeRows(StringGrid4, kValveRows, "");
    valvesShade_ = new NotCurrentShade(StringGrid4);
    ProgressBar1 = make<QProgressBar>(this, "ProgressBar1", 16, 230, 493, 18);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    BitBtn3 = make<QPushButton>(this, "BitBtn3", 202, 264, 121, 30);
    connectButton();
}

bool TZapABS::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress &&
        !Edit1KeyPress(*static_cast<QKeyEvent*>(event)))
        return true;
    return AbsProcedureDialog::eventFilter(watched, event);
}

// Edit1 takes the digits and Backspace; any other character is dropped with a beep. False: dropped.
bool TZapABS::Edit1KeyPress(const QKeyEvent& key)
{
    const QString text = key.text();
    const bool character = !text.isEmpty() && text.at(0).isPrint();
    if (character && !(text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))) {
        QApplication::beep();
        return false;
    }
    return true;
}

// The pause is checked here: out of range, nothing goes to the unit and the dialog stays ready.
bool TZapABS::startStep()
{
    const std::optional<int> pause = AbsProcedure::pauseOf(Edit1->text().toStdString());
    if (!pause) {
        if (warn)
            warn(t(kPauseOutOfRange));
        return false;
    }
    commands().CommandCode =
        AbsProcedure::startWord({AbsProcedure::kFilling, ComboBox1->currentIndex(), *pause});
    return true;
}

// A filling started again in the same dialog moves its bar from the beginning again.
void TZapABS::showStarted(const AbsProcedure::Report&)
{
    progressStep_ = kProgressStep;
    ProgressBar1->setValue(ProgressBar1->minimum());
    Label2->setText(t(kFillingRuns));
    Label3->clear();
    forgetValves();
}

// The bar moves by its step and starts from its beginning again once past its end.
void TZapABS::showProgress()
{
    const int next = ProgressBar1->value() + progressStep_;
    ProgressBar1->setValue(next > ProgressBar1->maximum() ? ProgressBar1->minimum() : next);
}

void TZapABS::showEnded(const AbsProcedure::Report& report)
{
    using AbsProcedure::Event;
    progressStep_ = 0;
    forgetValves();
    switch (report.What) {
    case Event::Done:
        showStartState(kFillingDone, kRepeat);
        break;
    case Event::Incomplete:
        showStartState(kFillingIncomplete, kRepeat);
        break;
    case Event::Failed:
        showStartState(kFillingFailed, kRepeat);
        break;
    default:
        showStartState(kFillingRefused, "");
        Label3->setText(QString::fromStdString(report.Text));
        break;
    }
}

void TZapABS::showCancelled()
{
    progressStep_ = 0;
    showStartState(kFillingCancelled, kFillingInstruction);
    forgetValves();
}

// The valves are let go when a step ends, however it ends: the states the unit reported while filling no
// longer hold, and a new step shows only what it reads itself.
void TZapABS::forgetValves()
{
    for (int r = 0; r < StringGrid4->rowCount(); ++r)
        StringGrid4->setCell(1, r, QString());
}

void TZapABS::setInputsEnabled(bool enabled)
{
    ComboBox1->setEnabled(enabled);
    Edit1->setEnabled(enabled);
}

// The valves' states stay on show while the unit does not answer, greyed as not current.
void TZapABS::showUnitAnswers(bool answers)
{
    valvesShade_->shade(!answers);
}

void TZapABS::showValves(const std::array<const char*, 4>& states)
{
    for (size_t i = 0; i < states.size(); ++i)
        StringGrid4->setCell(1, static_cast<int>(i), t(states[i]));
}
