#pragma once

#include "widgets/QuickLabel.h"

#include <QString>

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
    static constexpr int SmallestCaptionPixels = 10; // below this the name is cut short with "…" instead
    template <class T> using Row = std::array<T*, Panels>;

    QVBoxLayout* Stack;
    Row<QFrame> Panel;        // Panel1..Panel8
    Row<QLabel> Number;       // StaticText16..StaticText23, the panel numbers
    Row<QFrame> ParPanel;     // read-out frames
    Row<QuickLabel> Parametr; // digital read-outs
    Row<QLabel> ParText;      // ParText1..ParText8: name under the read-out
    Row<TimeChart> Graph;     // Graph1..Graph8
    Row<QFrame> FonG;         // gauge backing
    Row<BarGauge> CGauge;
    Row<QLabel> TextGmin;                // TextG1min..TextG8min
    Row<QLabel> TextGmax;                // TextG1max..TextG8max
    Row<QLabel> GaugeCaption;            // ParText11, ParText21 .. ParText81
    Row<QLabel> TextName;                // ParText12 .. ParText82
    Row<QuickLabel> TextValue;           // ParText13 .. ParText83
    std::array<QString, Panels> Caption; // the whole name under each read-out

    // The height the panels need together so that each shows its whole read-out and a line of its name.
    static int minimumHeight();

    void setupUi(QWidget* container);
    // Stretches the controls that follow the panel's width and height (charts, text values, the name) and
    // keeps the read-out inside the panel.
    void fitPanel(int g);
    // Shows name under the read-out of panel g (see fitCaption).
    void setCaption(int g, const QString& name);
    // The name takes the panel's height below the read-out, its font small enough for every line; in too
    // little room it keeps a legible size, shows the lines there is room for, cut short with "…", and the
    // whole name as its tooltip.
    void fitCaption(int g);
};
