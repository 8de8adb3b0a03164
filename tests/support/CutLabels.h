#pragma once

#include "widgets/ComboWholeText.h"
#include "widgets/StringGrid.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QStyle>

#include <algorithm>
#include <vector>

// The part of the widget its parents leave visible, up to the page or a scrolled area (scrolled content is
// not cut: it scrolls into view).
inline QRect shownPart(const QWidget* widget, const QWidget* page)
{
    QRect shown = widget->rect();
    for (const QWidget* w = widget; w != page && w->parentWidget(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()))
            break; // parent is a scroll area's viewport
        shown = shown.intersected(QRect(-widget->mapTo(parent, QPoint(0, 0)), parent->size()));
    }
    return shown;
}

// The labels of the page that do not show their whole text: a wrapped label lower than its lines, a single
// line narrower than its text, or either cut by the widgets it lies in.
inline QStringList cutLabels(QWidget* page)
{
    QStringList cut;
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(page) || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        const QRect room = label->contentsRect().intersected(shownPart(label, page));
        const QSize need = label->wordWrap()
                               ? QSize(room.width(), label->heightForWidth(label->contentsRect().width()))
                               : label->sizeHint();
        if (need.height() > room.height() || (!label->wordWrap() && need.width() > room.width()))
            cut << label->objectName() + QStringLiteral(" \"") + label->text() + QStringLiteral("\"");
    }
    return cut;
}

// Where a grid cell drawn the grid's own way into a rectangle of this size leaves ink: the bounding box of
// the pixels that differ from the cell's background (its top left pixel).
inline QRect cellInk(const StringGrid* grid, int col, int row, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
        QPainter painter(&image);
        painter.setFont(grid->font());
        grid->drawCell(painter, col, row, QRect(QPoint(0, 0), size), {});
    }
    const QRgb background = image.pixel(0, 0);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The cells of the page's grids that do not show their whole text: a one-line text wider than the part of
// its column that shows, or a wrapped one taller than its row.
inline QStringList cutGridCells(QWidget* page)
{
    QStringList cut;
    for (const StringGrid* grid : page->findChildren<StringGrid*>()) {
        if (!grid->isVisibleTo(page))
            continue;
        const QRect shown = shownPart(grid->viewport(), page);
        for (int row = 0; row < grid->rowCount(); ++row) {
            if (grid->isRowHidden(row))
                continue;
            for (int col = 0; col < grid->columnCount(); ++col) {
                if (grid->isColumnHidden(col) || grid->cell(col, row).isEmpty())
                    continue;
                int cellWidth = 0; // a cell spanning the row has the columns it spans
                for (int c = col; c < col + grid->columnSpan(row, col) && c < grid->columnCount(); ++c)
                    cellWidth += grid->columnWidth(c);
                const int left = grid->columnViewportPosition(col);
                const int right = std::min(left + cellWidth, shown.right() + 1);
                const int width = right - std::max(left, shown.left());
                const int height = grid->rowHeight(row);
                const QRect oneLine = cellInk(grid, col, row, QSize(4000, height));
                if (oneLine.isNull() || oneLine.right() < width)
                    continue;
                // Wider than its cell: cut, unless it wraps into lines that its row still holds.
                const QRect wrapped = cellInk(grid, col, row, QSize(std::max(width, 1), 40 * height));
                if (wrapped.height() <= oneLine.height() || wrapped.height() > height)
                    cut << grid->objectName() + QStringLiteral("(%1,%2) \"").arg(col).arg(row) +
                               grid->cell(col, row) + QStringLiteral("\"");
            }
        }
    }
    return cut;
}

// The drop-down lists of the page whose list is narrower than one of its items.
inline QStringList cutListItems(QWidget* page)
{
    QStringList cut;
    for (const QComboBox* box : page->findChildren<QComboBox*>()) {
        if (!box->isVisibleTo(page) || box->count() == 0)
            continue;
        const int room = std::max(box->width(), box->view()->minimumWidth());
        if (ComboWholeText::listWidth(box) > room)
            cut << box->objectName() + QStringLiteral(" list");
    }
    return cut;
}

// Every text of the page that is not shown whole: labels, grid cells and list items.
inline QStringList cutTexts(QWidget* page)
{
    return cutLabels(page) + cutGridCells(page) + cutListItems(page);
}

// Where a label's text lies in the coordinates of `root`, as the label draws it (its alignment, its lines),
// cut to the part of the label that shows: nothing for a label not shown or without plain text.
inline QRect labelInk(const QLabel* label, const QWidget* root)
{
    if (!label->isVisibleTo(root) || label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return {};
    QRect room =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect text =
        label->style()->itemTextRect(label->fontMetrics(), room, flags, label->isEnabled(), label->text());
    const QRect ink = text.intersected(label->rect()).intersected(shownPart(label, root));
    return ink.isEmpty() ? QRect() : ink.translated(label->mapTo(root, QPoint(0, 0)));
}

// The pairs of labels shown under `root` whose texts lie over one another, as "A \"text\" / B \"text\"".
inline QStringList overlappingLabels(QWidget* root)
{
    struct Ink
    {
        const QLabel* Label;
        QRect Rect;
    };
    std::vector<Ink> inks;
    for (const QLabel* label : root->findChildren<QLabel*>())
        if (const QRect ink = labelInk(label, root); !ink.isEmpty())
            inks.push_back({label, ink});
    const auto named = [](const QLabel* l) {
        return l->objectName() + QStringLiteral(" \"") + l->text() + QStringLiteral("\"");
    };
    QStringList overlapping;
    for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j)
            if (inks[i].Rect.intersects(inks[j].Rect))
                overlapping << named(inks[i].Label) + QStringLiteral(" / ") + named(inks[j].Label);
    return overlapping;
}
