#pragma once

#include <array>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class StringGrid;

// Controls of the Kalina Norma electropackage window on the frame's two pages: the controller's values,
// the security system, inputs and outputs, read-outs and the configuration items (page 0); the trouble
// codes and the radio-channel buffer (page 1). Every control carries its design name; positions are design
// pixels, scaled to the screen.
struct EPNormaFormUi
{
    // Page 0
    StringGrid* StringGrid4 = nullptr; // controller values
    StringGrid* StringGrid5 = nullptr; // security system
    StringGrid* StringGrid2 = nullptr; // inputs and outputs
    std::array<QFrame*, 4> ParPanel{};
    std::array<QLabel*, 4> Parametr{};
    std::array<QLabel*, 4> ParText{};
    QComboBox* ComboBox6 = nullptr;  // configuration item
    QPushButton* Button14 = nullptr; // switch on
    QPushButton* Button13 = nullptr; // switch off
    // Page 1
    StringGrid* StringGrid1 = nullptr; // trouble codes
    QPushButton* Button1 = nullptr;    // clear the trouble codes
    QPushButton* Button2 = nullptr;    // clear the radio-channel buffer
    StringGrid* StringGrid3 = nullptr; // radio-channel buffer

    void setupUi(const std::vector<QWidget*>& pages);

  private:
    void setupParametersPage(QWidget* page);
    void setupConfiguration(QWidget* page);
    void setupErrorsPage(QWidget* page);
};
