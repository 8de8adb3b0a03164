#pragma once

#include <array>
#include <vector>

class DoorModulePicture;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class StringGrid;

// Controls of the Kalina Lux electropackage window on the frame's three pages: software, supply and the
// security system (page 0); the inputs, the door-module picture, the key fob, the indicator tests and the
// configuration list (page 1); the trouble codes of the controller, the door module and the LIN bus with
// their clearing (page 2). Every control carries its design name; positions are design pixels, scaled to
// the screen, except the door-module picture, which keeps its design size.
struct EPLuxFormUi
{
    // Page 0
    StringGrid* StringGrid4 = nullptr; // software, overheating
    StringGrid* StringGrid5 = nullptr; // security system
    std::array<QFrame*, 2> ParPanel{};
    std::array<QLabel*, 2> Parametr{};
    std::array<QLabel*, 2> ParText{};
    // Page 1
    StringGrid* StringGrid2 = nullptr; // inputs and outputs
    DoorModulePicture* Panel1 = nullptr;
    StringGrid* StringGrid3 = nullptr;      // key-fob buttons
    QComboBox* ComboBox6 = nullptr;         // indicator test
    QPushButton* Button13 = nullptr;        // run it
    StringGrid* ValueListEditor1 = nullptr; // configuration
    QPushButton* BitBtn1 = nullptr;         // write the configuration
    // Page 2
    StringGrid* StringGrid1 = nullptr;    // controller's trouble codes
    StringGrid* StringGrid7 = nullptr;    // door module's trouble codes
    StringGrid* StringGrid8 = nullptr;    // LIN-bus error
    std::array<QPushButton*, 6> Button{}; // Button1 to Button6

    void setupUi(const std::vector<QWidget*>& pages);

  private:
    void setupParametersPage(QWidget* page);
    void setupConfigurationPage(QWidget* page);
    void setupConfigurationList(QWidget* page, int x);
    void setupErrorsPage(QWidget* page);
};
