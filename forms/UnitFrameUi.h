#pragma once

#include "forms/DiagnosisToolBar.h"

#include <initializer_list>
#include <span>
#include <vector>

class PanelStatusBar;
class QScrollArea;
class QSize;
class QTabWidget;
class QWidget;
class StringGrid;

// Layout every unit window shares: the diagnostic tool bar, the page control whose pages each hold a
// borderless scroll box, and the five-panel status bar (port, state, progress bar, interval, adapter).
// A unit lays its controls out on Page[i] (the scroll boxes' content). Every control carries its design
// name as objectName.
struct UnitFrameUi : DiagnosisToolBar
{
    QTabWidget* PageControl = nullptr;
    std::vector<QWidget*> TabSheet;
    std::vector<QScrollArea*> ScrollBox;
    std::vector<QWidget*> Page;
    PanelStatusBar* StatusBar1 = nullptr;

    // Pages get the captions given; there are as many pages as captions.
    void setupUi(QWidget* owner, const char* name, const std::vector<const char*>& pageCaptions);

    // The size no page of the unit can be shown smaller than: its minimum size (the unit gives each page
    // its designed size) or what its layout needs, the largest over the pages.
    QSize pageSize() const;
    // Holds the window no smaller than the tool bar, the tab bar and the status bar around a page shown
    // whole, so that it is never made so small that a page scrolls. On a screen whose free space is less
    // than that, the pages give way and scroll, so that the window still fits in space.
    void holdPages(QWidget* owner, const QSize& space);

    // How a grid draws its two columns: names and values, trouble codes and texts, or plain.
    enum class GridKind { Value, Code, Plain };
    // A two-column grid without headers, drawn cell by cell in its kind's fonts, column widths and row
    // height given at design size.
    static StringGrid* makeGrid(QWidget* parent, const char* name, GridKind kind,
                                std::initializer_list<int> designWidths, int designRowHeight = 18);
    // The same grid for a dialog that keeps its design size on every screen: widths, row height and fonts
    // as designed.
    static StringGrid* makeFixedGrid(QWidget* parent, const char* name, GridKind kind,
                                     std::initializer_list<int> widths, int rowHeight);
    // Labels in column 0 of a grid's first rows and the same value beside each.
    static void writeRows(StringGrid* grid, std::span<const char* const> labels, const char* value);
};
