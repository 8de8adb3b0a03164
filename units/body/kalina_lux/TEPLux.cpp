#include "units/body/kalina_lux/TEPLux.h"

#include "forms/UnitFormParts.h"
#include "frame/FrameTexts.h"
#include "frame/UnitDisplayDecoder.h"
#include "link/TCOMPortFunc.h"
#include "platform/QtText.h"
#include "units/body/kalina_lux/EPLuxConfiguration.h"
#include "units/body/kalina_lux/EPLuxDecodeTexts.h"
#include "units/body/kalina_lux/EPLuxTexts.h"
#include "units/body/kalina_lux/EPLux_Thread.h"
#include "widgets/DoorModulePicture.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

TEPLux* EPLux = nullptr;

namespace {

enum DoorOption { OptionSet = 1, OptionCleared = 2, OptionRead = 3 };

} // namespace

TEPLux::TEPLux(QWidget* parent)
    : UnitWindow(Frame{"EPLux", pages(epluxtexts::kPages), /*HasProgressBar=*/false, "eplux"}, parent)
{
    setWindowTitle(t(epluxtexts::kCaption));
    EPLuxFormUi::setupUi(ui.Page);
    registerCommands({&CommandCode, &WriteRequest, &DoorOptionCode, &ActuatorAction});
    trackRequest(WriteRequest, epluxdecodetexts::kWriteFailed);
    for (std::atomic<int32_t>* request : {&CommandCode, &ActuatorAction})
        trackRequest(*request, frametexts::kRequestNotSent);
    // The window asks for the option's read itself: only a set or clear is the user's.
    trackRequest(DoorOptionCode,
                 {{OptionSet, frametexts::kRequestNotSent}, {OptionCleared, frametexts::kRequestNotSent}});
    connectControls();
    listReadOuts();
}

// The threads read the command members, which go before the frame's destructor runs.
TEPLux::~TEPLux()
{
    stopAndJoinThread();
}

void TEPLux::connectControls()
{
    for (size_t i = 0; i < Button.size(); ++i)
        connect(Button[i], &QPushButton::clicked, this, [this, i] { ButtonClick(static_cast<int>(i) + 1); });
    connect(Button13, &QPushButton::clicked, this, &TEPLux::Button13Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TEPLux::BitBtn1Click);
    addUnitControls(std::vector<QWidget*>(Button.begin(), Button.end()));
    addUnitControls({Button13});
    addUnitControls({BitBtn1}, [this] { return !writeSent_; });
    Panel1->onLockClicked = [this] { mdv1Click(); };
    addUnitControls({Panel1->lockArea()});
}

void TEPLux::resetOnShow()
{
    UnitFrameUi::writeRows(StringGrid4, epluxtexts::kStringGrid4Rows, unitparts::kNoValue);
    UnitFrameUi::writeRows(StringGrid5, epluxtexts::kStringGrid5Rows, unitparts::kNoValue);
    UnitFrameUi::writeRows(StringGrid2, epluxtexts::kStringGrid2Rows, unitparts::kNoValue);
    UnitFrameUi::writeRows(StringGrid3, epluxtexts::kStringGrid3Rows, unitparts::kNoValue);
}

// The door-module option and the configuration are read once a run, and again from a unit found anew.
void TEPLux::listReadOuts()
{
    for (StringGrid* values : {StringGrid4, StringGrid5, StringGrid2, StringGrid3, ValueListEditor1})
        readOuts().column(values, 1, unitparts::kNoValue);
    readOuts().labels(Parametr, unitparts::kNoValue);
    for (IndicatorImage* mark : Panel1->indicators())
        readOuts().mark(mark);
    readOuts().readOnce(DoorOptionCode, OptionRead);
    readOuts().readOnce(ConfigReadPending);
    readOuts().also([this] {
        ConfigBits.fill(0);
        configurationReported_ = false;
        writeSent_ = false;
        unitControlsChanged();
    });
}

// Only a diagnosis that really starts forgets the answer of the last one.
void TEPLux::resetOnStart()
{
    COMPortFunc.AnswerValid = 0;
}

std::unique_ptr<UnitPollingThread> TEPLux::makeThread(UnitPollingThread::Setup base)
{
    base.Unit.Address = EPLux_Thread::Address;
    base.Unit.ConnectFailedLine = nullptr;
    base.Unit.LostOnSilentPass = true;
    base.Unit.NamingReads = EPLuxNamingReads;
    base.Pipelined = true;
    base.Answer.Sources = {EPLux_Thread::Address, EPLux_Thread::Controller, EPLux_Thread::DoorModule};
    base.Answer.Decoder =
        displayDecoder(this, [this](const AnswerPayload& payload) { return decodeAnswer(payload); });
    return std::make_unique<EPLux_Thread>(std::move(base), *this, ActivePage);
}

// Runs on the answer thread. A status reporting the door-module option has it read again, unless a click
// asked for a write that is still to go out. The configuration of a status is shown only when one was
// asked for.
EPLuxDecoded TEPLux::decodeAnswer(const AnswerPayload& payload)
{
    EPLuxDecoded decoded = EPLuxAnswerCheck::decode(payload, ActivePage.load());
    if (decoded.DoorOptionSet) {
        int32_t none = 0;
        DoorOptionCode.compare_exchange_strong(none, OptionRead);
    }
    if (decoded.Configuration && ConfigReadPending.exchange(0) != 1)
        decoded.Configuration.reset();
    return decoded;
}

// ---- Controls -----------------------------------------------------------------------------------------

void TEPLux::ButtonClick(int n)
{
    CommandCode = n;
}

void TEPLux::Button13Click()
{
    const int item = ComboBox6->currentIndex();
    if (item >= 0)
        ActuatorAction = item + 1;
}

// The lock shows the option as set: a click clears it; otherwise it sets it.
void TEPLux::mdv1Click()
{
    const IndicatorImage* lock = Panel1->indicator(QStringLiteral("block"));
    DoorOptionCode = lock && lock->isVisibleTo(Panel1) ? OptionCleared : OptionSet;
}

// The rows are taken as the list shows them now; the button comes back with the configuration read next.
void TEPLux::BitBtn1Click()
{
    std::array<std::string, 8> values;
    for (size_t r = 0; r < values.size(); ++r)
        values[r] = ValueListEditor1->cell(1, static_cast<int>(r)).toStdString();
    WriteRequest = EPLuxConfigurationWrite::capture(values).pack();
    writeSent_ = true;
    unitControlsChanged();
}

// ---- Display ------------------------------------------------------------------------------------------

StringGrid* TEPLux::grid(EPLuxGrid g) const
{
    switch (g) {
    case EPLuxGrid::StringGrid2:
        return StringGrid2;
    case EPLuxGrid::StringGrid3:
        return StringGrid3;
    case EPLuxGrid::StringGrid4:
        return StringGrid4;
    case EPLuxGrid::StringGrid5:
        return StringGrid5;
    case EPLuxGrid::StringGrid8:
        return StringGrid8;
    }
    return nullptr;
}

void TEPLux::apply(const EPLuxDecoded& answer)
{
    for (const EPLuxCell& c : answer.Cells)
        grid(c.Grid)->setCell(c.Col, c.Row, t(c.Text));
    for (const auto& [name, visible] : answer.Indicators)
        Panel1->setIndicator(QString::fromLatin1(name), visible);
    if (answer.Parametr1)
        Parametr[0]->setText(t(*answer.Parametr1));
    if (answer.Parametr2)
        Parametr[1]->setText(t(*answer.Parametr2));
    if (answer.ControllerCodes)
        showCodeRows(StringGrid1, *answer.ControllerCodes);
    if (answer.DoorModuleCodes)
        showCodeRows(StringGrid7, *answer.DoorModuleCodes);
    if (answer.Configuration) {
        for (size_t i = 0; i < ConfigBits.size(); ++i)
            ConfigBits[i] = (*answer.Configuration >> i) & 1u;
        configurationReported_ = true;
        ShowConfiguration();
        writeSent_ = false;
        unitControlsChanged();
    }
}

void TEPLux::ShowConfiguration()
{
    for (size_t r = 0; r < ConfigBits.size(); ++r)
        ValueListEditor1->setCell(1, static_cast<int>(r),
                                  t(EPLuxConfigurationWrite::text(r, ConfigBits[r] == 1)));
}

void TEPLux::showWriteFailure(const QString& failure)
{
    UnitWindow::showWriteFailure(failure);
    if (!failure.isEmpty() && configurationReported_)
        ShowConfiguration();
}

void TEPLux::ClearErrorGrid()
{
    for (StringGrid* g : {StringGrid1, StringGrid7, StringGrid8})
        emptyCodeGrid(g);
}
