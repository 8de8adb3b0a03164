#include "frame/FrameTexts.h"
#include "platform/QtText.h"
#include "units/body/climate/ClimateTexts.h"
#include "units/body/climate/TSAUO.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace {

using namespace climatetexts;

// The captions of Button4, Button13, Button6 and Button7 for a layout; a button without a caption is
// hidden, and so are the first two where OnOffShown is false (their captions stay). The value buttons
// show only for value entry.
struct ButtonLayout
{
    ClimateLayout Layout;
    std::array<const char*, 4> Captions;
    bool OnOffShown;
    bool ValueButtons;
};

constexpr std::array<ButtonLayout, 5> kLayouts = {{
    {ClimateLayout::OnOff, {kSwitchOff, kSwitchOn, nullptr, nullptr}, true, false},
    {ClimateLayout::AirMix, {kStop, kAirMixUp, kAirMixDown, nullptr}, true, false},
    {ClimateLayout::Distribution, {kStop, kDistributionUp, kDistributionDown, nullptr}, true, false},
    {ClimateLayout::ValueEntry, {kSwitchOff, kSwitchOn, nullptr, nullptr}, false, true},
    {ClimateLayout::FanMode, {kFanOff, kFanAuto, "1", "2"}, true, false},
}};

} // namespace

void TSAUO::connectActuatorButtons()
{
    connect(CheckBox1, &QCheckBox::toggled, this, &TSAUO::CheckBox1Click);
    connect(ComboBox6, &QComboBox::currentIndexChanged, this, &TSAUO::ComboBox6Change);
    connect(Button4, &QPushButton::clicked, this, &TSAUO::Button4Click);
    connect(Button13, &QPushButton::clicked, this, &TSAUO::Button13Click);
    connect(Button6, &QPushButton::clicked, this, &TSAUO::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TSAUO::Button7Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TSAUO::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TSAUO::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TSAUO::BitBtn3Click);
    addUnitControls({Button4, Button13, Button6, Button7, BitBtn1, BitBtn2, BitBtn3},
                    [this] { return CheckBox1->isChecked(); });
}

void TSAUO::layOut(ClimateLayout layout)
{
    const auto* row = std::ranges::find(kLayouts, layout, &ButtonLayout::Layout);
    const std::array<QPushButton*, 4> buttons = {Button4, Button13, Button6, Button7};
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (row->Captions[i])
            buttons[i]->setText(t(row->Captions[i]));
        buttons[i]->setVisible(row->Captions[i] && (i >= 2 || row->OnOffShown));
    }
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        b->setVisible(row->ValueButtons);
}

void TSAUO::AdaptToVariant()
{
    const ClimateVariant* variant = climateVariant(unitCode_);
    const int item = ComboBox6->currentIndex();
    if (!variant || item < 0 || item >= static_cast<int>(variant->Actuators.size()))
        return;
    layOut(variant->Actuators[static_cast<size_t>(item)].Layout);
    SelectedActuator = ActuatorIds[static_cast<size_t>(item)];
}

void TSAUO::UpdateActuatorControls()
{
    const bool open = CheckBox1->isChecked();
    for (QWidget* w : actuatorControls())
        w->setEnabled(open);
    unitControlsChanged(); // the actuator's buttons also need the unit
    ActuatorControlOn = open ? 1 : 0;
}

// Locking the group hands the actuator back to the unit; unlocking cancels a hand-back not yet sent.
void TSAUO::CheckBox1Click()
{
    PreviousActuator = SelectedActuator;
    if (CheckBox1->isChecked())
        ActuatorReleasePending = 0;
    else
        postRelease(PreviousActuator);
    UpdateActuatorControls();
}

void TSAUO::ComboBox6Change()
{
    PreviousActuator = SelectedActuator;
    postRelease(PreviousActuator);
    AdaptToVariant();
}

void TSAUO::Button4Click()
{
    postAction(1, SelectedActuator);
}

void TSAUO::Button13Click()
{
    postAction(2, SelectedActuator);
}

void TSAUO::Button6Click()
{
    postAction(3, SelectedActuator);
}

void TSAUO::Button7Click()
{
    postAction(4, SelectedActuator);
}

void TSAUO::BitBtn1Click()
{
    step(+1);
}

void TSAUO::BitBtn2Click()
{
    step(-1);
}

// A step goes from the value the unit last reported (or the one last sent) and stops at the ends of the
// byte the unit takes: at 0 or 255 the button sends nothing further.
void TSAUO::step(int delta)
{
    const int target = std::clamp(ActuatorValue + delta, 0, 255);
    if (target == ActuatorValue)
        return;
    ActuatorValue = target;
    postAction(5, SelectedActuator, static_cast<uint8_t>(target));
}

void TSAUO::BitBtn3Click()
{
    showValueEntry();
}

bool TSAUO::climateWindowVisible() const
{
    return isVisible();
}

uint8_t TSAUO::selectedActuator() const
{
    return SelectedActuator;
}

// The value-entry dialog's value, refused when the link was lost while the dialog was open.
void TSAUO::sendActuatorValue(int value)
{
    if (!confirmedInTime(frametexts::kRequestNotSent))
        return;
    ActuatorValue = std::clamp(value, 0, 255);
    postAction(5, SelectedActuator, static_cast<uint8_t>(ActuatorValue));
    ActuatorControlOn = 1;
}
