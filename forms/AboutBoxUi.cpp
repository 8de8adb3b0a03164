/*
 * Builds the fixed-size About box from two centred labels and a close button. All three are
 * children of the owner, which deletes them. The labels stay empty and the button unconnected
 * here.
 */
#include "forms/AboutBoxUi.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

void AboutBoxUi::setupUi(QWidget* owner)
{
    owner->setObjectName("AboutBox");
    owner->setFixedSize(385, 221);
    owner->setWindowTitle("О программе");

    Label1 = new QLabel(owner);
    Label1->setObjectName("Label1");
    // Centred across the box: 20 + 345 leaves 20 of the 385 on the right.
    Label1->setGeometry(20, 28, 345, 72);
    Label1->setAlignment(Qt::AlignCenter);
    QFont heading("Arial", 11);
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setStyleSheet("color: navy; background: transparent;");

    Label2 = new QLabel(owner);
    Label2->setObjectName("Label2");
    Label2->setGeometry(20, 108, 345, 20);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setStyleSheet("color: #202040; background: transparent;");

    Button1 = new QPushButton("Закрыть", owner);
    Button1->setObjectName("Button1");
    Button1->setGeometry(284, 184, 89, 27);
}
