#pragma once

#include <array>

class QFrame;
class QLabel;
class QWidget;
class StringGrid;

// The three-maker window's own controls: beside the charts of page 0 the five read-outs (vehicle speed,
// engine speed, supply voltage, radiator temperature, number of errors) and the six mode lamps; on page 2
// the passport and the equipment grids. Every control carries its design name; positions are design
// pixels, scaled to the screen.
struct EMURFormUi
{
    std::array<QFrame*, 5> SideParPanel{}; // ParPanel8..ParPanel12
    std::array<QLabel*, 5> SideParametr{}; // Parametr8..Parametr12
    std::array<QLabel*, 5> SideParText{};  // ParText8..ParText12
    std::array<QLabel*, 6> Lamp{};         // StaticText2..StaticText7
    StringGrid* StringGrid4 = nullptr;     // passport
    StringGrid* StringGrid2 = nullptr;     // equipment

    void setupUi(QWidget* side, QWidget* passportPage);
};
