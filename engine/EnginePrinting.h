#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;
class StringGrid;

// Paper output of the engine window: a grid as a titled table, the chart panels as a picture scaled to
// the page. The printer is chosen by a replaceable step (a print dialog by default) so the window's
// print commands can run unattended.
class EnginePrinting
{
  public:
    // Sets the printer up; false = cancelled, nothing is printed.
    using ChoosePrinter = std::function<bool(QPrinter& printer)>;

    // An application-modal print dialog over parent.
    static ChoosePrinter dialog(QWidget* parent);

    // The grid's rows (empty rows left out) as a table under the title; false when painting failed.
    static bool printGrid(QPrinter& printer, const QString& title, const StringGrid& grid);
    // The widget as shown, scaled to fit the page under the title, aspect kept.
    static bool printWidget(QPrinter& printer, const QString& title, QWidget& widget);

    // Asks for a printer and prints the grid / the widget on acceptance.
    static void print(const ChoosePrinter& choose, const QString& title, const StringGrid& grid);
    static void print(const ChoosePrinter& choose, const QString& title, QWidget& widget);

    // The title as a heading: "&" mnemonics removed.
    static QString plainTitle(const QString& caption);
};
