#pragma once

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class StringGrid;

// Controls of the climate window on the frame's two pages: the status grid, the four read-outs, the
// passport, the actuator group and the calibration group (page 0); the trouble codes (page 1). Every
// control carries its design name; positions are design pixels, scaled to the screen.
struct SauoFormUi
{
    // Page 0
    StringGrid* StringGrid4 = nullptr; // status
    std::array<QFrame*, 4> ParPanel{};
    std::array<QLabel*, 4> Parametr{};
    std::array<QLabel*, 4> ParText{};
    StringGrid* StringGrid2 = nullptr; // passport
    QCheckBox* CheckBox1 = nullptr;    // unlocks the actuator group
    QComboBox* ComboBox6 = nullptr;    // actuator list
    QLabel* Label3 = nullptr;          // state of the driven actuator
    QPushButton* Button4 = nullptr;
    QPushButton* Button13 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* BitBtn2 = nullptr; // one step down
    QPushButton* BitBtn1 = nullptr; // one step up
    QPushButton* BitBtn3 = nullptr; // value entry
    QFrame* Shape3 = nullptr;       // the calibration group's frame
    QLabel* StaticText2 = nullptr;  // its title
    QCheckBox* CheckBox2 = nullptr; // unlocks the calibration group
    QLabel* StaticText5 = nullptr;  // caption of Edit1
    QLabel* StaticText4 = nullptr;  // caption of Edit2
    QLabel* StaticText3 = nullptr;  // caption of Edit3
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QPushButton* Button3 = nullptr; // read
    QPushButton* Button5 = nullptr; // write
    QLabel* StaticText6 = nullptr;  // note
    // Page 1
    StringGrid* StringGrid1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    // The nine controls CheckBox1 enables.
    std::vector<QWidget*> actuatorControls() const;
    // The eight controls CheckBox2 enables.
    std::vector<QWidget*> calibrationControls() const;
    // The calibration group as a whole, for the units that have none.
    std::vector<QWidget*> calibrationGroup() const;
    std::array<QLineEdit*, 3> calibrationInputs() const { return {Edit1, Edit2, Edit3}; }
    std::array<QLabel*, 3> calibrationCaptions() const { return {StaticText5, StaticText4, StaticText3}; }

    void setupUi(const std::vector<QWidget*>& pages);

  private:
    void setupStatusPage(QWidget* page);
    void setupActuatorGroup(QWidget* page);
    void setupCalibrationGroup(QWidget* page);
    void setupCodesPage(QWidget* page);
};
