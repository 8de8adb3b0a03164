/*
 * Checks which font file DisplayFont registers for a program folder and which family it then gives
 * for a text. Each test works in its own temporary folder, puts an INI/Crystal.ttf there or leaves
 * it out, and calls registerFont before it looks at a family. The registration is not held by a
 * test object, so the fixture's teardown has to drop it.
 */
#include "widgets/DisplayFont.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DisplayFontTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (!QFile::exists(DisplayFont::SystemFontFile))
            GTEST_SKIP() << "fonts-dseg is not installed";
    }
    // Runs even when SetUp skipped the test, so unregisterFont is also called with nothing
    // registered.
    void TearDown() override { DisplayFont::unregisterFont(); }

    QString programDir() const { return dir.path() + "/"; }

    QTemporaryDir dir;
};

TEST_F(DisplayFontTest, UsesTheSystemSevenSegmentFontWithoutCrystal)
{
    const QString family = DisplayFont::registerFont(programDir());
    EXPECT_TRUE(family.startsWith("DSEG7")) << family.toStdString();
    EXPECT_EQ(DisplayFont::family(), family);
    EXPECT_TRUE(QFontDatabase::families().contains(family));
}

TEST_F(DisplayFontTest, PrefersCrystalInTheProgramFolder)
{
    // Any loadable font file stands in for Crystal.ttf; a different face shows which file was taken.
    ASSERT_TRUE(QDir(dir.path()).mkdir("INI"));
    // replace() returns the path unchanged if the name is not in it; the DSEG14 check below would
    // then fail, not pass by mistake.
    const QString other =
        QString(DisplayFont::SystemFontFile).replace("DSEG7Classic-Regular", "DSEG14Classic-Regular");
    if (!QFile::exists(other))
        GTEST_SKIP() << "no second DSEG face";
    ASSERT_TRUE(QFile::copy(other, dir.filePath("INI/Crystal.ttf")));
    EXPECT_TRUE(DisplayFont::registerFont(programDir()).startsWith("DSEG14"));
}

// Seven segments draw numbers; a word ("RUS" would read "rub") takes the fourteen-segment face.
TEST_F(DisplayFontTest, WordsTakeTheFourteenSegmentFace)
{
    if (!QFile::exists(DisplayFont::WordFontFile))
        GTEST_SKIP() << "no fourteen-segment face";
    const QString numbers = DisplayFont::registerFont(programDir());
    // The E of an exponent does not make "3,9321E5" a word, and an empty text keeps the numbers'
    // family.
    const std::pair<const char*, bool> texts[] = {{"RUS", true},       {"EUR", true}, {"Альт.", true},
                                                  {"12,50", false},    {"-3", false}, {"---", false},
                                                  {"3,9321E5", false}, {"", false}};
    for (const auto& [text, word] : texts) {
        const QString family = DisplayFont::familyFor(QString::fromUtf8(text));
        EXPECT_EQ(family.startsWith("DSEG14"), word) << text << " " << family.toStdString();
        if (!word) {
            EXPECT_EQ(family, numbers) << text;
        }
    }
    EXPECT_TRUE(QFontDatabase::families().contains(DisplayFont::familyFor(QStringLiteral("RUS"))));
}

// A Crystal.ttf of the user's draws words and numbers alike, as it always did.
TEST_F(DisplayFontTest, CrystalDrawsWordsToo)
{
    // QFile::copy creates no folders, so INI must exist first.
    ASSERT_TRUE(QDir(dir.path()).mkdir("INI"));
    // A seven-segment file makes the check sharp: a switch to the fourteen-segment face for "RUS"
    // would change the family.
    ASSERT_TRUE(QFile::copy(DisplayFont::SystemFontFile, dir.filePath("INI/Crystal.ttf")));
    const QString family = DisplayFont::registerFont(programDir());
    EXPECT_EQ(DisplayFont::familyFor(QStringLiteral("RUS")), family);
}

TEST_F(DisplayFontTest, AnUnreadableCrystalFallsBackToTheSystemFont)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("INI"));
    QFile bad(dir.filePath("INI/Crystal.ttf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a font");
    // Closing flushes the bytes, so registerFont finds a file that exists but does not load.
    bad.close();
    EXPECT_TRUE(DisplayFont::registerFont(programDir()).startsWith("DSEG7"));
}

} // namespace
