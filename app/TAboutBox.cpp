/*
 * Shows a fixed-size dialog, centred on its parent when there is one, with the program's name,
 * version and date on a painted background, and closes on its button.
 */
#include "app/TAboutBox.h"

#include "app/Version.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

TAboutBox::TAboutBox(QWidget* parent)
    : ZoomDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    ui_.setupUi(this);
    ui_.Label1->setText(QString("Программа диагностики\nавтомобилей российского производства\n%1 %2")
                            .arg(ProgramName, ProgramVersion));
    ui_.Label2->setText(QString("от %1").arg(ProgramDate));
    connect(ui_.Button1, &QPushButton::clicked, this, &TAboutBox::Button1Click);
    if (parent)
        move(parent->geometry().center() - rect().center());
}

void TAboutBox::Button1Click()
{
    close();
}

void TAboutBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient background(0, 0, width(), height());
    background.setColorAt(0.0, QColor(0xf4, 0xf6, 0xfa));
    background.setColorAt(1.0, QColor(0xb8, 0xc4, 0xd8));
    painter.fillRect(rect(), background);
    painter.setPen(QPen(QColor(0x80, 0x90, 0xb0), 1));
    // A 1-pixel pen draws one pixel past the rectangle's width and height, so -9 leaves the same
    // 8-pixel margin at the right as at the left; -58 keeps a strip free below the frame.
    painter.drawRect(rect().adjusted(8, 8, -9, -58));
}
