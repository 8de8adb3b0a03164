/*
 * Prints either a text grid or a picture of a widget, each under a title. Both print calls build a
 * high-resolution printer and let the caller's chooser set it up, and go on only if it accepts. A
 * grid then goes out as an HTML table through a text document, while a widget is grabbed and
 * painted below its heading.
 */
#include "engine/EnginePrinting.h"

#include "widgets/StringGrid.h"

#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace {

// Cells holding only spaces count as empty, and one filled cell keeps the row.
bool rowIsEmpty(const StringGrid& grid, int row)
{
    for (int c = 0; c < grid.columnCount(); ++c)
        if (!grid.cell(c, row).trimmed().isEmpty())
            return false;
    return true;
}

QString tableHtml(const QString& title, const StringGrid& grid)
{
    // Title and cells are escaped, so a "<" in them prints as text instead of starting a tag.
    QString html =
        QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">")
            .arg(title.toHtmlEscaped());
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (rowIsEmpty(grid, r))
            continue;
        html += QStringLiteral("<tr>");
        for (int c = 0; c < grid.columnCount(); ++c)
            html += QStringLiteral("<td>%1</td>").arg(grid.cell(c, r).toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

EnginePrinting::ChoosePrinter EnginePrinting::dialog(QWidget* parent)
{
    // The parent is captured as a pointer, so it must outlive the returned function.
    return [parent](QPrinter& printer) {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowModality(Qt::ApplicationModal);
        return dialog.exec() == QDialog::Accepted;
    };
}

QString EnginePrinting::plainTitle(const QString& caption)
{
    QString title = caption;
    // Doubled ampersands are parked as \x01 while the single shortcut marks are removed: "A && &B"
    // becomes "A & B".
    title.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    title.remove(QLatin1Char('&'));
    title.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return title;
}

bool EnginePrinting::printGrid(QPrinter& printer, const QString& title, const StringGrid& grid)
{
    QTextDocument document;
    document.setHtml(tableHtml(title, grid));
    document.print(&printer);
    return printer.printerState() != QPrinter::Error;
}

bool EnginePrinting::printWidget(QPrinter& printer, const QString& title, QWidget& widget)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    QFont font = painter.font();
    font.setPointSize(12);
    font.setBold(true);
    painter.setFont(font);
    // Measured after setFont, so the strip is one and a half lines of the bold font.
    const QRectF heading(0, 0, page.width(), painter.fontMetrics().height() * 1.5);
    painter.drawText(heading, Qt::AlignLeft | Qt::AlignTop, title);

    // A screen picture of the widget, scaled as a whole: painting each chart again at printer
    // resolution would make large, slow files for the same content.
    const QPixmap picture = widget.grab();
    const double room = page.height() - heading.height();
    if (!picture.isNull() && room > 0) {
        // Keeps the proportions: an 800 x 600 picture in a space 4000 wide and 6000 high becomes
        // 4000 x 3000.
        const QSizeF fitted = QSizeF(picture.size()).scaled(page.width(), room, Qt::KeepAspectRatio);
        painter.drawPixmap(QRectF(QPointF(0, heading.height()), fitted), picture, QRectF(picture.rect()));
    }
    return painter.end();
}

void EnginePrinting::print(const ChoosePrinter& choose, const QString& title, const StringGrid& grid)
{
    QPrinter printer(QPrinter::HighResolution);
    // An empty chooser or a cancelled dialog prints nothing.
    if (choose && choose(printer))
        printGrid(printer, title, grid);
}

void EnginePrinting::print(const ChoosePrinter& choose, const QString& title, QWidget& widget)
{
    QPrinter printer(QPrinter::HighResolution);
    if (choose && choose(printer))
        printWidget(printer, title, widget);
}
