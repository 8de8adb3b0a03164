#include "forms/FormParts.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QPalette>

namespace formparts {

void fixedGreyDialog(QDialog* owner, const char* name, const char* caption, int w, int h)
{
    owner->setObjectName(QString::fromLatin1(name));
    owner->setWindowTitle(QString::fromUtf8(caption));
    owner->setFixedSize(w, h);
    owner->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    owner->setFont(font);
    QPalette pal = owner->palette();
    pal.setColor(QPalette::Window, QColor(208, 208, 208));
    owner->setPalette(pal);
    owner->setAutoFillBackground(true);
}

} // namespace formparts
