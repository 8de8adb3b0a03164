#pragma once

class QDialog;
class QLineEdit;
class QPushButton;

// Layout of the value-entry dialog: the entry and two buttons on a 318 x 49 client area.
struct IMFormUi
{
    QLineEdit* Edit1;
    QPushButton* Button1; // "Отмена"
    QPushButton* Button2; // "ОК"

    void setupUi(QDialog* owner);
};
