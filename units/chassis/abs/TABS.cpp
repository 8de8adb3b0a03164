#include "units/chassis/abs/TABS.h"

#include "frame/FrameTexts.h"
#include "frame/UnitDisplayDecoder.h"
#include "link/TCOMPortFunc.h"
#include "link/TUnitCode.h"
#include "platform/QtText.h"
#include "units/chassis/abs/ABS_Thread.h"
#include "units/chassis/abs/AbsRequests.h"
#include "units/chassis/abs/AbsTexts.h"
#include "units/chassis/abs/AbsVariants.h"
#include "widgets/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

TABS* ABS = nullptr;

namespace {

void setItems(QComboBox* box, std::span<const char* const> items)
{
    const QSignalBlocker quiet(box);
    box->clear();
    for (const char* item : items)
        box->addItem(t(item));
}

} // namespace

TABS::TABS(QWidget* parent)
    : UnitWindow(Frame{"ABS", pages(abstexts::kPages), /*HasProgressBar=*/true, "abs"}, parent)
{
    AbsFormUi::setupUi(ui.Page);
    registerCommands({&CommandCode, &DataReadPending});
    // The procedure dialogs see to their own commands.
    trackRequest(CommandCode, {{1, frametexts::kRequestNotSent},
                               {2, frametexts::kRequestNotSent},
                               {3, abstexts::kWriteFailed},
                               {6, frametexts::kRequestNotSent},
                               {7, frametexts::kRequestNotSent}});
    connectControls();
    listReadOuts();
}

// The thread reads the shared members, which go before the frame's destructor runs; an open procedure
// dialog goes once the thread has stopped its step.
TABS::~TABS()
{
    stopAndJoinThread();
    delete ProkABS;
    delete ZapABS;
}

void TABS::connectControls()
{
    connect(Button1, &QPushButton::clicked, this, &TABS::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TABS::Button2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TABS::BitBtn3Click);
    connect(Button3, &QPushButton::clicked, this, &TABS::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TABS::Button4Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TABS::CheckBox1Click);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TABS::ComboBox2Change);
    connect(ui.PageControl, &QTabWidget::currentChanged, this, &TABS::PageControlChange);
    connect(BitBtn1, &QPushButton::clicked, this, &TABS::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TABS::BitBtn2Click);
    addUnitControls({Button1, BitBtn3});
    addUnitControls({Button3, Button4}, [this] { return CheckBox1->isChecked() && outputsCarried(); });
    // The procedures need a unit that answers; the unit on CAN never does.
    addUnitControls({BitBtn1, BitBtn2}, [this] { return unitCode_ != ucAbs90Can; });
}

// ---- Set-up ---------------------------------------------------------------------------------------------

void TABS::prepare(int code)
{
    const AbsVariant* variant = absVariant(code);
    if (!variant)
        return;
    unitCode_ = code;
    layOutStatus(*variant);
    for (size_t r = 0; r < variant->Rows.Names.size(); ++r) {
        setStatus(0, static_cast<int>(r), t(variant->Rows.Names[r]));
        setStatus(1, static_cast<int>(r), t(abstexts::kNoValue));
    }
    setWindowTitle(t(variant->Caption));
    ComboBox1->setEnabled(variant->ChoiceEnabled);
    if (!variant->Choices.empty())
        setItems(ComboBox1, variant->Choices);
    if (!variant->Outputs.empty()) {
        std::vector<const char*> outputs;
        for (const AbsOutput& o : variant->Outputs)
            outputs.push_back(o.Text);
        setItems(ComboBox2, outputs);
    }
    Label15->setEnabled(variant->ChoiceEnabled);
    Label2->setVisible(variant->FillStatusShown);
    Label3->setVisible(variant->FillStatusShown);
    ParText[5]->setText(t(variant->ParText6));
    showGroups(*variant);
    {
        const QSignalBlocker quiet(ComboBox2);
        ComboBox2->setCurrentIndex(0);
    }
    SelectedOutput = 0;
    clearChoice();
    CheckBox1->setChecked(false);
    for (QWidget* w : outputControls())
        w->setEnabled(false);
    adapterMarked(); // also the procedure buttons, which follow the unit code
}

// A unit that shows nothing beside its passport continues the status rows the status grid has no room for
// under the passport, so that every row is in sight.
void TABS::layOutStatus(const AbsVariant& variant)
{
    const int rows = static_cast<int>(variant.Rows.Names.size());
    const bool rightFree = !variant.FillStatusShown && !variant.WriteGroup && !variant.OutputGroup;
    statusSplit_ = rightFree ? std::min(rows, StatusRoom) : rows;
    StringGrid4->setRowCount(statusSplit_);
    StringGrid5->setRowCount(rows - statusSplit_);
    StringGrid5->setVisible(rows > statusSplit_);
}

int TABS::statusRowCount() const
{
    return StringGrid4->rowCount() + StringGrid5->rowCount();
}

QString TABS::status(int col, int row) const
{
    return row < statusSplit_ ? StringGrid4->cell(col, row) : StringGrid5->cell(col, row - statusSplit_);
}

void TABS::setStatus(int col, int row, const QString& text)
{
    if (row < statusSplit_)
        StringGrid4->setCell(col, row, text);
    else
        StringGrid5->setCell(col, row - statusSplit_, text);
}

void TABS::showGroups(const AbsVariant& variant)
{
    for (QWidget* w : writeGroup())
        w->setVisible(variant.WriteGroup);
    if (variant.WriteGroup) {
        Label15->setText(t(variant.ChoiceCaption));
        Label1->setText(t(variant.OptionCaption));
    }
    const bool radio = variant.WriteGroup && variant.Option == AbsOption::RadioButtons;
    RadioButton1->setVisible(radio);
    RadioButton2->setVisible(radio);
    Edit1->setVisible(variant.WriteGroup && variant.Option == AbsOption::Entry);
    for (QWidget* w : outputGroup())
        w->setVisible(variant.OutputGroup);
}

// ---- Showing and starting -------------------------------------------------------------------------------

void TABS::resetOnShow()
{
    ProcedureMode = 0;
    UnitFrameUi::writeRows(StringGrid2, abstexts::kPassportRows, abstexts::kNoValue);
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        StringGrid1->clearRow(r);
    showNoValues();
}

// The filling status and the write group's data are read once a run, and again from a unit found anew.
void TABS::listReadOuts()
{
    readOuts().column(StringGrid2, 1, abstexts::kNoValue);
    readOuts().label(Label3, "");
    readOuts().readOnce(FillStatusReadPending);
    readOuts().readOnce(DataReadPending);
    readOuts().also([this] { showNoValues(); });
}

// The values read from the unit, and the write group's choices, not known.
void TABS::showNoValues()
{
    for (int r = 0; r < statusRowCount(); ++r)
        setStatus(1, r, t(abstexts::kNoValue));
    for (QLabel* value : Parametr)
        value->setText(t(abstexts::kNoValue));
    showSpeedLimit(AbsRequests::Coding::None);
    clearChoice();
}

// No item chosen and nothing in its place. (An emptied placeholder chooses item 0 when none is chosen, so
// it goes first.)
void TABS::clearChoice()
{
    ComboBox1->setPlaceholderText(QString());
    ComboBox1->setCurrentIndex(-1);
}

void TABS::resetOnStart()
{
    SessionAccepted = 0;
    ActuatorChanged = 0;
}

bool TABS::exchangesWithUnit() const
{
    return unitCode_ != ucAbs90Can;
}

// The unit's code is the one the window was prepared for when the diagnosis started.
std::unique_ptr<UnitPollingThread> TABS::makeThread(UnitPollingThread::Setup base)
{
    const uint8_t address = ABS_Thread::addressOf(unitCode_);
    base.Unit.Address = address;
    base.Unit.Code = unitCode_;
    base.Unit.StopBeforeReconnect = true;
    base.Unit.NamingReads = AbsNamingReads;
    base.Answer.Sources = {address};
    QPointer<TABS> window(this);
    AbsCommands* shared = this;
    base.Answer.Decoder = displayDecoder(this, [shared, code = unitCode_](const AnswerPayload& payload) {
        AbsDecoded decoded = ABSAnswerCheck::decode(payload, code, shared->ProcedureMode.load());
        // What the polling thread reads right after its exchange is set before the exchange ends.
        if (decoded.SessionAccepted)
            shared->SessionAccepted = *decoded.SessionAccepted;
        if (decoded.Routine)
            shared->RoutineAnswer = *decoded.Routine;
        if (decoded.Refusal)
            shared->RoutineRefusal = *decoded.Refusal;
        return decoded;
    });
    auto thread = std::make_unique<ABS_Thread>(std::move(base), *this, unitCode_);
    thread->OnProcedure = [this, window](const AbsProcedure::Report& report) {
        WorkerThread::post(
            [window, report] {
                if (window)
                    window->procedureReport(report);
            },
            this);
    };
    return thread;
}

// The port is closed: the output group follows the adapter chosen, which may have changed during the run.
void TABS::ThreadEndHook()
{
    if (AbsProcedureDialog* dialog = openDialog())
        dialog->diagnosisEnded();
    adapterMarked();
    UnitWindow::ThreadEndHook();
}

// ---- Buttons --------------------------------------------------------------------------------------------

void TABS::Button1Click()
{
    CommandCode = 1;
}

void TABS::Button2Click()
{
    CommandCode = 2;
}

// The coding data chosen now is what is written; nothing is written unless all of it is chosen.
void TABS::BitBtn3Click()
{
    AbsRequests::Coding coding;
    coding.Choice = ComboBox1->currentIndex();
    coding.SpeedLimit = RadioButton1->isChecked()   ? AbsRequests::Coding::SpeedLimitOn
                        : RadioButton2->isChecked() ? AbsRequests::Coding::SpeedLimitOff
                                                    : AbsRequests::Coding::None;
    if (!AbsRequests::chosen(unitCode_, coding)) {
        showWarning(t(abstexts::kNothingChosen));
        return;
    }
    postCodingWrite(coding.Choice, coding.SpeedLimit);
    DataReadPending = 1;
}

void TABS::Button3Click()
{
    postOutput(6, ComboBox2->currentIndex());
}

void TABS::Button4Click()
{
    postOutput(7, ComboBox2->currentIndex());
}

void TABS::CheckBox1Click()
{
    const bool open = CheckBox1->isChecked() && outputsCarried();
    for (QWidget* w : outputControls())
        w->setEnabled(open);
    unitControlsChanged(); // the output buttons also need the unit
    ActuatorChanged = 1;
}

// The outputs are driven through a K-Line adapter only: an ELM327 cannot carry their 22-byte requests.
bool TABS::outputsCarried() const
{
    return COMPortFunc.OpenAdapter() == TCOMPortFunc::Adapter::KLine;
}

// With an ELM327 the whole output group is off: its lock box and list as well as its buttons. The adapter
// in use counts while a diagnosis runs, the one chosen otherwise.
void TABS::adapterMarked()
{
    const bool carried = outputsCarried();
    CheckBox1->setEnabled(carried);
    ComboBox2->setEnabled(carried && CheckBox1->isChecked());
    unitControlsChanged();
}

void TABS::ComboBox2Change()
{
    SelectedOutput = std::max(ComboBox2->currentIndex(), 0);
    ActuatorChanged = 1;
}

void TABS::PageControlChange()
{
    ActuatorChanged = 1;
}

void TABS::setUnitConnected(bool connected)
{
    UnitWindow::setUnitConnected(connected);
    tellDialogOfTheUnit();
}

void TABS::setUnitTold(bool told)
{
    UnitWindow::setUnitTold(told);
    tellDialogOfTheUnit();
}

// A start that waits for another unit said meanwhile is dropped and said by the dialog, as at a lost link.
void TABS::setUnitRefusing(bool refusing)
{
    UnitWindow::setUnitRefusing(refusing);
    tellDialogOfTheUnit();
}

void TABS::tellDialogOfTheUnit()
{
    if (AbsProcedureDialog* dialog = openDialog())
        dialog->setUnitConnected(unitAskable() && !unitRefusing());
}

// Over the link the read-outs are current while the unit answers.
void TABS::setReadoutsCurrent(bool current)
{
    UnitWindow::setReadoutsCurrent(current);
    if (AbsProcedureDialog* dialog = openDialog())
        dialog->setUnitAnswering(current);
}

void TABS::linkLostUnderBox()
{
    if (AbsProcedureDialog* dialog = openDialog())
        dialog->linkLostUnderBox();
}

void TABS::FormClose()
{
    if (AbsProcedureDialog* dialog = openDialog())
        dialog->reject();
    UnitWindow::FormClose();
}

// ---- Procedures -----------------------------------------------------------------------------------------

void TABS::BitBtn1Click()
{
    if (openDialog() || !BitBtn1->isEnabled())
        return;
    ProkABS = new TProkABS(*this, this);
    openProcedure(ProkABS);
}

void TABS::BitBtn2Click()
{
    if (openDialog() || !BitBtn2->isEnabled())
        return;
    ZapABS = new TZapABS(*this, this);
    openProcedure(ZapABS);
}

// Modal over the window; released once closed. While it is open only the procedure's requests go out: the
// window's read-outs are held as not current until a pass has read them again.
void TABS::openProcedure(AbsProcedureDialog* dialog)
{
    if (diagnosisRunning())
        holdReadouts(true);
    dialog->warn = [this](const QString& text) { showWarning(text); };
    dialog->startInTime = [this] { return confirmedInTime(frametexts::kRequestNotSent); };
    tellDialogOfTheUnit();
    dialog->setUnitAnswering(unitAnswering());
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
}

AbsProcedureDialog* TABS::openDialog() const
{
    if (ProkABS)
        return ProkABS;
    return ZapABS;
}

void TABS::procedureReport(const AbsProcedure::Report& report)
{
    if (AbsProcedureDialog* dialog = openDialog())
        dialog->report(report);
}

// ---- Display --------------------------------------------------------------------------------------------

void TABS::apply(const AbsDecoded& answer)
{
    for (const auto& [index, text] : answer.Readouts)
        if (index >= 0 && static_cast<size_t>(index) < Parametr.size())
            Parametr[static_cast<size_t>(index)]->setText(t(text));
    for (const auto& [row, text] : answer.Status)
        setStatus(1, row, t(text));
    for (const auto& [row, text] : answer.Passport)
        StringGrid2->setCell(1, row, t(text));
    if (answer.Choice)
        showChoice(*answer.Choice);
    if (answer.SpeedLimit)
        showSpeedLimit(*answer.SpeedLimit);
    if (answer.FillStatus)
        Label3->setText(t(answer.FillStatus));
    if (answer.Codes)
        showCodeRows(StringGrid1, *answer.Codes);
    if (answer.FillValves && ZapABS)
        ZapABS->showValves(*answer.FillValves);
}

// An item the list does not hold shows the error text in its place; none read shows nothing.
void TABS::showChoice(int item)
{
    if (item == AbsDecoded::kChoiceUnread) {
        clearChoice();
        return;
    }
    if (item >= 0 && item < ComboBox1->count()) {
        ComboBox1->setCurrentIndex(item);
        return;
    }
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setPlaceholderText(t(abstexts::kBadData));
}

void TABS::showSpeedLimit(int speedLimit)
{
    // Radio buttons in one group never show both cleared unless exclusivity is lifted for the moment.
    RadioButton1->setAutoExclusive(false);
    RadioButton2->setAutoExclusive(false);
    RadioButton1->setChecked(speedLimit == AbsRequests::Coding::SpeedLimitOn);
    RadioButton2->setChecked(speedLimit == AbsRequests::Coding::SpeedLimitOff);
    RadioButton1->setAutoExclusive(true);
    RadioButton2->setAutoExclusive(true);
}
