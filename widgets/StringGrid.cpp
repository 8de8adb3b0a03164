/*
 * Shows a table of texts whose cells are painted by a callback of the owner, or as plain text when
 * there is none. The delegate sends each cell's paint to drawCell, which makes that choice. Texts
 * go in through setCell, which also keeps the span of a row's lone first text up to date, so a
 * text set on an item directly leaves the span as it was. Callers give column before row, while
 * Qt's own calls take the row first.
 */
#include "widgets/StringGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Does not call the base class's paint: the state handed to drawCell is what a drawer has to show
// selection and focus by.
class OwnerDrawDelegate : public QStyledItemDelegate
{
  public:
    explicit OwnerDrawDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        StringGrid::CellState state;
        state.selected = option.state.testFlag(QStyle::State_Selected);
        state.focused = grid_->hasFocus() && grid_->currentIndex() == index;
        // The owner's drawing may change pen, font or clipping; restoring them keeps the next cell
        // unaffected.
        painter->save();
        grid_->drawCell(*painter, index.column(), index.row(), option.rect, state);
        painter->restore();
    }

  private:
    StringGrid* grid_;
};

} // namespace

StringGrid::StringGrid(int columns, QWidget* parent) : QTableWidget(0, columns, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setItemDelegate(new OwnerDrawDelegate(this));
}

void StringGrid::setDrawCell(DrawCell draw)
{
    draw_ = std::move(draw);
    viewport()->update();
}

QString StringGrid::cell(int col, int row) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void StringGrid::setCell(int col, int row, const QString& text)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return;
    QTableWidgetItem* it = item(row, col);
    // Read before the text changes. Only a switch between empty and filled can alter the span:
    // "12" becoming "13" skips the check.
    const bool wasEmpty = !it || it->text().isEmpty();
    if (!it) {
        setItem(row, col, new QTableWidgetItem(text));
    } else if (it->text() != text) {
        it->setText(text);
    }
    if (spanLoneTexts_ && wasEmpty != text.isEmpty())
        spanLoneText(row);
}

// In a grid of three columns, a text in the first alone spans all 3; once another cell is filled
// the span goes back to 1. setSpan is called only for a real change, so a row without a span is
// not given one of a single cell.
void StringGrid::spanLoneText(int row)
{
    bool alone = !cell(0, row).isEmpty();
    for (int col = 1; alone && col < columnCount(); ++col)
        alone = cell(col, row).isEmpty();
    const int span = alone ? columnCount() : 1;
    if (columnCount() > 1 && columnSpan(row, 0) != span)
        setSpan(row, 0, 1, span);
}

void StringGrid::updateCell(int col, int row)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return;
    viewport()->update(visualRect(model()->index(row, col)));
}

void StringGrid::setColumnWidths(std::initializer_list<int> widths)
{
    int col = 0;
    for (int w : widths)
        setColumnWidth(col++, w);
}

// Counts the scroll bar whether or not it shows, so its appearing takes no room from the columns:
// a frame of 1, a bar of 17 and columns of 60 and 100 give 179.
void StringGrid::holdColumnWidths()
{
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int col = 0; col < columnCount(); ++col)
        width += columnWidth(col);
    setMinimumWidth(width);
}

void StringGrid::holdColumnWidths(std::initializer_list<int> widths)
{
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int w : widths)
        width += w;
    setMinimumWidth(width);
}

// Goes through setCell so that a span over the row ends with its text.
void StringGrid::clearRow(int row)
{
    for (int col = 0; col < columnCount(); ++col)
        setCell(col, row, QString());
}

void StringGrid::drawCell(QPainter& painter, int col, int row, const QRect& rect, CellState state) const
{
    if (draw_) {
        draw_(painter, col, row, rect, state);
        return;
    }
    painter.drawText(rect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, cell(col, row));
}
