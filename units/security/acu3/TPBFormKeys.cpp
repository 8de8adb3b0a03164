#include "units/security/acu3/TPBForm.h"

#include "frame/PhysicalKeys.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using physicalkeys::isD;
using physicalkeys::isS;

// Space, D and S act on the status page with the lock controls open.
bool TPBForm::keyAllowed() const
{
    return ui.PageControl->currentIndex() == 0 && CheckBox1->isChecked();
}

bool TPBForm::unitKey(QKeyEvent* event, Qt::KeyboardModifiers mods)
{
    if (mods != Qt::NoModifier)
        return false;
    const int key = event->key();
    if (key == Qt::Key_F5) {
        CheckBox1->setChecked(!CheckBox1->isChecked());
        return true;
    }
    if (!keyAllowed() || (key != Qt::Key_Space && !isD(key) && !isS(key)))
        return false;
    if (key == Qt::Key_Space) {
        markRow(!lockRowMarked());
        return true;
    }
    // A held key repeats: the command goes once, the button stays pressed until the key comes up.
    if (event->isAutoRepeat())
        return true;
    const bool lockRow = lockRowMarked();
    QPushButton* button = isD(key) ? (lockRow ? Button3 : Button5) : (lockRow ? Button4 : Button6);
    if (!keyClicks(button)) // a key does what its button does, and nothing while the button is off
        return true;
    button->setDown(true);
    if (button == Button3)
        Button3Click();
    else if (button == Button4)
        Button4Click();
    else if (button == Button5)
        Button5Click();
    else
        Button6Click();
    // The question asked before a lock or a switch-off took the key's release.
    if (button == Button3 || button == Button6)
        button->setDown(false);
    return true;
}

void TPBForm::FormKeyUp(int key)
{
    if (!keyAllowed() || (!isD(key) && !isS(key)))
        return;
    const bool lockRow = lockRowMarked();
    QPushButton* button = isD(key) ? (lockRow ? Button3 : Button5) : (lockRow ? Button4 : Button6);
    button->setDown(false);
    (lockRow ? StaticText4 : StaticText3)->setFocus();
}

bool TPBForm::handleKeyRelease(QKeyEvent* key)
{
    if (!key->isAutoRepeat())
        FormKeyUp(key->key());
    return false;
}
