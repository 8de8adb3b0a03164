#pragma once

#include <array>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class StringGrid;

// Controls of the Takata airbag window on the frame's two pages: the passport, the VIN write, the airbags'
// switch, the six squib resistances, the unit's mode and the driver's buckle (page 0); the trouble codes
// with clearing and reset (page 1). Every control carries its design name; positions are design pixels,
// scaled to the screen.
struct PBTakataFormUi
{
    // Page 0
    StringGrid* StringGrid2 = nullptr; // passport
    QLineEdit* Edit3 = nullptr;        // VIN
    QPushButton* Button7 = nullptr;    // write the VIN
    QLabel* StaticText3 = nullptr;     // the airbags' state
    QPushButton* Button2 = nullptr;    // airbags on
    QPushButton* Button1 = nullptr;    // airbags off
    std::array<QFrame*, 6> ParPanel{};
    std::array<QLabel*, 6> Parametr{};
    std::array<QLabel*, 6> ParText{};
    QLabel* Label1 = nullptr; // the unit's mode
    QLabel* Label2 = nullptr; // the driver's buckle
    // Page 1
    StringGrid* StringGrid1 = nullptr;
    QPushButton* Button3 = nullptr; // clear trouble codes
    QPushButton* Button4 = nullptr; // reset the unit

    void setupUi(const std::vector<QWidget*>& pages);

  private:
    void setupPassport(QWidget* page);
    void setupReadOuts(QWidget* page);
    void setupCodesPage(QWidget* page);
};
