/*
 * Checks that text labels unpack into the arrays of an engine window state and pack again into the
 * same text, and that stored properties survive a trip through an INI file. The label tests set
 * strings on a state, call rebuildFromLabels and then read the arrays, so any starting values must
 * be in place before that call. Separators carry the structure: commas end the entries of a set,
 * colons end groups, flags and limits. The property tests save from one object and load into a new
 * one, inside a temporary directory that goes away with the test.
 */
#include "decode/EngineWindowState.h"
#include "decode/HiddenLabels.h"
#include "engine/EnginePropStorage.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace enginewindow;

namespace {

// Names the first n parameters P0, P1 and so on, and leaves the rest of the state at its defaults.
// The caller must keep n within the length of ParamName, as the loop does not check it.
EngineWindowState stateWithParams(int n)
{
    EngineWindowState s;
    for (int k = 0; k < n; ++k)
        s.ParamName[static_cast<size_t>(k)] = QStringLiteral("P%1").arg(k);
    return s;
}

} // namespace

TEST(HiddenLabels, PlainSetRoundTripKeepsTickOrder)
{
    HiddenLabels::SetRow row{};
    // 77 does not occur in the text, so an entry that still holds it was not written by the
    // parser.
    row.fill(77);
    HiddenLabels::parsePlainRow(QStringLiteral("3,5,2,9,"), row);
    EXPECT_EQ(row[0], 3);
    EXPECT_EQ(row[1], 5);
    EXPECT_EQ(row[2], 2);
    EXPECT_EQ(row[3], 9);
    EXPECT_EQ(row[4], 77); // entries the text does not reach keep their values
    // Entry 0 is the count: 3 means that 5, 2 and 9 follow, so the 77s behind them are not
    // written. With a count of 0 the same row gives just "0,", although its old entries are still
    // there.
    EXPECT_EQ(HiddenLabels::formatSet(row), QStringLiteral("3,5,2,9,"));
    row[0] = 0;
    EXPECT_EQ(HiddenLabels::formatSet(row), QStringLiteral("0,"));
}

TEST(HiddenLabels, GroupedSetsFillTheirRowsAndKeepTheRest)
{
    EngineWindowState s = stateWithParams(10);
    // Starts from 4 so that the zeros expected below can only come from the label.
    for (auto& set : s.ListSets)
        set.fill(4);
    // Nine groups: the first has count 3 and entries 0, 5, 3; the other eight are empty sets. A 0
    // after the count is a normal entry, not an end mark.
    s.ComboList_label = QStringLiteral("3,0,5,3,:0,:0,:0,:0,:0,:0,:0,:0,:");
    s.rebuildFromLabels();
    EXPECT_EQ(s.ListSets[0][0], 3);
    EXPECT_EQ(s.ListSets[0][1], 0);
    EXPECT_EQ(s.ListSets[0][2], 5);
    EXPECT_EQ(s.ListSets[0][3], 3);
    for (int set = 1; set < 9; ++set)
        EXPECT_EQ(s.ListSets[static_cast<size_t>(set)][0], 0) << set;
    // Passes nine rows as one flat span, which relies on the rows lying next to each other with
    // kSetEntries values each.
    EXPECT_EQ(HiddenLabels::formatSetGroups({s.ListSets[0].data(), 9 * HiddenLabels::kSetEntries}, 9),
              s.ComboList_label);
}

TEST(HiddenLabels, LimitsWithNoLimitMarksAndDecimalComma)
{
    std::array<float, 8> limits;
    limits.fill(5.0f);
    // Seven tokens for eight limits, so the last one keeps its 5. The colon separates, which
    // leaves the comma free as decimal mark: "12,8" is 12.8.
    HiddenLabels::parseLimits(QStringLiteral("<:<:0:0:0:120:12,8:"), limits);
    // No limit is held as NaN, which is unequal even to itself, so EXPECT_EQ could not test it.
    EXPECT_TRUE(std::isnan(limits[0]));
    EXPECT_TRUE(std::isnan(limits[1]));
    EXPECT_EQ(limits[2], 0.0f);
    EXPECT_EQ(limits[5], 120.0f);
    EXPECT_FLOAT_EQ(limits[6], 12.8f);
    EXPECT_EQ(limits[7], 5.0f);
    // The span stops at seven to leave out the untouched limit; NaN goes back to "<".
    EXPECT_EQ(HiddenLabels::formatLimits({limits.data(), 7}), QStringLiteral("<:<:0:0:0:120:12,8:"));
    // A token that is no number is no limit.
    HiddenLabels::parseLimits(QStringLiteral("abc:"), limits);
    EXPECT_TRUE(std::isnan(limits[0]));
}

TEST(HiddenLabels, FlagsAndChartModesRoundTrip)
{
    EngineWindowState s = stateWithParams(5);
    s.ToleranceFlag.fill(1);
    s.visio_label = QStringLiteral("1:0:1:");
    // Ten groups of eight modes; only the first and the last hold values other than 0, which shows
    // that rows are not shifted.
    s.GHeight_label = QStringLiteral(
        "0,1,2,0,0,0,0,0,:0,0,0,0,0,0,0,0,:0,0,0,0,0,0,0,0,:0,0,0,0,0,0,0,0,:0,0,0,0,0,0,0,0,:"
        "0,0,0,0,0,0,0,0,:0,0,0,0,0,0,0,0,:0,0,0,0,0,0,0,0,:0,0,0,0,0,0,0,0,:2,2,0,0,0,0,0,0,:");
    s.rebuildFromLabels();
    EXPECT_EQ(s.ToleranceFlag[0], 1);
    EXPECT_EQ(s.ToleranceFlag[1], 0);
    EXPECT_EQ(s.ToleranceFlag[2], 1);
    EXPECT_EQ(s.ToleranceFlag[3], 1); // beyond the text: kept
    EXPECT_EQ(s.GraphMode[0][1], 1);
    EXPECT_EQ(s.GraphMode[0][2], 2);
    EXPECT_EQ(s.GraphMode[9][0], 2);
    EXPECT_EQ(HiddenLabels::formatGroupedRows({s.GraphMode[0].data(), 80}, 8, 10), s.GHeight_label);
    EXPECT_EQ(HiddenLabels::formatFlags({s.ToleranceFlag.data(), 3}), QStringLiteral("1:0:1:"));
}

TEST(HiddenLabels, EmptyLabelsLeaveTheDefaultsOfTheSetUp)
{
    EngineWindowState s = stateWithParams(10);
    // Count 2 with entries 4 and 6, set before the rebuild, which must not clear them when the
    // labels are empty.
    s.ListSets[2] = {2, 4, 6};
    s.Tolerance[1][0][3] = 2.5f;
    s.rebuildFromLabels();
    EXPECT_EQ(s.ListSets[2][0], 2);
    EXPECT_EQ(s.ListSets[2][2], 6);
    EXPECT_EQ(s.Tolerance[1][0][3], 2.5f);
    for (const auto& group : s.GraphMode)
        for (int mode : group)
            EXPECT_EQ(mode, 0);
}

TEST(HiddenLabels, StoredValuesFromAnEditedFileAreMadeSafe)
{
    EngineWindowState s = stateWithParams(10);
    // Unknown slots, duplicates, a count larger than the entries, too many graphs, bad modes.
    s.ComboList10 = QStringLiteral("6,3,300,3,-1,7,9,");
    s.ComboList9 = QStringLiteral("10,0,1,2,3,4,5,6,7,8,9,");
    // Modes 7 and -3 turn into 0, while 2 is kept.
    s.GHeight_label = QStringLiteral("7,-3,2,0,0,0,0,0,:");
    s.rebuildFromLabels();
    const auto& list = s.ListSets[kUserListSet];
    EXPECT_EQ(list[0], 3);
    EXPECT_EQ(list[1], 3);
    EXPECT_EQ(list[2], 7);
    EXPECT_EQ(list[3], 9);
    EXPECT_EQ(s.GraphSets[kUserGraphSet][0], kMaxUserGraphs);
    EXPECT_EQ(s.GraphMode[0][0], 0);
    EXPECT_EQ(s.GraphMode[0][1], 0);
    EXPECT_EQ(s.GraphMode[0][2], 2);
}

TEST(EngineStoredProps, SavesAndLoadsTheSeventeenProperties)
{
    QTemporaryDir dir;
    // The INI folder does not exist yet, so save has to create it.
    const QString path = dir.filePath(QStringLiteral("INI/m154r83.ini"));
    EngineStoredProps out;
    out.Left = 10;
    out.Top = 20;
    out.Width = 800;
    out.Height = 600;
    out.WindowState = 0;
    out.ActivePage = out.TabIndex = 3;
    out.ComboBox4 = 9;
    out.ComboBox5 = 2;
    out.GHeight_label = QStringLiteral("0,1,:");
    out.ComboList10 = QStringLiteral("2,7,3,");
    out.ComboList9 = QStringLiteral("1,4,");
    ASSERT_TRUE(out.save(path));
    EngineStoredProps in;
    ASSERT_TRUE(in.load(path));
    EXPECT_EQ(in.TabIndex, 3);
    EXPECT_EQ(in.ComboBox4, 9);
    EXPECT_EQ(in.ComboBox5, 2);
    EXPECT_EQ(in.ComboList10, out.ComboList10);
    EXPECT_EQ(in.ComboList9, out.ComboList9);
    EXPECT_EQ(in.GHeight_label, out.GHeight_label);
    EXPECT_EQ(in.Width, 800);
    // Counts the keys in the file itself, so a property added to save also needs a new
    // kProperties.
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).allKeys().size(), EngineStoredProps::kProperties);
}

// Whatever text the settings reader gave (an edited file can hold escapes and a leading '@'), a save
// writes it so that it loads back the same.
TEST(EngineStoredProps, AnyTextLoadsBackAsSaved)
{
    // QSettings gives a leading '@' a meaning of its own, so such texts must be escaped to come
    // back as plain strings. The others try control characters, a NUL followed by hex digits,
    // which an escape could swallow, surrogates without their partner, quotes, a backslash and
    // outer spaces. The split literal keeps the F from being read as part of \x01.
    const QString texts[] = {
        QStringLiteral("@"),
        QStringLiteral("@@2,7,"),
        QStringLiteral("@Variant(abc)"),
        QStringLiteral("@Invalid()"),
        QStringLiteral("@ByteArray(1,2)"),
        QStringLiteral("1\n2\t3\r\n"),
        QString(QChar(0)) + QStringLiteral("0a"),
        QStringLiteral("\x01"
                       "F\x1f\u007f;#=, "),
        QString(QChar(0xD800)) + QStringLiteral("x") + QString(QChar(0xDC00)),
        QStringLiteral("Обороты 😀 \"q\" \\"),
        QStringLiteral("  padded  "),
    };
    QTemporaryDir dir;
    for (const QString& text : texts) {
        const QString path = dir.filePath(QStringLiteral("m.ini"));
        EngineStoredProps out;
        out.GHeight_label = text;
        // Doubling puts the special characters in the middle too, and the x below moves a leading
        // '@' away from the start.
        out.ComboList10 = text + text;
        out.ComboList9 = QStringLiteral("x") + text;
        ASSERT_TRUE(out.save(path));
        EngineStoredProps in;
        ASSERT_TRUE(in.load(path));
        EXPECT_EQ(in.GHeight_label, out.GHeight_label) << text.toStdString();
        EXPECT_EQ(in.ComboList10, out.ComboList10) << text.toStdString();
        EXPECT_EQ(in.ComboList9, out.ComboList9) << text.toStdString();
    }
}

// A disk that takes no more bytes (a file size limit fails the write as a full disk does) leaves the
// file of the last good save whole, and the save says it failed.
TEST(EngineStoredProps, AFailedSaveKeepsTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("INI/m154r83.ini"));
    EngineStoredProps old;
    old.ComboList10 = QStringLiteral("2,7,3,");
    old.ComboList9 = QStringLiteral("say \"1\" \\ 4,");
    ASSERT_TRUE(old.save(path));
    EngineStoredProps changed = old;
    // The 200 spaces push the new content well past the 64 bytes allowed below.
    changed.ComboList10 = QStringLiteral("3,1,2,3,") + QString(200, QLatin1Char(' '));
    {
        // The inner block ends the limit's life before the file is loaded again.
        const FileSizeLimit full(64);
        ASSERT_TRUE(full.ok());
        EXPECT_FALSE(changed.save(path));
    }
    EngineStoredProps in;
    ASSERT_TRUE(in.load(path));
    EXPECT_EQ(in.ComboList10, old.ComboList10);
    EXPECT_EQ(in.ComboList9, old.ComboList9);
    // The failed save must not leave a partial file beside the old one either.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("INI"))).entryList(QDir::Files),
              QStringList{QStringLiteral("m154r83.ini")});
}

TEST(EngineStoredProps, CorruptValuesAreClamped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    {
        // The block matters: QSettings writes its pending values when destroyed, and load needs
        // them on disk.
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("PageControl2/TabIndex"), 42);
        ini.setValue(QStringLiteral("ListPage/ComboBox4.ItemIndex"), -7);
        ini.setValue(QStringLiteral("Form/WindowState"), 9);
        ini.setValue(QStringLiteral("Form/Left"), -50000);
        ini.setValue(QStringLiteral("Form/Width"), 90000);
        ini.setValue(QStringLiteral("Form/Height"), 3);
        ini.setValue(QStringLiteral("GraphPage/ComboBox5.ItemIndex"), QStringLiteral("garbage"));
    }
    EngineStoredProps p;
    p.ComboBox5 = 4;
    ASSERT_TRUE(p.load(path));
    // Fits the window into the 1024 by 768 area: width 90000 becomes 1024, height 3 rises to 150
    // and left -50000 moves to 0.
    p.clampPlacement(QRect(0, 0, 1024, 768));
    // An index out of range falls back to the first item, not the nearest: 42 of 6 gives 0, not 5.
    EXPECT_EQ(EngineStoredProps::clampIndex(p.TabIndex, 6), 0);
    EXPECT_EQ(EngineStoredProps::clampIndex(p.ComboBox4, 10), 0);
    EXPECT_EQ(p.ComboBox5, 4); // not a number: the value before stays
    EXPECT_EQ(p.WindowState, 2);
    EXPECT_EQ(p.Width, 1024);
    EXPECT_EQ(p.Height, 150);
    EXPECT_EQ(p.Left, 0);
}
