#include "frame/UnitWindow.h"

#include "frame/PhysicalKeys.h"
#include "link/MainHub.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

// The digit or the X11 key code: Shift gives another character on the same key.
int UnitWindow::keyDigit(const QKeyEvent* event)
{
    const int key = event->key();
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    const quint32 code = event->nativeScanCode();
    return code >= 10 && code <= 18 ? static_cast<int>(code) - 9 : 0;
}

bool UnitWindow::unitKey(QKeyEvent*, Qt::KeyboardModifiers)
{
    return false;
}

// True: the key is consumed (acted on or discarded).
bool UnitWindow::handleKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (unitKey(event, mods))
        return true;
    if (mods == Qt::AltModifier)
        return altKey(event->key());
    if (mods == Qt::ControlModifier)
        return ctrlKey(event);
    if (mods == Qt::NoModifier)
        return passesOn(event->key()) ? false : plainKey(event->key());
    return true;
}

bool UnitWindow::altKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        scrollActivePage(key);
        return true;
    // Both are taken here: no control of the window does anything with them, and a key let through
    // would pass this filter again for every parent of the focused control on its way up.
    case Qt::Key_S:
    case physicalkeys::kCyrillicYeru:
        SpeedButton3Click();
        return true;
    case Qt::Key_F4:
        // The window manager's close then arrives as a close event, which keeps the window while running.
        SpeedButton2Click();
        return true;
    default:
        return true;
    }
}

bool UnitWindow::ctrlKey(const QKeyEvent* event)
{
    const int d = keyDigit(event);
    if (pageCount() > 1 && d >= 1 && d <= pageCount())
        ui.PageControl->setCurrentIndex(d - 1);
    return true;
}

bool UnitWindow::plainKey(int key)
{
    if (key == Qt::Key_F1) {
        SpeedButton1Click();
    } else if (key == Qt::Key_Escape) {
        if (Hub().Idle != 0)
            close();
        else
            SpeedButton2Click();
    }
    return true;
}

void UnitWindow::scrollActivePage(int key)
{
    const int page = ui.PageControl->currentIndex();
    if (page < 0 || page >= static_cast<int>(ui.ScrollBox.size()))
        return;
    QScrollArea* box = ui.ScrollBox[static_cast<size_t>(page)];
    const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
    QScrollBar* bar = horizontal ? box->horizontalScrollBar() : box->verticalScrollBar();
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    bar->triggerAction(back ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}
