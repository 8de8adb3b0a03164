#include "units/body/climate/TSAUO.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

// F5 locks or unlocks the actuator group, and goes on to the frame. Space on the status page, with the
// group unlocked, opens the actuator list; typed into a field it stays a character.
bool TSAUO::unitKey(QKeyEvent* event, Qt::KeyboardModifiers mods)
{
    if (mods != Qt::NoModifier)
        return false;
    if (event->key() == Qt::Key_F5) {
        CheckBox1->setChecked(!CheckBox1->isChecked());
        return false;
    }
    if (event->key() != Qt::Key_Space || ui.PageControl->currentIndex() != 0 || !CheckBox1->isChecked() ||
        qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        return false;
    ComboBox6->setFocus();
    ComboBox6->showPopup();
    return true;
}
