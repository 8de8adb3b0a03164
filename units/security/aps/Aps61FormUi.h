#pragma once

class QComboBox;
class QPushButton;
class QWidget;
class StringGrid;

// Controls of the APS-6.1 immobilizer window on its one page: the parameters with the black keys of the
// immobilizer and of the driver's door module, the errors, and the output tests. Every control carries its
// design name; positions are design pixels, scaled to the screen.
struct Aps61FormUi
{
    StringGrid* StringGrid1 = nullptr; // parameters
    StringGrid* StringGrid2 = nullptr; // errors
    QComboBox* ComboBox1 = nullptr;    // output tests
    QPushButton* Button1 = nullptr;    // clear the errors
    QPushButton* Button3 = nullptr;    // run the output test

    void setupUi(QWidget* page);
};
