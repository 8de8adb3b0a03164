/*
 * Checks that the engine window's print commands put their content on paper, by sending the
 * printer to PDF files and reading those files back. The fixture replaces the window's
 * choosePrinter callback, so a command that asks for a printer gets one aimed at target, and
 * accept decides whether the print goes on. Because the callback reads target when it runs,
 * printTo sets it before it runs the command. Content is judged by file size: a page with rows or
 * charts must be larger than the same page without them.
 */
#include "EngineSimFixture.h"

#include "engine/EnginePrinting.h"

#include <QAction>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a test that must
// tell them apart also asks QFile::exists.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The engine window's print commands with the printer set to PDF files in a temporary folder.
class PrintingTest : public EngineSimFixture
{
  protected:
    QTemporaryDir out;
    QString target;
    // Counts calls of choosePrinter over the whole test, refused ones included.
    int asked = 0;
    bool accept = true;

    void SetUp() override
    {
        EngineSimFixture::SetUp();
        ASSERT_TRUE(out.isValid());
        makeWindow();
        // Tested before the replacement below, after which the callback would be set whatever the
        // window came with.
        ASSERT_TRUE(ecu->choosePrinter) << "the window must come with a print dialog";
        // Format and file name are set even when the answer will be a refusal, so a command that
        // printed all the same would leave a file to be found.
        ecu->choosePrinter = [this](QPrinter& printer) {
            ++asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(target);
            return accept;
        };
        ecu->show();
    }

    // Runs the command with the output going to name; the bytes written.
    QByteArray printTo(const QString& name, const std::function<void()>& command)
    {
        target = out.filePath(name);
        command();
        return fileBytes(target);
    }

    static void fillGrid(StringGrid* grid, const std::vector<QStringList>& rows)
    {
        for (int r = 0; r < grid->rowCount(); ++r)
            grid->clearRow(r);
        // An empty list still leaves one row, and the clearing above is what makes that row blank.
        grid->setRowCount(std::max<int>(1, static_cast<int>(rows.size())));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < rows[static_cast<size_t>(r)].size(); ++c)
                grid->setCell(c, r, rows[static_cast<size_t>(r)][c]);
    }
};

TEST_F(PrintingTest, GridCommandsPrintTheirRowsAsPdf)
{
    struct Case
    {
        const char* name;
        StringGrid* grid;
        QPushButton* button;
        std::vector<QStringList> rows;
    };
    const Case cases[] = {
        {"trouble codes",
         ecu->ui.StringGrid3,
         ecu->ui.Button17,
         {{"P0102", "X", "", "Mass air flow sensor, low input"}, {"P0325", "", "X", "Knock sensor circuit"}}},
        {"service records",
         ecu->ui.StringGrid10,
         ecu->ui.Button18,
         {{"Vehicle identification number", "XTA21150012345678"}, {"Date of repair", "12.12.2026"}}},
    };
    // Two cases, each printed once blank and once filled, make the four calls of choosePrinter
    // expected at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillGrid(c.grid, {});
        const QByteArray blank = printTo(QStringLiteral("blank.pdf"), [&] { c.button->click(); });
        fillGrid(c.grid, c.rows);
        const QByteArray filled = printTo(QStringLiteral("filled.pdf"), [&] { c.button->click(); });
        ASSERT_TRUE(blank.startsWith("%PDF"));
        ASSERT_TRUE(filled.startsWith("%PDF"));
        EXPECT_GT(filled.size(), blank.size()) << "the two rows must reach the page";
        // Printing reads the grid only.
        EXPECT_EQ(c.grid->cell(0, 1), c.rows[1][0]);
    }
    EXPECT_EQ(asked, 4);
}

TEST_F(PrintingTest, CancelledDialogPrintsNothing)
{
    accept = false;
    fillGrid(ecu->ui.StringGrid3, {{"P0102", "X", "", "Mass air flow sensor"}});
    for (const auto& command : std::vector<std::function<void()>>{[this] { ecu->ui.Button17->click(); },
                                                                  [this] { ecu->ui.Button18->click(); },
                                                                  [this] { ecu->ui.N12->trigger(); }}) {
        EXPECT_TRUE(printTo(QStringLiteral("none.pdf"), command).isEmpty());
        // printTo left target at this path, and the file must not exist at all, not merely be
        // empty.
        EXPECT_FALSE(QFile::exists(target));
    }
    EXPECT_EQ(asked, 3);
}

TEST_F(PrintingTest, ChartsItemPrintsTheGraphPanels)
{
    ecu->ui.PageControl2->setCurrentIndex(1);
    QWidget* panels = ecu->ui.ScrollBox3->widget();
    ASSERT_NE(panels, nullptr);
    ASSERT_FALSE(panels->size().isEmpty());
    const QByteArray charts = printTo(QStringLiteral("charts.pdf"), [this] { ecu->ui.N12->trigger(); });
    ASSERT_TRUE(charts.startsWith("%PDF"));
    EXPECT_EQ(asked, 1);

    // The same heading over an empty area of the same size: the charts must add to the page.
    QWidget empty;
    empty.resize(panels->size());
    target = out.filePath(QStringLiteral("empty.pdf"));
    // This print goes straight to printWidget without choosePrinter, so format and file name are
    // set by hand here.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(target);
    ASSERT_TRUE(EnginePrinting::printWidget(
        printer, EnginePrinting::plainTitle(ecu->ui.PageControl2->tabText(1)), empty));
    EXPECT_GT(charts.size(), fileBytes(target).size());
}

TEST(PrintingTitle, MnemonicsAreRemovedAndDoubledAmpersandsKept)
{
    EXPECT_EQ(EnginePrinting::plainTitle(QStringLiteral("&Errors")), QStringLiteral("Errors"));
    EXPECT_EQ(EnginePrinting::plainTitle(QStringLiteral("A && B")), QStringLiteral("A & B"));
}
