/*
 * Builds the APS-6 window on the frame's one page, passes the operator's choices to the polling
 * thread and shows what the unit answers. Clicks and list choices leave numbers in command
 * members, which the thread made by makeThread works from. Answers are decoded by Aps6AnswerCheck
 * and come back to apply, which fills the lists and the label of the chosen input.
 */
#include "units/security/aps/TAPS6.h"

#include "frame/PhysicalKeys.h"
#include "frame/UnitDisplayDecoder.h"
#include "platform/QtText.h"
#include "units/security/aps/APS6_Thread.h"
#include "units/security/aps/Aps6Tables.h"
#include "units/security/aps/Aps6Texts.h"
#include "units/security/aps/ApsIdentification.h"
#include "units/security/aps/ApsTexts.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

TAPS6* APS6 = nullptr;

TAPS6::TAPS6(QWidget* parent)
    : ApsWindow(Frame{"APS6", {apstexts::kPage}, /*HasProgressBar=*/false, "aps6"}, APS6_Thread::ClearCodes,
                parent)
{
    setWindowTitle(t(aps6texts::kCaption));
    // Creates the controls. The calls below take their pointers, so this has to come first.
    Aps6FormUi::setupUi(ui.Page.at(0));
    setControls({StringGrid1, ComboBox1, Button3, Button1}, Aps6ParameterRows);
    registerCommands({&SwitchOffCode});
    addListKey(Qt::Key_F6, ComboBox2);
    // The key and the click end in the same handler, so both leave the same command.
    addHeldKey(physicalkeys::isS, Button2, [this] { Button2Click(); });
    connect(Button2, &QPushButton::clicked, this, &TAPS6::Button2Click);
    addUnitControls({Button2});
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TAPS6::ComboBox2Change);
    readOuts().label(Label1, apstexts::kNoValue);
    readOuts().also([this] { emptyList(StringGrid4); });
}

// The thread reads the command members, which go before the frame's destructor runs.
TAPS6::~TAPS6()
{
    stopAndJoinThread();
}

std::unique_ptr<UnitPollingThread> TAPS6::makeThread(UnitPollingThread::Setup base)
{
    base.Unit.Address = APS6_Thread::Address;
    base.Unit.ConnectedLine = aps6texts::kLogConnected;
    base.Unit.LostOnSilentPass = true;
    base.Unit.NamingReads = ApsIdentification::NamingReads;
    base.Answer.Sources = {APS6_Thread::Sources.begin(), APS6_Thread::Sources.end()};
    base.Answer.Decoder = displayDecoder(this, &Aps6AnswerCheck::decode);
    // The set-up is moved away here, so its fields have to be filled before this line.
    return std::make_unique<APS6_Thread>(std::move(base), CommandCode, *this);
}

void TAPS6::Button2Click()
{
    // List positions count from 0 and the codes from 1: the third entry gives 3. With nothing
    // chosen the index is -1, which is raised to 0 and gives 1.
    SwitchOffCode = std::max(ComboBox1->currentIndex(), 0) + 1;
}

// The state shown belongs to the input chosen before: it goes until the new input's answer comes.
void TAPS6::ComboBox2Change()
{
    ChosenInput = std::max(ComboBox2->currentIndex(), 0);
    Label1->setText(t(apstexts::kNoValue));
}

void TAPS6::resetDisplay()
{
    for (StringGrid* grid : {StringGrid2, StringGrid3, StringGrid4})
        emptyList(grid);
    // If another entry was chosen, this change runs ComboBox2Change, which sets ChosenInput back
    // to 0 and blanks Label1. If the first entry was already chosen, Qt sends no signal.
    ComboBox2->setCurrentIndex(0);
}

// Empties both trouble code lists, stored and current, and leaves the state in StringGrid4
// standing.
void TAPS6::ClearErrorGrid()
{
    emptyList(StringGrid2);
    emptyList(StringGrid3);
}

// An input's state shows only while that input is the one chosen.
void TAPS6::apply(const Aps6Decoded& answer)
{
    // An answer carries only some of the parts. A list missing from it keeps the content it had.
    showRows(answer.Rows);
    if (answer.State)
        showList(StringGrid4, *answer.State);
    if (answer.Stored)
        showList(StringGrid2, *answer.Stored);
    if (answer.Current)
        showList(StringGrid3, *answer.Current);
    // An answer to a request made before the choice changed has another Lid and is not shown. The
    // test for a negative index comes before the cast, which would turn -1 into a huge number.
    const int chosen = ComboBox2->currentIndex();
    if (answer.Input && chosen >= 0 && static_cast<size_t>(chosen) < Aps6Inputs.size() &&
        Aps6Inputs[static_cast<size_t>(chosen)].Lid == answer.Input->Lid)
        Label1->setText(t(answer.Input->Text));
}
