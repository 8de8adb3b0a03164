#pragma once

class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class StringGrid;

// Layout of the tolerance editor. Every control carries its design name as objectName.
struct PredelUi
{
    QWidget* Panel1;
    QLabel *Label8, *Label9, *Label10; // condition headings
    QLabel* Label1;                    // heading of the name column
    QLabel *Label6, *Label2, *Label3, *Label4, *Label5, *Label7;
    QFrame* Shape1;
    StringGrid* StringGrid1;
    QPushButton *BitBtn2, *BitBtn1, *BitBtn7, *BitBtn8;

    void setupUi(QDialog* owner);
};
