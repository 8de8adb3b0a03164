#pragma once

#include "units/body/priora_electropackage/EPPrioraPicture.h"

#include <array>
#include <vector>

class CarPicture;
class HotSpot;
class PictureOverlay;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class StringGrid;

// Controls of the Priora electropackage window on the frame's four pages: the controller's values and the
// security system (page 0); inputs and outputs, the car picture with its overlays and hot spots, the key
// fob, the output switching and the configuration editor (page 1); the trouble codes (page 2); the
// passport (page 3). Every control carries its design name; positions are design pixels, scaled to the
// screen, except the car picture, which keeps its design size with everything on it.
struct EPPrioraFormUi
{
    // Page 0
    std::array<QFrame*, 4> ParPanel{};
    std::array<QLabel*, 4> Parametr{};
    std::array<QLabel*, 4> ParText{};
    StringGrid* StringGrid4 = nullptr; // controller values
    StringGrid* StringGrid5 = nullptr; // security system
    // Page 1
    StringGrid* StringGrid2 = nullptr; // inputs and outputs
    CarPicture* Panel1 = nullptr;
    std::array<PictureOverlay*, EPPrioraOverlayCount> Overlay{}; // in EPPrioraOverlay order
    std::array<HotSpot*, 8> Mdv{};                               // mdv1 to mdv8
    StringGrid* StringGrid3 = nullptr;                           // key fob buttons
    QComboBox* ComboBox6 = nullptr;                              // output
    QPushButton* Button13 = nullptr;                             // switch off
    QPushButton* Button14 = nullptr;                             // switch on
    StringGrid* ValueListEditor1 = nullptr;                      // configuration: key, value
    std::array<QComboBox*, 7> ConfigValue{};                     // the value column's drop-down lists
    QPushButton* BitBtn1 = nullptr;                              // write the configuration
    // Page 2
    StringGrid* StringGrid1 = nullptr; // trouble codes
    QPushButton* Button1 = nullptr;    // clear the trouble codes
    QPushButton* Button2 = nullptr;    // reset the controller
    // Page 3
    StringGrid* StringGrid6 = nullptr; // passport

    void setupUi(const std::vector<QWidget*>& pages);

    PictureOverlay* overlay(EPPrioraOverlay o) const { return Overlay[static_cast<size_t>(o)]; }

  private:
    void setupParametersPage(QWidget* page);
    void setupOutputsPage(QWidget* page, int rightColumn);
    void setupPicture(QWidget* page);
    void setupSwitching(QWidget* page, int x);
    void setupConfiguration(QWidget* page, int x);
    void setupErrorsPage(QWidget* page);
    void setupPassportPage(QWidget* page);
};
