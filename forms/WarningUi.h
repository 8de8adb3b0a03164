#pragma once

class QLabel;
class QWidget;

// Layout of the short-message window: one centred, word-wrapped bold label on white, 326 x 55.
struct WarningUi
{
    QLabel* Label1;

    void setupUi(QWidget* owner);
};
