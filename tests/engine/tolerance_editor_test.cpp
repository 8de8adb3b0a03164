/*
 * Drives the tolerance editor through its grid, mouse, keyboard and files, and follows limits and
 * flags to the places that hold them: the window's arrays, its label texts and the engine data in
 * Model. The two kinds of value differ in timing. A flag acts as soon as it is clicked or loaded
 * and is taken back by a cancel, whereas a limit stays text in the grid until BitBtn7Click checks
 * the cells and stores them. Files go through the same grid, so a load must be checked whole
 * before any cell or flag changes.
 */
#include "EngineSimFixture.h"
#include "platform/QtText.h"
#include "tests/support/FifoInPlace.h"
#include "tests/support/FileSizeLimit.h"

#include <fstream>
#include <sys/stat.h>

#include "catalogue/EngineSetup.h"
#include "catalogue/EngineWindowFill.h"
#include "decode/EditorTexts.h"
#include "engine/TPredel.h"
#include "link/FileErrorText.h"
#include "platform/Cp1251.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

// The caption is kept beside the text because it tells a failed save (kError) from a refused load
// or a locked row (kLoadError).
struct Box
{
    QString caption;
    QString text;
};

} // namespace

// An engine window of 20 parameters with a few limits and flags, and its tolerance editor shown
// without a modal loop; boxes, sounds and file choices are recorded.
class ToleranceEditorTest : public EngineSimFixture
{
  protected:
    std::unique_ptr<TPredel> editor;
    std::vector<Box> boxes;
    // Counts keys the cell editor answered with a beep, over the whole test.
    int beeps = 0;

    void SetUp() override
    {
        EngineSimFixture::SetUp();
        useAdapter(true);
        makeWindow();
        // Makes two locked rows in two ways: parameter 5 has a text value, and the name of
        // parameter 6 starts with the checksum prefix.
        ecu->ParamScale[5].Kind = TParamScale::Text;
        ecu->ParamName[6] = t(editortexts::kChecksumPrefix) + QStringLiteral(" 1");
        // The labels have one field per parameter, closed by a colon, with "<" for no limit and a
        // comma as the decimal mark. They must be set before the window is shown, which is when
        // they are read. Here parameter 0 gets 0 to 10 and parameter 1 only a maximum of 12,8;
        // parameters past the end of a label get no flag or limit.
        ecu->visio_label = QStringLiteral("1:0:1:");
        ecu->on_min_label = QStringLiteral("0:<:");
        ecu->on_max_label = QStringLiteral("10:12,8:");
        ecu->show();
    }

    void TearDown() override
    {
        editor.reset();
        EngineSimFixture::TearDown();
    }

    void openEditor()
    {
        editor = std::make_unique<TPredel>(EditedWindows{ecu->editedWindow()}, ecu.get());
        editor->showBox = [this](const QString& caption, const QString& text) {
            boxes.push_back({caption, text});
        };
        editor->beep = [this] { ++beeps; };
        editor->show();
    }

    StringGrid* grid() const { return editor->ui.StringGrid1; }

    // The result is in viewport coordinates, so mouse events that use it go to the viewport and
    // not to the grid. Note the order: the model takes row before column, the grid's own cell
    // calls column before row.
    QPoint centre(int col, int row) const
    {
        return grid()->visualRect(grid()->model()->index(row, col)).center();
    }

    void click(int col, int row)
    {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centre(col, row));
    }

    // Reads the limit held in Model, apart from the window's Tolerance array, so a test can show
    // that a change reached both. Condition 0 with bound 0 is grid column 1, and with bound 1
    // column 2.
    float snapshot(int condition, int bound, int k) const
    {
        return ecu->Model.with([&](const EngineData& d) {
            return d.Limits.Tolerance[static_cast<size_t>(condition)][static_cast<size_t>(bound)]
                                     [static_cast<size_t>(k)];
        });
    }

    uint8_t snapshotFlag(int k) const
    {
        return ecu->Model.with(
            [&](const EngineData& d) { return d.Limits.ToleranceFlag[static_cast<size_t>(k)]; });
    }

    // Writes the bytes as given, with no change of line ends or encoding, so a test controls
    // exactly what the editor reads. Each call replaces the same t.prd. This is the test's own
    // helper; editor->writeFile is the code under test.
    QString writeFile(const std::string& bytes)
    {
        const QString path = home.filePath(QStringLiteral("t.prd"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    // Column 0 is the name and columns 1 to 6 are the limits, a minimum and a maximum for each of
    // three conditions.
    std::vector<QString> cellsOf(int row) const
    {
        std::vector<QString> cells;
        for (int c = 0; c < 7; ++c)
            cells.push_back(grid()->cell(c, row));
        return cells;
    }
};

TEST_F(ToleranceEditorTest, GridShowsNamesFlagsAndLimitsOfTheWindow)
{
    openEditor();
    EXPECT_EQ(editor->windowTitle(), t(editortexts::kToleranceEditorCaption));
    ASSERT_EQ(grid()->rowCount(), kParams);
    EXPECT_EQ(grid()->cell(0, 2), QStringLiteral("P2"));
    EXPECT_EQ(grid()->cell(1, 0), QStringLiteral("0"));
    // The "<" of the label is shown as an empty cell, not as a character the user would have to
    // delete.
    EXPECT_EQ(grid()->cell(1, 1), QString());
    EXPECT_EQ(grid()->cell(2, 1), QStringLiteral("12,8"));
    EXPECT_TRUE(editor->isTicked(0));
    EXPECT_FALSE(editor->isTicked(1));
    EXPECT_TRUE(editor->isTicked(2));
    EXPECT_TRUE(editor->isLocked(5));
    EXPECT_TRUE(editor->isLocked(6));
    EXPECT_FALSE(editor->isLocked(7));
}

TEST_F(ToleranceEditorTest, SavedLimitsReachLabelsWindowSnapshotAndAlarmColouring)
{
    openEditor();
    grid()->setCell(2, 3, QStringLiteral("20"));  // ignition max of parameter 3
    grid()->setCell(1, 3, QStringLiteral("5,5")); // ignition min
    grid()->setCell(2, 0, QStringLiteral("-"));   // no limit
    click(0, 3);                                  // flag on
    editor->BitBtn7Click();
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    // Parameters 0 and 2 were flagged from the start and the click added 3, hence 1, 0, 1, 1 and
    // then 0 for parameter 4.
    EXPECT_TRUE(ecu->visio_label.startsWith(QStringLiteral("1:0:1:1:0:")));
    EXPECT_TRUE(ecu->on_min_label.startsWith(QStringLiteral("0:<:<:5,5:<:")));
    // The dash turned the old 10 of parameter 0 into "<", the untouched 12,8 keeps its place, and
    // the new 20 stands fourth, for parameter 3.
    EXPECT_TRUE(ecu->on_max_label.startsWith(QStringLiteral("<:12,8:<:20:<:")));
    // A save writes a field for every parameter, even though the label the window started with had
    // two.
    EXPECT_EQ(ecu->on_max_label.count(u':'), kParams);
    EXPECT_FLOAT_EQ(ecu->Tolerance[0][1][3], 20.0f);
    // No limit is stored as NaN. NaN compares unequal even to itself, so it has to be tested with
    // isnan.
    EXPECT_TRUE(std::isnan(ecu->Tolerance[0][1][0]));
    EXPECT_FLOAT_EQ(snapshot(0, 0, 3), 5.5f);
    EXPECT_EQ(snapshotFlag(3), 1);

    // A value of 25 under ignition is out of 5,5..20: parameter 3 (row 2 of the list set) turns red.
    Hub().ToleranceIndication = 1;
    // The check runs on the data inside Model, so the red row depends on the saved limits having
    // reached it and not just the window's arrays.
    ecu->Model.with([](EngineData& d) {
        d.ValueText[3] = "25";
        checkParameterLimits(d, EngineConditions{1, 0, 0});
    });
    ecu->ShowParameters();
    EXPECT_EQ(ecu->RowAlarm[2], 1);
    EXPECT_EQ(ecu->RowAlarm[0], 0);

    // The next showing rebuilds the same limits from the labels.
    ecu->hide();
    ecu->show();
    EXPECT_FLOAT_EQ(ecu->Tolerance[0][0][3], 5.5f);
    EXPECT_EQ(ecu->ToleranceFlag[3], 1);
}

TEST_F(ToleranceEditorTest, ABadCellStopsTheSaveBeforeAnythingIsStored)
{
    openEditor();
    const QString labelBefore = ecu->on_max_label;
    // The good cell in row 3 comes before the bad one in row 7. A save that stored values while
    // still reading the grid would leave 20 behind, so the checks below look at parameter 3.
    grid()->setCell(2, 3, QStringLiteral("20"));
    grid()->setCell(4, 7, QStringLiteral("1-2"));
    editor->BitBtn7Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, t(editortexts::kError));
    EXPECT_EQ(boxes[0].text, t(editortexts::kBadLimit));
    // The editor stays open, so the user can correct the cell without typing the rest again.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(ecu->on_max_label, labelBefore);
    EXPECT_TRUE(std::isnan(ecu->Tolerance[0][1][3]));
    EXPECT_TRUE(std::isnan(snapshot(0, 1, 3)));
}

TEST_F(ToleranceEditorTest, FlagClicksActAtOnceAndCancelTakesThemBack)
{
    openEditor();
    click(0, 1);
    EXPECT_EQ(ecu->ToleranceFlag[1], 1);
    EXPECT_EQ(snapshotFlag(1), 1);
    // Pressing on a name and releasing over another cell toggles nothing.
    QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, centre(0, 4));
    QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, centre(1, 4));
    EXPECT_EQ(ecu->ToleranceFlag[4], 0);
    // This limit is never saved, so unlike the flag there is nothing to take back: the window must
    // still have NaN for it.
    grid()->setCell(1, 4, QStringLiteral("3"));
    editor->ui.BitBtn8->click();
    EXPECT_EQ(editor->result(), QDialog::Rejected);
    EXPECT_EQ(ecu->ToleranceFlag[1], 0);
    EXPECT_EQ(snapshotFlag(1), 0);
    EXPECT_TRUE(std::isnan(ecu->Tolerance[0][0][4]));
    // The label keeps its three short fields; had the clicks or the cancel written it anew, it
    // would have twenty.
    EXPECT_EQ(ecu->visio_label, QStringLiteral("1:0:1:"));
}

TEST_F(ToleranceEditorTest, LockedRowsRefuseFlagsAndEditing)
{
    openEditor();
    // Row 5 is locked by its scale and row 6 by its name, yet both must give the same message.
    for (int row : {5, 6}) {
        boxes.clear();
        click(0, row);
        ASSERT_EQ(boxes.size(), 1u) << row;
        EXPECT_EQ(boxes[0].caption, t(editortexts::kLoadError));
        EXPECT_EQ(boxes[0].text, t(editortexts::kTextValued));
        EXPECT_EQ(ecu->ToleranceFlag[static_cast<size_t>(row)], 0);
        boxes.clear();
        // A double click arrives as several mouse events but must bring up a single box.
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, centre(2, row));
        EXPECT_EQ(boxes.size(), 1u);
        // Editing is refused by switching off the edit triggers of the whole grid, not of one
        // cell, so a press on a free row has to bring them back, which the press on row 7 checks.
        EXPECT_EQ(grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
    QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, centre(2, 7));
    EXPECT_NE(grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(ToleranceEditorTest, TypingGivesOneDecimalCommaAndRefusesOtherCharacters)
{
    openEditor();
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, centre(1, 7));
    // Qt item views create their cell editor as a child of the viewport; the search from the grid
    // is a fallback.
    auto* line = grid()->viewport()->findChild<QLineEdit*>();
    if (!line)
        line = grid()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->clear();
    // A typed point counts as the decimal mark and turns into a comma, without a beep.
    QTest::keyClicks(line, QStringLiteral("-1.5"));
    EXPECT_EQ(line->text(), QStringLiteral("-1,5"));
    EXPECT_EQ(beeps, 0);
    // Three of the four keys are refused with a beep each: the second comma, the letter and the
    // blank. The 7 is taken, so -1,5 becomes -1,57.
    QTest::keyClicks(line, QStringLiteral(",a 7"));
    EXPECT_EQ(line->text(), QStringLiteral("-1,57"));
    EXPECT_EQ(beeps, 3);
    // Return beeps too, which makes the fourth.
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(beeps, 4);
}

TEST_F(ToleranceEditorTest, AFileWrittenLoadsBackToTheSameGrid)
{
    openEditor();
    // Two limits in different columns, one of them in exponent form, so both the column order and
    // the number text must survive the trip.
    grid()->setCell(3, 2, QStringLiteral("750"));
    grid()->setCell(6, 9, QStringLiteral("1E-05"));
    const QString path = home.filePath(QStringLiteral("out.prd"));
    editor->writeFile(path);
    ASSERT_TRUE(boxes.empty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The first line is the unit code. Each parameter then has two lines, its flag and its quoted
    // name with six limits, all ended by CR LF. Row 0 is flagged with 0 to 10, and the last 0 here
    // is already the flag of row 1.
    EXPECT_TRUE(bytes.startsWith("8\r\n1\r\n\"P0\",\"0\",\"10\",\"\",\"\",\"\",\"\"\r\n0\r\n"));
    std::vector<std::vector<QString>> before;
    for (int r = 0; r < kParams; ++r)
        before.push_back(cellsOf(r));
    // Every limit is overwritten first, so a grid that matches afterwards can have got its values
    // from nowhere but the file.
    for (int r = 0; r < kParams; ++r)
        for (int c = 1; c < 7; ++c)
            grid()->setCell(c, r, QStringLiteral("99"));
    editor->loadFile(path);
    ASSERT_TRUE(boxes.empty());
    for (int r = 0; r < kParams; ++r)
        for (int c = 0; c < 7; ++c) {
            const QString want = before[static_cast<size_t>(r)][static_cast<size_t>(c)];
            // No limit reads back as one blank, which means the same.
            EXPECT_EQ(grid()->cell(c, r), want.isEmpty() ? QStringLiteral(" ") : want) << r << "," << c;
        }
    // The cells now hold blanks where they were empty, and both must be written alike for the
    // second file to equal the first.
    editor->writeFile(path);
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), bytes);
}

// A disk that takes no more bytes (here: a file size limit, which fails the write as a full disk does)
// must not leave an empty file in place of the one the user had, and must say so.
TEST_F(ToleranceEditorTest, AWriteThatFailsKeepsTheOldFileAndSaysSo)
{
    openEditor();
    const std::string old = "8\r\n";
    const QString path = writeFile(old);
    {
        // Sixteen bytes are far fewer than twenty parameters need, so the write has to fail part
        // of the way through.
        const FileSizeLimit full(16);
        ASSERT_TRUE(full.ok());
        editor->writeFile(path);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, t(editortexts::kError));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), old);
    // Nothing but t.prd may be in the folder, so a partly written helper file left beside it would
    // fail the test as well.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("t.prd")});
}

// Every way a tolerance file cannot be written is told in the program's own words, with the file's path:
// a folder that takes no new file, a disk that takes no more bytes, and a file the user made read-only.
TEST_F(ToleranceEditorTest, AFileThatCannotBeWrittenIsToldInTheProgramsWords)
{
    // The name is a path below the home folder, fullDisk puts the size limit on the write, and
    // text and reason are the first and last lines of the expected box, with the path between
    // them.
    struct Case
    {
        const char* name;
        bool fullDisk;
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"no such folder/t.prd", false, FileErrorText::kCannotCreate, FileErrorText::kNoFolder},
        {"t.prd", true, FileErrorText::kCannotWrite, FileErrorText::kTooLarge},
        {"kept.prd", false, FileErrorText::kCannotWrite, FileErrorText::kReadOnlyFile},
    };
    const QString kept = home.filePath(QStringLiteral("kept.prd"));
    // The unnamed stream closes at the end of this statement, so the four bytes are written before
    // the next line makes the file read-only.
    std::ofstream(kept.toStdString()) << "kept";
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0444), 0);
    openEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        const QString path = home.filePath(QString::fromUtf8(c.name));
        {
            // The limit is made anew for each case; RLIM_INFINITY means none, so the other two
            // cases fail for their own reason and not for lack of room.
            const FileSizeLimit full(c.fullDisk ? 16 : RLIM_INFINITY);
            ASSERT_TRUE(full.ok());
            editor->writeFile(path);
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, t(editortexts::kError));
        EXPECT_EQ(boxes[0].text,
                  t(c.text) + QStringLiteral("\n ") + path + QStringLiteral("\n") + t(c.reason));
    }
    QFile left(kept);
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    EXPECT_EQ(left.readAll(), QByteArray("kept"));
    // The file must still be read-only: a save that lifted the protection or put a new file in its
    // place would show here, even with the content unchanged.
    EXPECT_EQ(left.permissions() & QFileDevice::WriteOwner, 0);
}

TEST_F(ToleranceEditorTest, LoadedFlagsActAtOnceButLockedRowsStayOff)
{
    openEditor();
    std::string file = "8\r\n";
    // Eight flagged rows, 0 to 7, cover the locked rows 5 and 6 and end just before row 8, which
    // must keep its cells.
    for (int r = 0; r < 8; ++r)
        file += "1\r\n\"x\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\"\r\n";
    editor->loadFile(writeFile(file));
    ASSERT_TRUE(boxes.empty());
    EXPECT_EQ(grid()->cell(1, 7), QStringLiteral("1"));
    // The name column shows the file's text, even where it differs from the parameter's own name.
    EXPECT_EQ(grid()->cell(0, 7), QStringLiteral("x"));
    EXPECT_EQ(grid()->cell(1, 8), QString()); // rows past the file stay
    EXPECT_EQ(ecu->ToleranceFlag[1], 1);
    EXPECT_EQ(snapshotFlag(1), 1);
    EXPECT_EQ(ecu->ToleranceFlag[5], 0);
    EXPECT_EQ(ecu->ToleranceFlag[6], 0);
    EXPECT_TRUE(std::isnan(ecu->Tolerance[0][0][7])); // limits wait for "save"
    // Flags that came from a file are taken back by a cancel just as clicked ones are.
    editor->reject();
    EXPECT_EQ(ecu->ToleranceFlag[1], 0);
}

// Each refusal says what is wrong with the file, and names it unless it is sound but of another unit.
TEST_F(ToleranceEditorTest, FilesThatDoNotFitChangeNothing)
{
    openEditor();
    // Where this sound row stands before the damage, a loader that filled the grid while still
    // reading would already have changed row 0 and be caught.
    const std::string row = "1\r\n\"x\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\"\r\n";
    const std::string name = "\"Обороты двигателя\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\"\r\n";
    struct Case
    {
        const char* why;
        std::string bytes;
        const char* text;
        bool named;
    };
    // The file that is both UTF-8 and of unit 9 sets the order of the checks: it must be refused
    // for its encoding, not for its unit. The box gives the path in every case but the plain wrong
    // unit.
    const Case cases[] = {
        {"another unit type", "9\r\n" + row, editortexts::kWrongUnit, false},
        {"cut after a flag line", "8\r\n" + row + "1\r\n", editortexts::kDamagedFile, true},
        {"cut inside a field", "8\r\n" + row + "1\r\n\"y\",\"1", editortexts::kDamagedFile, true},
        {"a limit that is no number", "8\r\n" + row + "1\r\n\"y\",\"1-2\"\r\n", editortexts::kDamagedFile,
         true},
        {"a flag that is no number", "8\r\n" + row + "on\r\n\"y\",\"1\"\r\n", editortexts::kDamagedFile,
         true},
        {"an overlong line", "8\r\n1\r\n\"" + std::string(2000, 'z') + "\"\r\n", editortexts::kDamagedFile,
         true},
        {"empty", "", editortexts::kDamagedFile, true},
        {"saved as UTF-8", "8\r\n" + row + "1\r\n" + name, editortexts::kNotWindows1251, true},
        {"saved as UTF-8, of another unit", "9\r\n1\r\n" + name, editortexts::kNotWindows1251, true},
        {"a byte Windows-1251 has no character for",
         "8\r\n" + row + "1\r\n\"" + Cp1251::fromUtf8("Ток") + "\x98\",\"1\"\r\n",
         editortexts::kNotWindows1251, true},
    };
    std::vector<std::vector<QString>> before;
    for (int r = 0; r < kParams; ++r)
        before.push_back(cellsOf(r));
    const auto flags = ecu->ToleranceFlag;
    // Runs after each refusal and not once at the end, so a change is reported under the file that
    // made it. Flags are included because a loaded flag would act at once.
    const auto expectUnchanged = [&] {
        for (int r = 0; r < kParams; ++r)
            EXPECT_EQ(cellsOf(r), before[static_cast<size_t>(r)]) << r;
        EXPECT_EQ(ecu->ToleranceFlag, flags);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        boxes.clear();
        const QString path = writeFile(c.bytes);
        editor->loadFile(path);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, t(editortexts::kLoadError));
        EXPECT_EQ(boxes[0].text, c.named ? t(c.text) + "\n " + path : t(c.text));
        expectUnchanged();
    }
    // A file that cannot be read at all.
    boxes.clear();
    const QString missing = home.filePath(QStringLiteral("missing.prd"));
    editor->loadFile(missing);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, t(FileErrorText::kCannotRead) + "\n " + missing);
    expectUnchanged();
}

// A named pipe chosen as the file is refused at once, as a file that cannot be read, and changes nothing.
TEST_F(ToleranceEditorTest, APipeIsRefusedAtOnce)
{
    openEditor();
    const QString before = grid()->cell(1, 0);
    const QString path = home.filePath(QStringLiteral("pipe.prd"));
    // Opening a named pipe for reading normally waits until someone opens it for writing, so an
    // editor that just opened the path would hang. If released() is true, the editor did wait.
    const FifoInPlace pipe(path.toStdString());
    ASSERT_TRUE(pipe.ok());
    editor->loadFile(path);
    EXPECT_FALSE(pipe.released()) << "the editor waited on the pipe";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, t(editortexts::kLoadError));
    EXPECT_EQ(boxes[0].text, t(FileErrorText::kCannotRead) + "\n " + path);
    EXPECT_EQ(grid()->cell(1, 0), before);
}

// The same file in Windows-1251 loads without a word and shows its names as they were written.
TEST_F(ToleranceEditorTest, AWindows1251FileKeepsItsRussianNames)
{
    openEditor();
    // The name has a comma inside its quotes, which must not split the field; the 6 found in the
    // last column shows that the limits still line up.
    const std::string name = "\"Обороты двигателя, °C\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\"\r\n";
    editor->loadFile(writeFile("8\r\n1\r\n" + Cp1251::fromUtf8(name)));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(grid()->cell(0, 0), t("Обороты двигателя, °C"));
    EXPECT_EQ(grid()->cell(6, 0), QStringLiteral("6"));
}

TEST_F(ToleranceEditorTest, TheSettingsMenuOpensTheEditorModally)
{
    bool seen = false;
    // Queued before the trigger, since the menu command returns only when the dialog closes, and
    // the reject here is what closes it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        seen = dialog && Predel == dialog && dialog->windowTitle() == t(editortexts::kToleranceEditorCaption);
        if (dialog)
            dialog->reject();
    });
    ecu->ui.N2->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Predel, nullptr);
}

// The built-in profile of the January 5.1 unit with 3000 rpm limits (code 9): its file round-trips byte
// for byte, and a save without edits keeps every limit and flag.
TEST_F(ToleranceEditorTest, BuiltInProfileRoundTripsThroughAFile)
{
    EngineProfileState profile;
    EngineData data;
    ASSERT_TRUE(EngineSetup::prepare(9, Hub().ProgramDir, 1.0f, profile, data));
    // This number goes into the first line of the file, and a file with another number is refused
    // on loading, so it must be set before the editor writes or reads.
    Hub().UnitType = 9;
    // The profile is filled in while the window is hidden, because showing it is what rebuilds the
    // limits and flags from the labels. The copies below are taken after that, as the state to
    // compare with.
    ecu->hide();
    fillEngineWindowState(profile, *ecu);
    ecu->show();
    const auto tolerance = ecu->Tolerance;
    const auto flags = ecu->ToleranceFlag;
    openEditor();
    const int rows = ecu->paramCount();
    ASSERT_EQ(grid()->rowCount(), rows);
    EXPECT_EQ(grid()->cell(5, 3), QStringLiteral("2900"));

    const QString path = home.filePath(QStringLiteral("profile.prd"));
    editor->writeFile(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file is also parsed without the editor, so its content is checked by itself and not just
    // through the grid that produced it.
    const ToleranceFile::ParseResult parsed =
        ToleranceFile::parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.File.UnitCode, 9);
    ASSERT_EQ(static_cast<int>(parsed.File.Rows.size()), rows);
    for (int r = 0; r < rows; ++r) {
        EXPECT_EQ(parsed.File.Rows[static_cast<size_t>(r)].Flag, flags[static_cast<size_t>(r)]) << r;
        EXPECT_EQ(QString::fromStdString(parsed.File.Rows[static_cast<size_t>(r)].Fields[0]),
                  ecu->ParamName[static_cast<size_t>(r)]);
    }
    // Writing the parsed rows again must give the same bytes, so nothing in the file is lost or
    // reworded by the parser.
    EXPECT_EQ(QByteArray::fromStdString(ToleranceFile::write(parsed.File)), bytes);
    EXPECT_FALSE(bytes.contains("\n\n"));
    EXPECT_TRUE(bytes.startsWith("9\r\n"));

    editor->loadFile(path);
    ASSERT_TRUE(boxes.empty());
    editor->writeFile(path);
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), bytes);

    // Nothing was edited, but each limit has still gone from number to text, through the file and
    // back to a number.
    editor->BitBtn7Click();
    EXPECT_EQ(ecu->ToleranceFlag, flags);
    for (int c = 0; c < 3; ++c)
        for (int b = 0; b < 2; ++b)
            for (int r = 0; r < rows; ++r) {
                const float want =
                    tolerance[static_cast<size_t>(c)][static_cast<size_t>(b)][static_cast<size_t>(r)];
                const float got =
                    ecu->Tolerance[static_cast<size_t>(c)][static_cast<size_t>(b)][static_cast<size_t>(r)];
                // NaN never equals NaN, so missing limits are compared apart. The others must
                // match exactly, not nearly: the text has to carry enough digits to give back the
                // same float.
                if (std::isnan(want))
                    EXPECT_TRUE(std::isnan(got)) << c << b << r;
                else
                    EXPECT_EQ(got, want) << c << b << r;
            }
}

TEST_F(ToleranceEditorTest, Screenshot)
{
    const char* path = std::getenv("QUILLMAR_SCREENSHOT_PREDEL");
    if (!path)
        GTEST_SKIP() << "set QUILLMAR_SCREENSHOT_PREDEL to a file name to write one";
    openEditor();
    EXPECT_TRUE(editor->grab().save(QString::fromLocal8Bit(path)));
}

// The names of every engine unit, written to a tolerance file by the program, read back as they were: none
// of them is taken for text in another code page.
TEST(ToleranceFiles, EveryEngineProfileReadsBackItsOwnFile)
{
    QTemporaryDir dir;
    int profiles = 0;
    for (int code = 1; code <= 46; ++code) {
        EngineProfileState state;
        EngineData data;
        // Codes without a profile are passed over, and so is one whose preparation fails; the
        // count at the end is what reveals the latter.
        if (!EngineSetup::canPrepare(code) ||
            !EngineSetup::prepare(code, dir.path().toStdString() + "/", 1.0f, state, data))
            continue;
        ++profiles;
        ToleranceFile::Content content;
        content.UnitCode = code;
        // The list of names ends at the first empty one, so later entries are not written.
        for (std::string_view name : state.ParamName) {
            if (name.empty())
                break;
            // Flag 0 and empty limits will do, since the names are what could be mistaken for
            // another encoding.
            content.Rows.push_back({0, {std::string(name), "", "", "", "", "", ""}});
        }
        const ToleranceFile::ParseResult parsed = ToleranceFile::parse(ToleranceFile::write(content));
        ASSERT_TRUE(parsed.ok()) << code << " line " << parsed.Line;
        // The sizes must agree before the loop below uses one index for both lists.
        ASSERT_EQ(parsed.File.Rows.size(), content.Rows.size()) << code;
        for (size_t r = 0; r < content.Rows.size(); ++r)
            EXPECT_EQ(parsed.File.Rows[r].Fields[0], content.Rows[r].Fields[0]) << code;
    }
    // 14 + 8 + 3 = 25. Without this count, a unit that could no longer be prepared would be
    // skipped and the test would still pass.
    EXPECT_EQ(profiles, 25); // codes 1..14, 27..34 and 42..44
}
