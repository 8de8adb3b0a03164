/*
 * Fixes the owner's size and look and lays one label inside it, in plain unscaled pixels.
 */
#include "forms/WarningUi.h"

#include <QLabel>
#include <QWidget>

void WarningUi::setupUi(QWidget* owner)
{
    owner->setObjectName("Warning");
    owner->setFixedSize(326, 55);
    owner->setAutoFillBackground(true);
    // The selector matches the object name set above and keeps the border off the label.
    owner->setStyleSheet("QWidget#Warning { background: white; border: 1px solid #808080; }");

    Label1 = new QLabel("Связь с ЭБУ превана!", owner);
    Label1->setObjectName("Label1");
    Label1->setGeometry(16, 8, 297, 41);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QFont font("MS Sans Serif", 8);
    font.setBold(true);
    Label1->setFont(font);
}
