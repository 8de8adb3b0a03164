#pragma once

class QDialog;
class QPushButton;
class QRadioButton;

// Layout of the adapter-type dialog.
struct AdaptSelectUi
{
    QRadioButton* RadioButton1; // K-Line adapter
    QRadioButton* RadioButton2; // ELM327
    QPushButton* Button1;

    void setupUi(QDialog* owner);
};
