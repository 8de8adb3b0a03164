#pragma once

class QComboBox;
class QDialog;
class QFrame;
class QListWidget;
class QPushButton;
class QRadioButton;

// Layout of the parameter-set editor. Every control carries its design name as objectName.
struct NaborUi
{
    QListWidget* ListBox1; // every parameter name
    QComboBox* nabor;      // set 1..9
    QRadioButton *Spisok, *Graf;
    QListWidget* ListBox2; // the current set
    QPushButton *BitBtn6, *BitBtn1, *BitBtn5, *BitBtn2, *BitBtn3, *BitBtn4;
    QFrame *Shape1, *Shape2;
    QPushButton *BitBtn7, *BitBtn8;

    void setupUi(QDialog* owner);
};
