#pragma once

#include <QTableWidget>

#include <functional>

// A grid of text cells that its owner draws cell by cell, addressed (column, row) like the grids of the
// windows' designs. No headers; whole rows are selected unless told otherwise.
class StringGrid : public QTableWidget
{
    Q_OBJECT
  public:
    struct CellState
    {
        bool selected = false;
        bool focused = false; // the grid has the keyboard focus and this is its current cell
    };
    using DrawCell =
        std::function<void(QPainter& painter, int col, int row, const QRect& rect, CellState state)>;

    explicit StringGrid(int columns, QWidget* parent = nullptr);

    void setDrawCell(DrawCell draw);
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text); // rows outside the grid are dropped
    // A row whose first cell alone holds text shows it across the row (a message such as "no errors" in a
    // narrow code column), from now on.
    void spanLoneTexts() { spanLoneTexts_ = true; }
    void setColumnWidths(std::initializer_list<int> widths);
    // Never narrower than its columns as they are now, with the frame and the vertical scroll bar: a column
    // that stretches keeps at least that width, so that its texts are not cut in a small window.
    void holdColumnWidths();
    // Never narrower than columns of these widths (a stretching column's own width follows the grid's).
    void holdColumnWidths(std::initializer_list<int> widths);
    void clearRow(int row);
    // Draws the cell again, for a change of how it looks that its text does not show.
    void updateCell(int col, int row);

    // Draws one cell the owner's way (also used by the delegate).
    void drawCell(QPainter& painter, int col, int row, const QRect& rect, CellState state) const;

  private:
    DrawCell draw_;
    bool spanLoneTexts_ = false;

    void spanLoneText(int row);
};
