/*
 * Holds the window side of the airbag unit. Clicks leave a number in the command members inherited
 * from Acu3Commands, or hand checked write requests to askWrite, and PBThread takes the numbers in
 * its own passes. Decoded answers come back through apply(), which first stores their texts by
 * slot in ValueText and then redraws the grids, resistances and schematic from that array.
 * ValueText is therefore the source of what is shown, and has to be emptied together with the
 * widgets. The bold row label is state as well: the keyboard handling reads it to choose a button.
 */
#include "units/security/acu3/TPBForm.h"

#include "forms/IMFormTexts.h"
#include "frame/FrameTexts.h"
#include "frame/UnitDisplayDecoder.h"
#include "platform/QtText.h"
#include "units/security/acu3/Acu3Schematic.h"
#include "units/security/acu3/Acu3Texts.h"
#include "units/security/acu3/Acu3WriteInput.h"
#include "units/security/acu3/PBFormTexts.h"
#include "units/security/acu3/PBThread.h"
#include "widgets/DigitsValidator.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

TPBForm* PBForm = nullptr;

namespace {

// No is both the default and the escape button, so a bare Enter, Escape or closing the box counts
// as a refusal.
bool askYesNo(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(t(acu3texts::kConfirmYes), QMessageBox::YesRole);
    QPushButton* no = box.addButton(t(acu3texts::kConfirmNo), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return box.clickedButton() == yes;
}

void setBold(QWidget* w, bool bold)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

} // namespace

TPBForm::TPBForm(QWidget* parent)
    : UnitWindow(Frame{"PBForm", pages(pbformtexts::kPages), /*HasProgressBar=*/true, "pb"}, parent)
{
    setWindowTitle(t(pbformtexts::kCaption));
    // Creates the widgets. The validators, connections and read-out list below use their pointers,
    // so this has to come first.
    PBFormUi::setupUi(ui.Page);
    registerCommands({&ActuatorAction, &CommandCode, &WriteRequest});
    trackRequest(WriteRequest, acu3texts::kWriteFailed);
    trackRequest(ActuatorAction, frametexts::kRequestNotSent);
    trackRequest(CommandCode, frametexts::kRequestNotSent);
    confirmAction = [this](const QString& caption, const QString& text) {
        return askYesNo(this, caption, text);
    };
    inputErrorBox = [this](const QString& caption, const QString& text) { showErrorBox(caption, text); };
    // The validators call this member through the window at the moment of refusal, so a beep
    // assigned later takes effect for them too.
    beep = [] { QApplication::beep(); };
    // Typed or pasted, a date field takes digits only.
    for (const auto* dates : {&ProductionDate, &ServiceDate})
        for (QLineEdit* field : *dates)
            field->setValidator(new DigitsValidator([this] { beep(); }, field));
    connectButtons();
    listReadOuts();
}

// The thread reads the command members, which go before the frame's destructor runs.
TPBForm::~TPBForm()
{
    stopAndJoinThread();
}

void TPBForm::connectButtons()
{
    connect(Button1, &QPushButton::clicked, this, &TPBForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TPBForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TPBForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TPBForm::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TPBForm::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TPBForm::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TPBForm::Button7Click);
    connect(CheckBox1, &QCheckBox::toggled, this, &TPBForm::CheckBox1Click);
    addUnitControls({Button1, Button2, Button7});
    // These four also depend on CheckBox1. That condition can change while the unit's state does
    // not, which is why CheckBox1Click calls unitControlsChanged.
    addUnitControls({Button3, Button4, Button5, Button6}, [this] { return CheckBox1->isChecked(); });
}

void TPBForm::resetOnShow()
{
    UnitFrameUi::writeRows(StringGrid4, pbformtexts::kStringGrid4Rows, pbformtexts::kNoValue);
    UnitFrameUi::writeRows(StringGrid2, pbformtexts::kStringGrid2Rows, pbformtexts::kNoValue);
    UnitFrameUi::writeRows(StringGrid3, pbformtexts::kStringGrid3Rows, pbformtexts::kNoValue);
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        StringGrid1->clearRow(r);
    // Each showing starts with the lock controls closed and the lock row marked.
    CheckBox1->setChecked(false);
    // setChecked emits toggled only when the state changes. With the box already clear no signal
    // comes, so the direct call is what closes the controls then.
    CheckBox1Click();
    markRow(true);
}

void TPBForm::listReadOuts()
{
    for (StringGrid* values : {StringGrid4, StringGrid2, StringGrid3})
        readOuts().column(values, 1, pbformtexts::kNoValue);
    readOuts().labels(Parametr, pbformtexts::kNoValue);
    readOuts().also([this] {
        // Emptied before the schematic is redrawn, because showSchematic derives its picture from
        // these texts. If only the widgets were cleared, the next SyncShowParameters would bring
        // the old values back.
        ValueText.fill({});
        showSchematic();
        // Cleared after showSchematic, which writes its own state texts into both fields.
        Edit1->clear();
        Edit2->clear();
    });
}

std::unique_ptr<UnitPollingThread> TPBForm::makeThread(UnitPollingThread::Setup base)
{
    base.Unit.Address = PBThread::Address;
    base.Unit.PaceWithElm = true;
    base.Unit.NamingReads = Acu3NamingReads;
    base.Answer.Sources = {PBThread::Address};
    base.Answer.Decoder = displayDecoder(this, &PBAnswerCheck::decode);
    // The thread keeps references to this window's commands and to ActivePage, so it must be
    // joined before either goes.
    return std::make_unique<PBThread>(std::move(base), *this, ActivePage);
}

// ---- Buttons ------------------------------------------------------------------------------------------

void TPBForm::Button1Click()
{
    // Taken in PBThread::codesPage after the trouble codes are read, so it waits until that page
    // is active. The member holds one value: Button2 clicked before the thread takes the 1
    // replaces it with 2.
    CommandCode = 1;
}

void TPBForm::Button2Click()
{
    CommandCode = 2;
}

void TPBForm::Button3Click()
{
    markRow(true);
    // Action 1 picks the first entry of kActuatorRequests, 3B E0. The row was marked before the
    // question, so it stays marked when the answer is no.
    askAction(1, true);
}

void TPBForm::Button4Click()
{
    markRow(true);
    askAction(2, false);
}

void TPBForm::Button5Click()
{
    markRow(false);
    askAction(3, false);
}

void TPBForm::Button6Click()
{
    markRow(false);
    // Action 4 picks the last entry, 3B D7 19, while Button5's 3 picks 3B D7 06: the two requests
    // differ in their last byte.
    askAction(4, true);
}

// Locking the system and switching the passenger airbag off take the user's word first; given after the link
// was lost, it comes too late.
void TPBForm::askAction(int action, bool confirm)
{
    if (confirm && !confirmAction(t(acu3texts::kConfirmCaption), Label2->text() + t(acu3texts::kConfirmTail)))
        return;
    // Checked after the box, not before: the box runs its own event loop, so the link can go while
    // the question is open. Without a question this is the one check left.
    if (confirmedInTime(frametexts::kRequestNotSent))
        ActuatorAction = action;
}

void TPBForm::Button7Click()
{
    Acu3WriteInput input;
    input.Vin = Edit3->text().toStdString();
    for (size_t i = 0; i < 3; ++i) {
        input.ProductionDate[i] = ProductionDate[i]->text().toStdString();
        input.ServiceDate[i] = ServiceDate[i]->text().toStdString();
    }
    Acu3WriteInput::Result checked = input.check();
    // One error refuses the whole input, so no part of it is requested. With neither an error nor
    // a request the click ends silently.
    if (!checked.Error.empty()) {
        inputErrorBox(t(imformtexts::kErrorCaption), t(checked.Error));
        return;
    }
    if (!checked.Requests.empty())
        askWrite(std::move(checked.Requests));
}

// Reached through toggled, so F5, which flips the box in unitKey, opens and closes the controls
// just as a click does.
void TPBForm::CheckBox1Click()
{
    const bool open = CheckBox1->isChecked();
    for (QWidget* w : lockControls())
        w->setEnabled(open);
    unitControlsChanged(); // the lock's buttons also need the unit
}

// The label's font is itself the record of the marked row. When it is bold, D and S stand for
// Button3 and Button4, otherwise for Button5 and Button6, so restyling this label would change
// what the keys do.
bool TPBForm::lockRowMarked() const
{
    return StaticText4->font().bold();
}

void TPBForm::markRow(bool lockRow)
{
    setBold(StaticText4, lockRow);
    setBold(StaticText3, !lockRow);
}

// ---- Display ------------------------------------------------------------------------------------------

void TPBForm::apply(const Acu3Decoded& answer)
{
    // Stored before any redraw, which reads the array. Slots index it directly and must lie from 0
    // to Acu3SlotCount - 1.
    for (const auto& [slot, text] : answer.Slots)
        ValueText[static_cast<size_t>(slot)] = text;
    if (answer.ShowParameters)
        SyncShowParameters();
    // Tests presence, not content: an empty list is still passed on to the grid.
    if (answer.Codes)
        showCodes(*answer.Codes);
    if (answer.Message)
        showWarning(t(answer.Message));
}

// Pages 0 and 2 are drawn only while in front. A status text arriving after a change to page 1
// stays in ValueText and appears with the next call made on page 0.
void TPBForm::SyncShowParameters()
{
    const int page = ui.PageControl->currentIndex();
    if (page == 0) {
        for (size_t r = 0; r < Acu3StatusRowSlots.size(); ++r)
            StringGrid4->setCell(1, static_cast<int>(r),
                                 t(ValueText[static_cast<size_t>(Acu3StatusRowSlots[r])]));
        showSchematic();
        // Paired by index: Acu3ResistanceSlots needs an entry for each label in Parametr.
        for (size_t i = 0; i < Parametr.size(); ++i)
            Parametr[i]->setText(t(ValueText[static_cast<size_t>(Acu3ResistanceSlots[i])]));
    }
    // Outside the page tests, so the passport requested at the thread's start can be shown
    // whichever page is open. Rows take consecutive slots: row 2 shows slot Acu3FirstPassportSlot
    // + 2.
    for (int r = 0; r < StringGrid2->rowCount(); ++r)
        StringGrid2->setCell(1, r, t(ValueText[static_cast<size_t>(Acu3FirstPassportSlot + r)]));
    if (page == 2)
        for (int r = 0; r < StringGrid3->rowCount(); ++r)
            StringGrid3->setCell(1, r, t(ValueText[static_cast<size_t>(Acu3FirstVehicleSlot + r)]));
}

// Each call sets every element to one state or the other from ValueText alone, so nothing of an
// earlier picture remains.
void TPBForm::showSchematic()
{
    const Acu3Schematic s = Acu3Schematic::from(ValueText);
    const std::array<QLabel*, 4> labels = restraintLabels();
    // The labels must come in the order of the flags in Restraint, as they are matched by
    // position.
    for (size_t i = 0; i < labels.size(); ++i)
        labels[i]->setEnabled(s.Restraint[i]);
    const QColor green(0, 128, 0);
    for (QLabel* l : {Label3, Label5})
        setTextColour(l, s.DriverRed ? QColor(Qt::red) : green);
    for (QLabel* l : {Label4, Label6})
        setTextColour(l, s.PassengerRed ? QColor(Qt::red) : green);
    Label7->setEnabled(s.LockedLabel);
    Label8->setEnabled(s.PassengerOffLabel);
    for (QFrame* shape : {Shape11, Shape12, Shape9, Shape13})
        shape->setVisible(s.LockBars);
    for (QFrame* shape : {Shape7, Shape6})
        shape->setVisible(s.PassengerBars);
    for (QFrame* shape : {Shape10, Shape14})
        shape->setVisible(s.PassengerOffBars);
    Edit1->setText(t(s.LockState));
    Edit2->setText(t(s.PassengerState));
}

void TPBForm::showCodes(const std::vector<Acu3CodeRow>& rows)
{
    showCodeRows(StringGrid1, rows);
}
