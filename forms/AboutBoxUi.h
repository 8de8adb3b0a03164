#pragma once

class QLabel;
class QPushButton;
class QWidget;

// Layout of the About box: heading, release date and "close", client 385 x 221.
struct AboutBoxUi
{
    QLabel* Label1;       // heading, three lines
    QLabel* Label2;       // release date
    QPushButton* Button1; // close

    void setupUi(QWidget* owner);
};
