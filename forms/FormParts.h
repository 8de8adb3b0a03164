#pragma once

#include "widgets/ReadOnlyLook.h"

#include <QString>
#include <QWidget>

class QAction;
class QColor;
class QDialog;
class QMenu;
class QToolButton;

// Building blocks shared by the hand-written layouts.
namespace formparts {

// A child control with its design name and geometry.
template <class W> W* make(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// A control or action with its design name.
template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A field that only shows what the program put there: read-only, and looking so on every window.
template <class Field> Field* readOnly(Field* field)
{
    field->setReadOnly(true);
    ReadOnlyLook::keep(field);
    return field;
}

// Places a control at a fixed size. A read-out's text changes with every refresh, and a label of free size
// asks its parent to lay out anew at each change, though no layout places it.
void setFixedGeometry(QWidget* w, const QRect& r);

// A flat text-only tool-bar button.
QToolButton* toolButton(QWidget* parent, const char* name, const char* caption);
// A menu item with its design name.
QAction* action(QMenu* menu, const char* name, const char* caption);

// An editor dialog of fixed design size: caption, Arial 11 px, grey background.
void fixedGreyDialog(QDialog* owner, const char* name, const char* caption, int w, int h);
// The same on a background of its own.
void fixedDialog(QDialog* owner, const char* name, const char* caption, int w, int h,
                 const QColor& background);

} // namespace formparts
