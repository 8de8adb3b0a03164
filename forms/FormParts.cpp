/*
 * Helpers for building forms: they set up fixed-size dialogs with a common font and background,
 * place widgets at fixed rectangles, and create tool buttons and menu actions that carry an object
 * name. The objects they return belong to the parent or menu passed in.
 */
#include "forms/FormParts.h"

#include "platform/QtText.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QMenu>
#include <QPalette>
#include <QToolButton>

namespace formparts {

void fixedGreyDialog(QDialog* owner, const char* name, const char* caption, int w, int h)
{
    fixedDialog(owner, name, caption, w, h, QColor(208, 208, 208));
}

void fixedDialog(QDialog* owner, const char* name, const char* caption, int w, int h,
                 const QColor& background)
{
    owner->setObjectName(QString::fromLatin1(name));
    owner->setWindowTitle(QString::fromUtf8(caption));
    owner->setFixedSize(w, h);
    // Replaces all earlier flags and hides a dialog already shown, so call this before show().
    owner->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    owner->setFont(font);
    QPalette pal = owner->palette();
    pal.setColor(QPalette::Window, background);
    owner->setPalette(pal);
    owner->setAutoFillBackground(true);
}

void setFixedGeometry(QWidget* w, const QRect& r)
{
    // For widgets outside a layout; a layout would move them again.
    w->setFixedSize(r.size());
    w->move(r.topLeft());
}

QToolButton* toolButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = named(new QToolButton(parent), name);
    b->setText(t(caption));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

QAction* action(QMenu* menu, const char* name, const char* caption)
{
    return named(menu->addAction(t(caption)), name);
}

} // namespace formparts
