/*
 * Runs the dialog that bleeds one brake circuit per start. The selected circuit and cycle count
 * are packed into a start word in the shared command object, and the reports that come back drive
 * the labels and the next selection. After a success the following circuit is preselected, so
 * repeated presses of the button walk through all of them.
 */
#include "units/chassis/abs/TProkABS.h"

#include "forms/FormParts.h"
#include "platform/QtText.h"
#include "units/chassis/abs/AbsCommands.h"
#include "units/chassis/abs/AbsProcedureTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace absproceduretexts;
using formparts::make;

namespace {

constexpr int kFirstCycles = 3;

QFont arial(int pixels, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

TProkABS::TProkABS(AbsCommands& commands, QWidget* parent)
    : AbsProcedureDialog(commands, AbsProcedure::kBleeding, parent)
{
    // The controls must exist before the start state is written into them.
    setupUi();
    showStartState(kProcedure, kBleedingInstruction);
}

void TProkABS::setupUi()
{
    formparts::fixedDialog(this, "ProkABS", kBleedingCaption, 523, 213, QColor(240, 240, 240));
    Label2 = make<QLabel>(this, "Label2", 16, 10, 491, 18);
    Label2->setFont(arial(12, true));
    Label3 = make<QLabel>(this, "Label3", 16, 32, 491, 60);
    Label3->setFont(arial(12, false));
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label15 = make<QLabel>(this, "Label15", 16, 104, 230, 16);
    Label15->setText(t(kCircuitCaption));
    ComboBox1 = make<QComboBox>(this, "ComboBox1", 16, 122, 230, 22);
    for (const char* circuit : kCircuits)
        ComboBox1->addItem(t(circuit));
    Label1 = make<QLabel>(this, "Label1", 277, 104, 230, 16);
    Label1->setText(t(kCyclesCaption));
    ComboBox2 = make<QComboBox>(this, "ComboBox2", 277, 122, 230, 22);
    for (const char* cycles : kCycles)
        ComboBox2->addItem(t(cycles));
    // Item 1 stands for 4 cycles, as the count is the index plus kFirstCycles.
    ComboBox2->setCurrentIndex(1);
    BitBtn3 = make<QPushButton>(this, "BitBtn3", 201, 166, 121, 30);
    connectButton();
}

bool TProkABS::startStep()
{
    // Both indices are zero-based: items 2 and 1 give circuit 3 with 4 cycles.
    const AbsProcedure::Step step{AbsProcedure::kBleeding, ComboBox1->currentIndex() + 1,
                                  ComboBox2->currentIndex() + kFirstCycles};
    commands().CommandCode = AbsProcedure::startWord(step);
    return true;
}

void TProkABS::showStarted(const AbsProcedure::Report& report)
{
    // Circuits count from 1, the text table from 0. A number outside the range leaves Label2 as it
    // was instead of reading past the table.
    if (report.Circuit >= 1 && report.Circuit <= AbsProcedure::kCircuits)
        Label2->setText(t(kBleedingCircuit[static_cast<size_t>(report.Circuit - 1)]));
    Label3->setText(t(kPressPedal));
}

// A circuit bled: "Далее" with the next one, or after the last one the start again. A circuit the unit did
// not bleed stays chosen for another try; a refusal shows the unit's reason.
void TProkABS::showEnded(const AbsProcedure::Report& report)
{
    using AbsProcedure::Event;
    if (report.What == Event::Done && report.Circuit < AbsProcedure::kCircuits) {
        setButtonText(kNext);
        Label2->setText(t(kCircuitDone));
        Label3->setText(t(kPressNext));
        // The one-based number of the finished circuit is already the index of the next: after
        // circuit 2, item 2 selects circuit 3. The check above keeps the last circuit out, which
        // has no item after it.
        ComboBox1->setCurrentIndex(report.Circuit);
        return;
    }
    if (report.What == Event::Done) {
        ComboBox1->setCurrentIndex(0);
        showStartState(kBleedingDone, kRepeat);
        return;
    }
    showStartState(report.What == Event::Incomplete ? kCircuitIncomplete : kCircuitFailed,
                   kBleedingInstruction);
    // Set after showStartState, so that the unit's reason is the text that stays in Label3.
    if (report.What == Event::Refused)
        Label3->setText(QString::fromStdString(report.Text));
}

void TProkABS::showCancelled()
{
    ComboBox1->setCurrentIndex(0);
    showStartState(kBleedingCancelled, kBleedingInstruction);
}

void TProkABS::setInputsEnabled(bool enabled)
{
    ComboBox1->setEnabled(enabled);
    ComboBox2->setEnabled(enabled);
}
