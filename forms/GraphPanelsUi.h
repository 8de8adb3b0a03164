#pragma once

#include <array>

class BarGauge;
class QFrame;
class QLabel;
class QVBoxLayout;
class QWidget;
class TimeChart;

// The eight panels of the engine window's graph page, stacked from the top of their container. Index g is
// the panel position 0..7 (panel g + 1); every control carries its design name as objectName.
struct GraphPanelsUi
{
    static constexpr int Panels = 8;
    static constexpr int ReadoutPixels = 32; // the read-out font's design size, the largest it is shown at
    static constexpr int CaptionPixels = 12; // the same for the name under it
    template <class T> using Row = std::array<T*, Panels>;

    QVBoxLayout* Stack;
    Row<QFrame> Panel;    // Panel1..Panel8
    Row<QLabel> Number;   // StaticText16..StaticText23, the panel numbers
    Row<QFrame> ParPanel; // read-out frames
    Row<QLabel> Parametr; // digital read-outs
    Row<QLabel> ParText;  // ParText1..ParText8: name under the read-out
    Row<TimeChart> Graph; // Graph1..Graph8
    Row<QFrame> FonG;     // gauge backing
    Row<BarGauge> CGauge;
    Row<QLabel> TextGmin;     // TextG1min..TextG8min
    Row<QLabel> TextGmax;     // TextG1max..TextG8max
    Row<QLabel> GaugeCaption; // ParText11, ParText21 .. ParText81
    Row<QLabel> TextName;     // ParText12 .. ParText82
    Row<QLabel> TextValue;    // ParText13 .. ParText83

    void setupUi(QWidget* container);
    // Stretches the controls that follow the panel's width and height (charts, text values, the name).
    void fitPanel(int g);
    // The name under the read-out takes the panel's height below it, its font small enough for every line.
    void fitCaption(int g);
};
