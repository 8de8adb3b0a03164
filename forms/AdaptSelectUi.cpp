/*
 * Lays out a small grey dialog with two radio buttons for the adapter type and an OK button. The
 * owner is parent to the three controls; no choice is preset and no signal connected here.
 */
#include "forms/AdaptSelectUi.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

void AdaptSelectUi::setupUi(QDialog* owner)
{
    owner->setObjectName(QStringLiteral("AdaptSelect"));
    owner->setWindowTitle(QString::fromUtf8("Выбор типа адаптера"));
    owner->resize(413, 76);
    owner->setMinimumSize(owner->size()); // it may grow; smaller, it would hide its button
    // The palette is a copy, so nothing changes until it is set back.
    QPalette grey = owner->palette();
    grey.setColor(QPalette::Window, QColor(208, 208, 208));
    grey.setColor(QPalette::Button, QColor(208, 208, 208));
    owner->setPalette(grey);
    owner->setAutoFillBackground(true);

    // Sharing one parent makes the two radio buttons exclusive of each other.
    RadioButton1 = new QRadioButton(QString::fromUtf8("Адаптер K-Line"), owner);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(16, 12, 160, 20);
    RadioButton2 = new QRadioButton(QString::fromUtf8("Адаптер ELM327"), owner);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(16, 40, 160, 20);
    // Neither is selected until the dialog is shown.
    Button1 = new QPushButton(QString::fromUtf8("ОК"), owner);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(300, 24, 90, 26);
}
