/*
 * Runs the window side of the electropackage diagnosis. A click only stores a number in a command
 * member; the polling thread takes it on its own page and sends the request. Answers come back
 * decoded to apply, which keeps their texts in ValueText and redraws the active page from there.
 * The thread works on references into this window, so it has to be stopped before the window's
 * members go.
 */
#include "units/body/kalina_norma/TEPNormaForm.h"

#include "frame/FrameTexts.h"
#include "frame/UnitDisplayDecoder.h"
#include "platform/QtText.h"
#include "units/body/kalina_norma/EPNormaTexts.h"
#include "units/body/kalina_norma/EPNorma_Thread.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

TEPNormaForm* EPNormaForm = nullptr;

TEPNormaForm::TEPNormaForm(QWidget* parent)
    : UnitWindow(Frame{"EPNormaForm", pages(epnormatexts::kPages), /*HasProgressBar=*/false, "epnorma"},
                 parent)
{
    setWindowTitle(t(epnormatexts::kCaption));
    // Creates the controls, so it must come before connectButtons and listReadOuts, which use
    // their pointers.
    EPNormaFormUi::setupUi(ui.Page);
    registerCommands({&CommandCode, &SwitchOnCode, &SwitchOffCode});
    // A lost clear command is reported as a request not sent, a lost switch command as a failed
    // configuration write.
    trackRequest(CommandCode, frametexts::kRequestNotSent);
    trackRequest(SwitchOnCode, epnormatexts::kWriteFailed);
    trackRequest(SwitchOffCode, epnormatexts::kWriteFailed);
    connectButtons();
    listReadOuts();
}

// The thread reads the command members, which go before the frame's destructor runs.
TEPNormaForm::~TEPNormaForm()
{
    stopAndJoinThread();
}

void TEPNormaForm::connectButtons()
{
    connect(Button1, &QPushButton::clicked, this, &TEPNormaForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TEPNormaForm::Button2Click);
    connect(Button14, &QPushButton::clicked, this, &TEPNormaForm::Button14Click);
    connect(Button13, &QPushButton::clicked, this, &TEPNormaForm::Button13Click);
    addUnitControls({Button1, Button2, Button14, Button13});
}

void TEPNormaForm::resetOnShow()
{
    UnitFrameUi::writeRows(StringGrid4, epnormatexts::kStringGrid4Rows, epnormatexts::kNoValue);
    UnitFrameUi::writeRows(StringGrid5, epnormatexts::kStringGrid5Rows, epnormatexts::kNoValue);
    UnitFrameUi::writeRows(StringGrid2, epnormatexts::kStringGrid2Rows, epnormatexts::kNoValue);
    UnitFrameUi::writeRows(StringGrid3, epnormatexts::kStringGrid3Rows, epnormatexts::kNoValue);
    for (QLabel* value : Parametr)
        value->setText(t(epnormatexts::kNoValue));
}

void TEPNormaForm::listReadOuts()
{
    for (StringGrid* values : {StringGrid4, StringGrid5, StringGrid2, StringGrid3})
        readOuts().column(values, 1, epnormatexts::kNoValue);
    readOuts().labels(Parametr, epnormatexts::kNoValue);
    // The stored texts are cleared with the cells; otherwise the next answer would redraw the page
    // with values from before the reset.
    readOuts().also([this] { ValueText.fill({}); });
}

std::unique_ptr<UnitPollingThread> TEPNormaForm::makeThread(UnitPollingThread::Setup base)
{
    base.Unit.Address = EPNorma_Thread::Address;
    base.Unit.LostOnSilentPass = true;
    base.Unit.NamingReads = EPNormaNamingReads;
    base.Pipelined = true;
    base.Answer.Sources = {EPNorma_Thread::Address};
    base.Answer.Decoder = displayDecoder(this, &EPNormaAnswerCheck::decode);
    // The window is passed as its EPNormaCommands base. The thread keeps references to it and to
    // ActivePage, not copies.
    return std::make_unique<EPNorma_Thread>(std::move(base), *this, ActivePage);
}

// ---- Buttons ------------------------------------------------------------------------------------------

void TEPNormaForm::Button1Click()
{
    // Taken only in the thread's error-page block, after that page's reads.
    CommandCode = 1;
}

void TEPNormaForm::Button2Click()
{
    // Both clear commands share one member, so a pass carries out at most one of them.
    CommandCode = 2;
}

// The item chosen now travels with the command.
void TEPNormaForm::Button14Click()
{
    // Zero means no command, hence the added one. The second item has index 1 and gives 2, which
    // the thread sends as 3B 36 0F.
    SwitchOnCode = ComboBox6->currentIndex() + 1;
}

void TEPNormaForm::Button13Click()
{
    // The same numbering with the other value: the second item goes out as 3B 36 F0.
    SwitchOffCode = ComboBox6->currentIndex() + 1;
}

// ---- Display ------------------------------------------------------------------------------------------

void TEPNormaForm::apply(const EPNormaDecoded& answer)
{
    // Texts are stored whichever page is open, so an answer arriving after a page change is not
    // lost.
    for (const auto& [entry, text] : answer.Entries)
        ValueText[static_cast<size_t>(entry)] = text;
    if (answer.ShowParameters)
        SyncShowParameters();
    // Without a value the grid keeps its rows.
    if (answer.Codes)
        showCodes(*answer.Codes);
}

void TEPNormaForm::SyncShowParameters()
{
    // Row r shows the entry listed at position r: row 0 of StringGrid4 shows ValueText[41]. An
    // entry not decoded since the last reset shows as empty text.
    const auto show = [this](StringGrid* grid, const auto& entries) {
        for (size_t r = 0; r < entries.size(); ++r)
            grid->setCell(1, static_cast<int>(r), t(ValueText[static_cast<size_t>(entries[r])]));
    };
    // Only the open page is redrawn; the other one catches up with the first read answer applied
    // after it is opened.
    switch (ui.PageControl->currentIndex()) {
    case 0:
        show(StringGrid4, EPNormaStringGrid4Entries);
        show(StringGrid2, EPNormaStringGrid2Entries);
        show(StringGrid5, EPNormaStringGrid5Entries);
        for (size_t i = 0; i < Parametr.size(); ++i)
            Parametr[i]->setText(t(ValueText[static_cast<size_t>(EPNormaParametrEntries[i])]));
        break;
    case 1:
        show(StringGrid3, EPNormaStringGrid3Entries);
        break;
    default:
        break;
    }
}

void TEPNormaForm::showCodes(const std::vector<UnitCodeRow>& rows)
{
    showCodeRows(StringGrid1, rows);
}
