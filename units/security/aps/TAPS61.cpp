/*
 * Sets up the APS-6.1 window, gives its polling thread the unit's address, sources and decoder,
 * and shows the decoded answers. Commands reach the thread through CommandCode, and answers come
 * back to apply.
 */
#include "units/security/aps/TAPS61.h"

#include "frame/UnitDisplayDecoder.h"
#include "units/security/aps/APS61_Thread.h"
#include "units/security/aps/Aps61Tables.h"
#include "units/security/aps/Aps61Texts.h"
#include "units/security/aps/ApsIdentification.h"
#include "units/security/aps/ApsTexts.h"
#include "widgets/StringGrid.h"

TAPS61* APS61 = nullptr;

TAPS61::TAPS61(QWidget* parent)
    : ApsWindow(Frame{"APS61", {apstexts::kPage}, /*HasProgressBar=*/false, "aps61"},
                APS61_Thread::ClearCodes, parent)
{
    setWindowTitle(QString::fromUtf8(aps61texts::kCaption));
    // Has to run before setControls, which takes the pointers it creates.
    Aps61FormUi::setupUi(ui.Page.at(0));
    setControls({StringGrid1, ComboBox1, Button3, Button1}, Aps61ParameterRows);
}

// The thread reads the command member, which goes before the frame's destructor runs.
TAPS61::~TAPS61()
{
    stopAndJoinThread();
}

std::unique_ptr<UnitPollingThread> TAPS61::makeThread(UnitPollingThread::Setup base)
{
    base.Unit.Address = APS61_Thread::Address;
    base.Unit.ConnectedLine = aps61texts::kLogConnected;
    base.Unit.LostOnSilentPass = true;
    base.Unit.NamingReads = ApsIdentification::NamingReads;
    base.Answer.Sources = {APS61_Thread::Sources.begin(), APS61_Thread::Sources.end()};
    base.Answer.Decoder = displayDecoder(this, &Aps61AnswerCheck::decode);
    // CommandCode belongs to the window, so the window has to outlive the thread; the destructor
    // joins it for that reason.
    return std::make_unique<APS61_Thread>(std::move(base), CommandCode);
}

void TAPS61::resetDisplay()
{
    emptyList(StringGrid2);
}

void TAPS61::apply(const Aps61Decoded& answer)
{
    showRows(answer.Rows);
    // An answer without an error list leaves the grid as it is, so identification answers do not
    // wipe errors shown earlier.
    if (answer.Errors)
        showList(StringGrid2, *answer.Errors);
}
