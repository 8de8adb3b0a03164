#include "units/body/priora_electropackage/TEPPriora.h"

#include "frame/PhysicalKeys.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

namespace {
constexpr int kKeyPage = 1;
} // namespace

// S and D press the switch-off and switch-on buttons while page 1 is shown; elsewhere the frame discards
// them like any other plain key.
QPushButton* TEPPriora::keyButton(int key) const
{
    if (ui.PageControl->currentIndex() != kKeyPage)
        return nullptr;
    if (physicalkeys::isS(key))
        return Button13;
    if (physicalkeys::isD(key))
        return Button14;
    return nullptr;
}

bool TEPPriora::unitKey(QKeyEvent* event, Qt::KeyboardModifiers mods)
{
    QPushButton* button = mods == Qt::NoModifier ? keyButton(event->key()) : nullptr;
    if (!button)
        return false;
    // A held key repeats: the command goes once, the button stays down until the key comes up. A key does
    // what its button does, and nothing while the button is off.
    if (event->isAutoRepeat() || !keyClicks(button))
        return true;
    button->setDown(true);
    if (button == Button13)
        Button13Click();
    else
        Button14Click();
    return true;
}

bool TEPPriora::handleKeyRelease(QKeyEvent* key)
{
    QPushButton* button = key->isAutoRepeat() ? nullptr : keyButton(key->key());
    if (button) {
        button->setDown(false);
        ComboBox6->setFocus();
    }
    return false;
}
