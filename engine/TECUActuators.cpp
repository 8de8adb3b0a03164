#include "answer/DecodeTexts.h"
#include "engine/ActuatorRequests.h"
#include "engine/TECU.h"
#include "frame/EngineActuatorHost.h"
#include "frame/FrameTexts.h"
#include "frame/TIMForm.h"
#include "link/MainHub.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

// The value-entry dialog's view of the engine window held in ECU.
class EngineEntryHost final : public EngineActuatorHost
{
  public:
    bool engineWindowVisible() const override { return ECU && ECU->isVisible(); }
    int actuatorPage() const override { return ECU->ui.PageControl2->currentIndex(); }
    uint8_t selectedActuator(int page) const override
    {
        return page == 0 ? ECU->Model.SelectedActuator.load() : ECU->Model.SelectedActuatorG.load();
    }
    void storeActuatorValue(int page, int value) override { ECU->storeActuatorValue(page, value); }
};

// Command 6 writes the launch characteristic; the others reset.
const char* commandNotDone(int code)
{
    return code == 6 ? decodetexts::kCommandFailed : frametexts::kRequestNotSent;
}

} // namespace

void TECU::registerEntryHost()
{
    static EngineEntryHost host;
    EngineActuatorHost::setCurrent(&host);
}

void TECU::trackRequests()
{
    PendingRequests::KindTexts commands;
    for (int code = 1; code <= 6; ++code)
        commands.emplace_back(code, commandNotDone(code));
    trackRequest(Commands.CommandCode, std::move(commands));
    trackRequest({[this] { return Commands.ActuatorAction.peek().Action != 0; },
                  [this] {
                      return Commands.ActuatorAction.take().Action != 0 ? frametexts::kRequestNotSent
                                                                        : nullptr;
                  }});
}

// A command asked as the link was lost, before the window heard of it, is refused at once.
void TECU::setCommand(int code)
{
    if (confirmedInTime(commandNotDone(code)))
        Commands.CommandCode = code;
}

// Actuator buttons of the list and graph pages. They only leave the wish in the window's actuator fields;
// the polling thread's actuator step sends it on its next page section.

void TECU::connectActuatorControls()
{
    const std::pair<QPushButton*, void (TECU::*)()> buttons[] = {
        {ui.Button1, &TECU::Button1Click},   {ui.Button11, &TECU::Button11Click},
        {ui.BitBtn1, &TECU::BitBtn1Click},   {ui.BitBtn2, &TECU::BitBtn2Click},
        {ui.BitBtn3, &TECU::BitBtn3Click},   {ui.BitBtn7, &TECU::BitBtn7Click},
        {ui.Button14, &TECU::Button14Click}, {ui.Button13, &TECU::Button13Click},
        {ui.BitBtn6, &TECU::BitBtn6Click},   {ui.BitBtn5, &TECU::BitBtn5Click},
        {ui.BitBtn4, &TECU::BitBtn4Click},   {ui.BitBtn8, &TECU::BitBtn8Click},
    };
    for (const auto& [button, handler] : buttons) {
        connect(button, &QPushButton::clicked, this, handler);
        addUnitControls({button});
    }
}

// The action goes with the actuator chosen on its page at the click, and with its value.
void TECU::armActuatorAction(int page, int action, int value)
{
    const uint8_t id = page == 0 ? Model.SelectedActuator.load() : Model.SelectedActuatorG.load();
    Commands.ActuatorAction.set(action, id, value);
    Commands.PreviousActuator = page == 0 ? id : 0;
    Commands.PreviousActuatorG = page == 0 ? 0 : id;
    Commands.ActuatorDriven = 1;
    Commands.ActuatorRequest = 1;
}

// A switch-on or a value drives the actuator: asked as the link was lost, before the window heard of it, it
// is refused at once (confirmedInTime). A switch-off never is.
void TECU::switchActuatorOn(int page)
{
    if (confirmedInTime(frametexts::kRequestNotSent))
        armActuatorAction(page, ActuatorRequests::ActionOn, 0);
}

// Steps stop where the set-value request of the actuator stops.
void TECU::stepActuatorValue(int page, int delta)
{
    if (!confirmedInTime(frametexts::kRequestNotSent))
        return;
    const uint8_t id = page == 0 ? Model.SelectedActuator.load() : Model.SelectedActuatorG.load();
    const int unit = Hub().UnitType;
    const int value = Model.with([&](EngineData& d) {
        int& v = page == 0 ? d.ActuatorValue : d.ActuatorValueG;
        v = ActuatorRequests::stepValue(unit, id, v, delta);
        return v;
    });
    armActuatorAction(page, ActuatorRequests::ActionSetValue, value);
}

// The value-entry dialog's value, refused when the link was lost while the dialog was open.
void TECU::storeActuatorValue(int page, int value)
{
    if (!confirmedInTime(frametexts::kRequestNotSent))
        return;
    Model.with([&](EngineData& d) { (page == 0 ? d.ActuatorValue : d.ActuatorValueG) = value; });
    armActuatorAction(page, ActuatorRequests::ActionSetValue, value);
}

void TECU::askActuatorState()
{
    Commands.ActuatorStateQuery = 1;
    if (Commands.ActuatorDriven == 1)
        Commands.ActuatorReleasePending = 1;
    Commands.ActuatorRequest = 1;
}

void TECU::showValueEntry()
{
    TIMForm::instance()->showFor(this);
}

void TECU::Button1Click()
{
    switchActuatorOn(0);
}

void TECU::Button11Click()
{
    armActuatorAction(0, ActuatorRequests::ActionOff, 0);
}

void TECU::BitBtn1Click()
{
    stepActuatorValue(0, +1);
}

void TECU::BitBtn2Click()
{
    stepActuatorValue(0, -1);
}

void TECU::BitBtn3Click()
{
    showValueEntry();
}

void TECU::BitBtn7Click()
{
    askActuatorState();
}

void TECU::Button14Click()
{
    switchActuatorOn(1);
}

void TECU::Button13Click()
{
    armActuatorAction(1, ActuatorRequests::ActionOff, 0);
}

void TECU::BitBtn6Click()
{
    stepActuatorValue(1, +1);
}

void TECU::BitBtn5Click()
{
    stepActuatorValue(1, -1);
}

void TECU::BitBtn4Click()
{
    showValueEntry();
}

void TECU::BitBtn8Click()
{
    askActuatorState();
}
