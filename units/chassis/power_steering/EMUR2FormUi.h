#pragma once

#include <array>

class QFrame;
class QLabel;
class QWidget;

// The Mando window's own controls beside the charts of page 0: the supply voltage read-out and the four
// identification texts under their titles. Every control carries its design name; positions are design
// pixels in the side panel, scaled to the screen.
struct EMUR2FormUi
{
    QFrame* ParPanel6 = nullptr;
    QLabel* Parametr6 = nullptr;
    QLabel* ParText6 = nullptr;
    std::array<QLabel*, 4> IdentificationTitle{}; // Label1, Label3, Label5, Label7
    std::array<QLabel*, 4> Identification{};      // Label2, Label4, Label6, Label8

    void setupUi(QWidget* side);
};
