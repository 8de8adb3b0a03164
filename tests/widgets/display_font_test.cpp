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
    const QString other = QString(DisplayFont::SystemFontFile).replace("DSEG7Classic-Regular", "DSEG14Classic-Regular");
    if (!QFile::exists(other))
        GTEST_SKIP() << "no second DSEG face";
    ASSERT_TRUE(QFile::copy(other, dir.filePath("INI/Crystal.ttf")));
    EXPECT_TRUE(DisplayFont::registerFont(programDir()).startsWith("DSEG14"));
}

TEST_F(DisplayFontTest, AnUnreadableCrystalFallsBackToTheSystemFont)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("INI"));
    QFile bad(dir.filePath("INI/Crystal.ttf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a font");
    bad.close();
    EXPECT_TRUE(DisplayFont::registerFont(programDir()).startsWith("DSEG7"));
}

} // namespace
