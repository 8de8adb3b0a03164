#pragma once

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Layout of the protocol research window: the fields and check boxes in a column on the left, the
// three buttons in a column on the right, the log pane below them across the window.
struct KWPFormUi
{
    static constexpr int ClientWidth = 528;
    static constexpr int ClientHeight = 408;

    QLabel* Label1;
    QLineEdit* Edit1; // unit address
    QLabel* Label2;
    QLineEdit* Edit2; // request bytes
    QLabel* Label4;
    QLineEdit* Edit3; // position of the stepped byte
    QLabel* Label3;
    QCheckBox* CheckBox2;
    QLabel* Label5;
    QCheckBox* CheckBox3;
    QLabel* Label6;
    QPushButton* Button1;
    QPushButton* Button3;
    QPushButton* Button2;
    QPlainTextEdit* Memo1;

    void setupUi(QDialog* owner);
};
