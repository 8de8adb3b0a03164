#pragma once

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class StringGrid;

// Controls of the ABS window on the frame's two pages: the six read-outs, the status grid, the filling
// status, the passport, the write group, the output group and the procedure buttons (page 0); the trouble
// codes with clearing (page 1). Every control carries its design name; positions are design pixels, scaled
// to the screen.
struct AbsFormUi
{
    // Page 0
    std::array<QFrame*, 6> ParPanel{};
    std::array<QLabel*, 6> Parametr{};
    std::array<QLabel*, 6> ParText{};
    StringGrid* StringGrid4 = nullptr; // status
    StringGrid* StringGrid5 = nullptr; // the status rows past StringGrid4's room, under the passport
    int StatusRoom = 0;                // the rows StringGrid4 shows without scrolling
    QLabel* Label2 = nullptr;          // "the hydraulic unit's filling status" and
    QLabel* Label3 = nullptr;          // its text
    StringGrid* StringGrid2 = nullptr; // passport
    // The write group.
    QLabel* StaticText5 = nullptr;
    QFrame* Shape5 = nullptr;
    QLabel* Label15 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    // The output group.
    QLabel* StaticText3 = nullptr;
    QFrame* Shape3 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QPushButton* Button3 = nullptr; // off
    QPushButton* Button4 = nullptr; // on
    QLabel* Label4 = nullptr;
    // The procedures.
    QPushButton* BitBtn1 = nullptr; // brake bleeding
    QPushButton* BitBtn2 = nullptr; // vacuum filling
    // Page 1
    StringGrid* StringGrid1 = nullptr;
    QPushButton* Button1 = nullptr; // clear trouble codes
    QPushButton* Button2 = nullptr; // reset the unit: hidden and disabled

    void setupUi(const std::vector<QWidget*>& pages);

    // The write group without its second field; the output group with the procedure buttons.
    std::vector<QWidget*> writeGroup() const;
    std::vector<QWidget*> outputGroup() const;
    // What the lock box unlocks.
    std::vector<QWidget*> outputControls() const;

  private:
    void setupReadOuts(QWidget* page);
    void setupGrids(QWidget* page);
    void setupWriteGroup(QWidget* page);
    void setupOutputGroup(QWidget* page);
    void setupCodesPage(QWidget* page);
};
