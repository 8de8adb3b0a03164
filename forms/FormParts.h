#pragma once

#include <QString>
#include <QWidget>

class QDialog;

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

// An editor dialog of fixed design size: caption, Arial 11 px, grey background.
void fixedGreyDialog(QDialog* owner, const char* name, const char* caption, int w, int h);

} // namespace formparts
