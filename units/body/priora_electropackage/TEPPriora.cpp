/*
 * Connects the controls of the electropackage window with its polling thread. Clicks and hot spot
 * presses only store a number in atomic command words, which the thread takes when it reaches the
 * matching page. Decoded answers come back through apply, which keeps their texts in ValueText and
 * redraws from there. The write button depends on configurationShown_: loadEditor sets it, while a
 * write or a forgotten read-out clears it.
 */
#include "units/body/priora_electropackage/TEPPriora.h"

#include "frame/FrameTexts.h"
#include "frame/UnitDisplayDecoder.h"
#include "platform/QtText.h"
#include "units/body/priora_electropackage/EPPrioraPicture.h"
#include "units/body/priora_electropackage/EPPrioraTexts.h"
#include "units/body/priora_electropackage/EPPrioraThread.h"
#include "widgets/HotSpot.h"
#include "widgets/PictureOverlay.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

TEPPriora* EPPriora = nullptr;

namespace {

// Counted from 0: the window opens on the page with the picture and the configuration editor, not
// on the leftmost one.
constexpr int kFirstPage = 1;

} // namespace

TEPPriora::TEPPriora(QWidget* parent)
    : UnitWindow(Frame{"EPPriora", pages(epprioratexts::kPages), /*HasProgressBar=*/false, "epp"}, parent)
{
    setWindowTitle(t(epprioratexts::kCaption));
    // Has to run before connectButtons and listReadOuts, which use the widgets it sets up.
    EPPrioraFormUi::setupUi(ui.Page);
    registerCommands(
        {&CommandCode, &WriteRequest, &ActuatorPressed, &ActuatorReleased, &SwitchOnCode, &SwitchOffCode});
    // The write has a failure text of its own; clearing, reset, lifter start and switch-on share
    // the general one. ActuatorReleased and SwitchOffCode are registered above but not tracked.
    trackRequest(WriteRequest, epprioratexts::kWriteFailed);
    for (std::atomic<int32_t>* request : {&CommandCode, &ActuatorPressed, &SwitchOnCode})
        trackRequest(*request, frametexts::kRequestNotSent);
    connectButtons();
    listReadOuts();
    ui.PageControl->setCurrentIndex(kFirstPage);
}

// The thread reads the command members, which go before the frame's destructor runs.
TEPPriora::~TEPPriora()
{
    stopAndJoinThread();
}

void TEPPriora::connectButtons()
{
    connect(Button1, &QPushButton::clicked, this, &TEPPriora::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TEPPriora::Button2Click);
    connect(Button13, &QPushButton::clicked, this, &TEPPriora::Button13Click);
    connect(Button14, &QPushButton::clicked, this, &TEPPriora::Button14Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TEPPriora::BitBtn1Click);
    addUnitControls({Button1, Button2, Button13, Button14});
    // Nothing is written before the unit's own configuration has been read into the editor.
    addUnitControls({BitBtn1}, [this] { return configurationShown_; });
    for (size_t i = 0; i < Mdv.size(); ++i) {
        // Numbered from 1 because 0 in a command word means that nothing was asked. The thread
        // turns lifter n into bit n - 1, so hot spot 3 starts with mask 04.
        const int lifter = static_cast<int>(i + 1);
        connect(Mdv[i], &HotSpot::pressed, this, [this, lifter] { mdvMouseDown(lifter); });
        connect(Mdv[i], &HotSpot::released, this, [this, lifter] { mdvMouseUp(lifter); });
    }
    addUnitControls(std::vector<QWidget*>(Mdv.begin(), Mdv.end()));
}

void TEPPriora::resetOnShow()
{
    UnitFrameUi::writeRows(StringGrid4, epprioratexts::kStringGrid4Rows, epprioratexts::kNoValue);
    UnitFrameUi::writeRows(StringGrid5, epprioratexts::kStringGrid5Rows, epprioratexts::kNoValue);
    UnitFrameUi::writeRows(StringGrid2, epprioratexts::kStringGrid2Rows, epprioratexts::kNoValue);
    UnitFrameUi::writeRows(StringGrid3, epprioratexts::kStringGrid3Rows, epprioratexts::kNoValue);
    UnitFrameUi::writeRows(StringGrid6, epprioratexts::kStringGrid6Rows, epprioratexts::kNoValue);
}

// The configuration is read into the editor once a run, and again from a unit found anew. The editor takes
// it on this thread from the status shown next, so it is asked for here, in order with the answers: none
// shown before the read-outs were put back loads it.
void TEPPriora::listReadOuts()
{
    // Column 1 is the one SyncShowParameters fills, so a grid that gets its values there belongs
    // in this list too.
    for (StringGrid* values : {StringGrid4, StringGrid5, StringGrid2, StringGrid3, StringGrid6})
        readOuts().column(values, 1, epprioratexts::kNoValue);
    readOuts().labels(Parametr, epprioratexts::kNoValue);
    for (PictureOverlay* mark : Overlay)
        readOuts().mark(mark);
    for (QComboBox* value : ConfigValue)
        readOuts().choice(value);
    readOuts().also([this] {
        ValueText.fill({});
        ConfigReadPending = 1;
        configurationShown_ = false;
        // Has to follow the cleared flag: the condition given for BitBtn1 reads it, and the button
        // goes off with it.
        unitControlsChanged();
    });
}

std::unique_ptr<UnitPollingThread> TEPPriora::makeThread(UnitPollingThread::Setup base)
{
    base.Unit.Address = EPPrioraThread::Address;
    base.Unit.LostOnSilentPass = true;
    base.Unit.NamingReads = EPPrioraNamingReads;
    base.Pipelined = true;
    base.Answer.Sources = {EPPrioraThread::Address};
    // The lambda shares ownership of one EPPAnswerCheck, so copies of the decoder use the same
    // instance, and each new thread starts with a fresh one.
    base.Answer.Decoder = displayDecoder(this, [check = std::make_shared<EPPAnswerCheck>()](
                                                   const AnswerPayload& p) { return check->decode(p); });
    // The thread keeps references to this window's command words and to ActivePage, so it must be
    // joined before they are destroyed.
    return std::make_unique<EPPrioraThread>(std::move(base), *this, ActivePage);
}

// ---- Commands -----------------------------------------------------------------------------------------

void TEPPriora::Button1Click()
{
    CommandCode = 1;
}

void TEPPriora::Button2Click()
{
    // Clearing and reset share one word: a reset asked for before the thread has taken a clearing
    // replaces it.
    CommandCode = 2;
}

// The output chosen now travels with the command.
void TEPPriora::Button13Click()
{
    // Item 0 becomes output 1. With nothing chosen the index is -1 and the word becomes 0, which
    // matches no output in the thread's loop.
    SwitchOffCode = ComboBox6->currentIndex() + 1;
}

void TEPPriora::Button14Click()
{
    // If both words wait for the same output, the thread handles switch-on first and switch-off
    // after it.
    SwitchOnCode = ComboBox6->currentIndex() + 1;
}

// The flags are taken from the editor now and travel with the command; the button comes back once the
// unit's configuration has been read again.
void TEPPriora::BitBtn1Click()
{
    // The thread tests the kWrite bit and then sends the low byte, so a configuration whose flags
    // are all 0 still counts as a request.
    WriteRequest = kWrite | EPPrioraConfiguration::flags(editorRows());
    configurationShown_ = false;
    unitControlsChanged();
}

void TEPPriora::mdvMouseDown(int lifter)
{
    ActuatorPressed = lifter;
}

// A press the thread has not taken yet keeps its release with it.
void TEPPriora::mdvMouseUp(int lifter)
{
    int32_t waiting = lifter;
    // Succeeds only while the word still holds this very press. For lifter 3 it turns 3 into 3
    // with kReleased added, and the thread sends start and stop in one pass. If the press was
    // already taken or replaced, the word stays as it is and ActuatorReleased alone brings the
    // stop.
    ActuatorPressed.compare_exchange_strong(waiting, lifter | kReleased);
    ActuatorReleased = 1;
}

EPPrioraConfiguration::Rows TEPPriora::editorRows() const
{
    EPPrioraConfiguration::Rows rows;
    for (size_t r = 0; r < rows.size(); ++r) {
        const QComboBox* value = ConfigValue[r];
        // Index -1 is what loadEditor leaves when the unit's text is not among the box's items.
        rows[r] = value->currentIndex() < 0 ? epprioratexts::kNoValue : value->currentText().toStdString();
    }
    return rows;
}

// ---- Display ------------------------------------------------------------------------------------------

void TEPPriora::apply(const EPPrioraDecoded& answer)
{
    // Only the slots named by this answer change; the others keep their last texts. This must come
    // before the display below, which reads ValueText and not the answer.
    for (const auto& [slot, text] : answer.Slots)
        ValueText[static_cast<size_t>(slot)] = text;
    if (answer.ShowParameters)
        SyncShowParameters(answer.Status);
    // Without code rows the grid keeps what it shows.
    if (answer.Codes)
        showCodeRows(StringGrid1, *answer.Codes);
}

void TEPPriora::SyncShowParameters(bool statusAnswer)
{
    // A row marked EPPrioraNoSlot has no text of its own here, and its cell is left untouched.
    const auto show = [this](StringGrid* grid, const auto& rowSlots) {
        for (size_t r = 0; r < rowSlots.size(); ++r)
            if (rowSlots[r] != EPPrioraNoSlot)
                grid->setCell(1, static_cast<int>(r), t(ValueText[static_cast<size_t>(rowSlots[r])]));
    };
    switch (ui.PageControl->currentIndex()) {
    case 0:
        show(StringGrid4, EPPrioraStringGrid4Slots);
        show(StringGrid5, EPPrioraStringGrid5Slots);
        for (size_t i = 0; i < Parametr.size(); ++i)
            Parametr[i]->setText(t(ValueText[static_cast<size_t>(EPPrioraParametrSlots[i])]));
        break;
    case 1:
        show(StringGrid2, EPPrioraStringGrid2Slots);
        show(StringGrid3, EPPrioraStringGrid3Slots);
        // The order of the two tests matters: another kind of answer must not use up the pending
        // read. The exchange takes the request once, so later status answers do not overwrite what
        // the user is choosing in the editor.
        if (statusAnswer && ConfigReadPending.exchange(0) == 1)
            loadEditor();
        showPicture();
        break;
    default:
        break;
    }
    // Outside the switch because the identification is requested at the start, whichever page is
    // shown then.
    show(StringGrid6, EPPrioraStringGrid6Slots);
}

void TEPPriora::showWriteFailure(const QString& failure)
{
    UnitWindow::showWriteFailure(failure);
    // Loading also sets configurationShown_, so the write button can return without waiting for
    // another status. If ValueText holds no reported configuration, the editor is left alone.
    if (!failure.isEmpty() && EPPrioraConfiguration::reported(ValueText))
        loadEditor();
}

void TEPPriora::loadEditor()
{
    const EPPrioraConfiguration::Rows rows = EPPrioraConfiguration::fromSlots(ValueText);
    // A text that is not among the items gives -1 from findText, which clears the choice instead
    // of keeping an old one.
    for (size_t r = 0; r < rows.size(); ++r)
        ConfigValue[r]->setCurrentIndex(ConfigValue[r]->findText(t(rows[r])));
    configurationShown_ = true;
    unitControlsChanged();
}

void TEPPriora::showPicture()
{
    // Worked out from the stored slots, so they must be up to date first. Shown and Overlay are
    // matched by position.
    const EPPrioraPicture picture = EPPrioraPicture::from(ValueText);
    for (size_t i = 0; i < Overlay.size(); ++i)
        Overlay[i]->setVisible(picture.Shown[i]);
}
