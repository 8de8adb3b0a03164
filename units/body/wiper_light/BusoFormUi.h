#pragma once

#include <array>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class StringGrid;

// Controls of the wiper and light unit window on the frame's two pages: the status grid, the four
// read-outs, the identification, the actuator test and the headlight sensitivity (page 0); the trouble
// codes (page 1). Every control carries its design name; positions are design pixels, scaled to the screen.
struct BusoFormUi
{
    // Page 0
    StringGrid* StringGrid4 = nullptr;
    std::array<QFrame*, 4> ParPanel{};
    std::array<QLabel*, 4> Parametr{};
    std::array<QLabel*, 4> ParText{};
    StringGrid* StringGrid2 = nullptr;
    QComboBox* ComboBox1 = nullptr; // test item
    QPushButton* Button3 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox2 = nullptr; // headlight sensitivity level
    QPushButton* Button4 = nullptr;
    // Page 1
    StringGrid* StringGrid1 = nullptr;
    QPushButton* Button1 = nullptr;

    void setupUi(const std::vector<QWidget*>& pages);

  private:
    void setupParametersPage(QWidget* page);
    void setupCommandGroups(QWidget* page);
    void setupCodesPage(QWidget* page);
};
