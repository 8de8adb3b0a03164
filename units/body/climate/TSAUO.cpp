/*
 * Runs the climate window: it fits the one form to the unit's variant, turns clicks into command
 * words for the polling thread and shows the decoded answers. prepare has to come first, because
 * prepareShown, the calibration write and makeThread all work from the unit code it keeps. The
 * click handlers here talk to the unit only through atomic words that the thread takes, and the
 * answers come back through apply. A calibration can be written only after a complete one was read
 * in the same run; calibrationUnread_ keeps that rule.
 */
#include "units/body/climate/TSAUO.h"

#include "forms/IMFormTexts.h"
#include "frame/FrameTexts.h"
#include "frame/TIMForm.h"
#include "frame/UnitDisplayDecoder.h"
#include "platform/QtText.h"
#include "units/body/climate/ClimateCalibration.h"
#include "units/body/climate/ClimateTexts.h"
#include "units/body/climate/SAUO_Thread.h"
#include "widgets/DecimalFieldKeys.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

TSAUO* SAUO = nullptr;

TSAUO::TSAUO(QWidget* parent)
    : UnitWindow(Frame{"SAUO", pages(climatetexts::kPages), /*HasProgressBar=*/true, "sauo_sauku"}, parent)
{
    setWindowTitle(t(climatetexts::kFormCaption));
    SauoFormUi::setupUi(ui.Page);
    // These are the one-shot words the thread takes. ActuatorControlOn and SelectedActuator stay
    // out, since they hold a lasting state that the thread reads again on each pass of the status
    // page.
    registerCommands({&ActuatorAction, &CommandCode, &ActuatorReleasePending});
    trackRequest(ActuatorAction, frametexts::kRequestNotSent);
    // The keys are the low byte of the command word. A write has its own text because the user
    // must learn that the calibration was not changed.
    trackRequest(CommandCode, {{1, frametexts::kRequestNotSent},
                               {2, frametexts::kRequestNotSent},
                               {3, frametexts::kRequestNotSent},
                               {4, climatetexts::kCalibrationFailed}});
    showValueEntry = [this] { TIMForm::instance()->showFor(this); };
    inputErrorBox = [this](const QString& caption, const QString& text) { showErrorBox(caption, text); };
    beep = [] { QApplication::beep(); };
    connectButtons();
    listReadOuts();
    ClimateActuatorHost::setCurrent(this);
}

// The thread reads the command members, which go before the frame's destructor runs.
TSAUO::~TSAUO()
{
    // Another window may have become the current host meanwhile, so only this window's own entry
    // is cleared.
    if (ClimateActuatorHost::current() == this)
        ClimateActuatorHost::setCurrent(nullptr);
    stopAndJoinThread();
}

void TSAUO::connectButtons()
{
    connect(Button1, &QPushButton::clicked, this, &TSAUO::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TSAUO::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TSAUO::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &TSAUO::Button5Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TSAUO::CheckBox2Click);
    connectActuatorButtons();
    addUnitControls({Button1, Button2});
    // The lambda asks for the box's state each time, so a change of the box takes effect only once
    // unitControlsChanged() is called.
    addUnitControls({Button3, Button5}, [this] { return CheckBox2->isChecked(); });
}

void TSAUO::listReadOuts()
{
    readOuts().column(StringGrid4, 1, climatetexts::kNoValue);
    readOuts().column(StringGrid2, 1, climatetexts::kNoValue);
    readOuts().labels(Parametr, climatetexts::kNoValue);
    readOuts().label(Label3, climatetexts::kNoValue);
    // ActuatorValue is no control, but it goes with Label3: the steps start from it, and a value
    // left from another unit would be a wrong start.
    readOuts().also([this] { ActuatorValue = 0; });
}

// ---- Set-up -------------------------------------------------------------------------------------------

void TSAUO::prepare(int code)
{
    // A code that is no climate unit leaves the window and unitCode_ as they were.
    const ClimateVariant* variant = climateVariant(code);
    if (!variant)
        return;
    // 0 means no unit was prepared yet, so there is nothing to forget. With an unchanged code the
    // passport, the read-outs and the calibration entries stay; the status column is reset below
    // either way.
    if (unitCode_ != 0 && code != unitCode_) {
        forgetReadOuts();
        forgetCalibration();
    }
    unitCode_ = code;
    StringGrid4->setRowCount(static_cast<int>(variant->Rows.size()));
    for (size_t r = 0; r < variant->Rows.size(); ++r) {
        StringGrid4->setCell(0, static_cast<int>(r), t(variant->Rows[r].Name));
        StringGrid4->setCell(1, static_cast<int>(r), t(climatetexts::kNoValue));
    }
    for (size_t i = 0; i < variant->Readouts.size(); ++i)
        ParText[i]->setText(t(variant->Readouts[i].Name));
    // With three read-outs the caption and panel of the fourth are hidden; they are shown again
    // when a variant with four follows.
    const bool fourth = variant->Readouts.size() == ParText.size();
    ParText[3]->setVisible(fourth);
    ParPanel[3]->setVisible(fourth);
    setWindowTitle(t(variant->Caption));
}

void TSAUO::prepareShown()
{
    const ClimateVariant* variant = climateVariant(unitCode_);
    if (!variant)
        return;
    {
        // Filling the list changes its current index, which would signal a choice while
        // ActuatorIds still holds the former unit's identifiers. As the signal is held back, the
        // layout has to be set by hand below.
        const QSignalBlocker quiet(ComboBox6);
        ComboBox6->clear();
        for (const ClimateActuator& a : variant->Actuators)
            ComboBox6->addItem(t(a.Text));
        ComboBox6->setCurrentIndex(0);
        ComboBox6->setMaxVisibleItems(static_cast<int>(variant->Actuators.size()));
    }
    // Runs parallel to the list: entry i is the identifier behind item i, so both must be filled
    // in the same order. Places past the variant's last actuator stay 0.
    ActuatorIds.fill(0);
    for (size_t i = 0; i < variant->Actuators.size() && i < ActuatorIds.size(); ++i)
        ActuatorIds[i] = variant->Actuators[i].Id;
    layOut(ClimateLayout::OnOff);
    {
        const QSignalBlocker quiet(CheckBox1);
        // Each preparation starts locked. The signal is blocked, so UpdateActuatorControls must
        // follow to bring the controls in line with the box.
        CheckBox1->setChecked(false);
    }
    UpdateActuatorControls();
    const bool calibration = !variant->Calibration.empty();
    for (QWidget* w : calibrationGroup())
        w->setVisible(calibration);
    if (calibration) {
        {
            const QSignalBlocker quiet(CheckBox2);
            CheckBox2->setChecked(false);
        }
        // The captions are taken by index, so a variant that offers a calibration must list at
        // least three inputs, in the order Edit1 to Edit3.
        for (size_t i = 0; i < calibrationCaptions().size(); ++i)
            calibrationCaptions()[i]->setText(t(variant->Calibration[i].Caption));
        UpdateCalibrationControls();
    }
    AdaptToVariant();
}

void TSAUO::resetOnShow()
{
    // apply writes column 1 only, by row index, so the names put here must stand in the order of
    // those indices.
    for (size_t r = 0; r < climatetexts::kPassportRows.size(); ++r) {
        StringGrid2->setCell(0, static_cast<int>(r), t(climatetexts::kPassportRows[r]));
        StringGrid2->setCell(1, static_cast<int>(r), t(climatetexts::kNoValue));
    }
}

// Each run reads the unit's calibration before writing it: the unit may have changed since the last run.
void TSAUO::resetOnStart()
{
    forgetCalibration();
}

// The values shown belong to the unit they were read from in this run: none show until they are read, and
// nothing is written before.
void TSAUO::forgetCalibration()
{
    for (QLineEdit* input : calibrationInputs())
        input->clear();
    // This flag, not the empty text, is what holds back Button5Click; it stays set until apply
    // gets a complete calibration.
    calibrationUnread_ = true;
}

void TSAUO::UpdateCalibrationControls()
{
    // The loop switches the read and write buttons by the box alone, so the call after it must
    // stay last: it applies the unit's condition to them again.
    for (QWidget* w : calibrationControls())
        w->setEnabled(CheckBox2->isChecked());
    unitControlsChanged(); // the read and write buttons also need the unit
}

void TSAUO::CheckBox2Click()
{
    UpdateCalibrationControls();
}

void TSAUO::Button3Click()
{
    // The store replaces the whole word, including a command the thread has not taken yet. The
    // thread answers 3 with the request 21 05, whose answer fills the entries in apply.
    CommandCode = 3;
}

// The entries are checked here, in input order, and their bytes go with the command: an input edited
// afterwards changes nothing of this write.
void TSAUO::Button5Click()
{
    const ClimateVariant* variant = climateVariant(unitCode_);
    if (!variant || variant->Calibration.empty())
        return;
    // Tested before the entries are looked at: otherwise values typed without knowing the unit's
    // own could overwrite them.
    if (calibrationUnread_) {
        showWarning(t(climatetexts::kCalibrationNotRead));
        return;
    }
    std::array<std::string, 3> texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = calibrationInputs()[i]->text().toStdString();
    const ClimateCalibration::Entry entry = ClimateCalibration::check(*variant, texts);
    if (!entry.Bytes) {
        inputErrorBox(t(imformtexts::kErrorCaption),
                      t(entry.NotANumber ? climatetexts::kNotANumber : climatetexts::kRangeError));
        // No bytes means an entry was refused: nothing is sent and the focus goes to that input.
        // max turns a negative Refused into the first input, as the cast would make it a huge
        // index.
        calibrationInputs()[static_cast<size_t>(std::max(entry.Refused, 0))]->setFocus();
        return;
    }
    // Bytes 10, 20 and 30 make the word 0x1E140A04, with the command 4 lowest; the thread sends
    // them as 3B 05 0A 14 1E and then reads the calibration back.
    postCalibrationWrite((*entry.Bytes)[0], (*entry.Bytes)[1], (*entry.Bytes)[2]);
}

bool TSAUO::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const std::array<QLineEdit*, 3> inputs = calibrationInputs();
        const auto* field = std::ranges::find(inputs, watched);
        // Returning true keeps the key from the field. Keys of other widgets, and those the filter
        // lets through, go on to the frame.
        if (field != inputs.end() && DecimalFieldKeys::filter(*field, static_cast<QKeyEvent*>(event), beep))
            return true;
    }
    return UnitWindow::eventFilter(watched, event);
}

// ---- Trouble-code page ------------------------------------------------------------------------------

void TSAUO::Button1Click()
{
    // The thread takes 1 and 2 only on the trouble-code page and 3 and 4 only on the status page,
    // though all share this word.
    CommandCode = 1;
}

void TSAUO::Button2Click()
{
    CommandCode = 2;
}

// ---- Thread -------------------------------------------------------------------------------------------

// The unit's variant is the one the window was prepared for when the diagnosis started.
std::unique_ptr<UnitPollingThread> TSAUO::makeThread(UnitPollingThread::Setup base)
{
    base.Unit.Address = SAUO_Thread::Address;
    base.Unit.Code = unitCode_;
    base.Unit.PaceWithElm = true;
    base.Unit.NamingReads = ClimateNamingReads;
    base.Answer.Sources = {SAUO_Thread::Address};
    // The code is captured by value, so decoding does not read the window's member from another
    // thread and keeps to the code this run started with.
    base.Answer.Decoder = displayDecoder(this, [code = unitCode_](const AnswerPayload& payload) {
        return SAUOAnswerCheck::decode(payload, code);
    });
    return std::make_unique<SAUO_Thread>(std::move(base), *this);
}

// ---- Display ------------------------------------------------------------------------------------------

void TSAUO::apply(const ClimateDecoded& answer)
{
    // Each part of an answer is optional, and an absent part leaves its controls alone: an
    // actuator's state changes Label3 and perhaps ActuatorValue, but no grid.
    if (answer.Status) {
        for (const ClimateCell& c : answer.Status->Rows)
            StringGrid4->setCell(1, c.Index, t(c.Text));
        for (const ClimateCell& c : answer.Status->Readouts)
            if (c.Index >= 0 && c.Index < static_cast<int>(Parametr.size()))
                Parametr[static_cast<size_t>(c.Index)]->setText(t(c.Text));
    }
    if (answer.ActuatorState)
        Label3->setText(t(*answer.ActuatorState));
    // Present only for a whole answer from an actuator with identifier 0x10 or above; otherwise
    // the former start of the steps stays.
    if (answer.ActuatorValue)
        ActuatorValue = *answer.ActuatorValue;
    for (const ClimateCell& c : answer.Passport)
        StringGrid2->setCell(1, c.Index, t(c.Text));
    if (answer.Codes)
        showCodes(*answer.Codes);
    if (answer.Calibration) {
        for (size_t i = 0; i < answer.Calibration->size(); ++i)
            calibrationInputs()[i]->setText(t((*answer.Calibration)[i]));
        // Set after the texts are shown: a record cut short puts "---" in the entries, and the
        // flag then keeps Button5Click from writing.
        calibrationUnread_ = answer.Incomplete; // a calibration cut short is none read
    }
}

void TSAUO::showCodes(const std::vector<UnitCodeRow>& rows)
{
    // Each answer replaces the whole list: after five codes, an answer with two leaves two rows,
    // and an empty one sets the count to 0.
    StringGrid1->setRowCount(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        StringGrid1->setCell(0, static_cast<int>(r), t(rows[r].Code));
        StringGrid1->setCell(1, static_cast<int>(r), t(rows[r].Text));
    }
}
