/*
 * Checks that the program's folder follows QUILLMAR_HOME, is created with its missing parents and
 * ends in a slash, and that INI and LOG are made below a given folder without disturbing what is
 * there.
 */
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ProgramFolder, EnvironmentOverridesAndEndsWithSlash)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString home = dir.filePath("nested/home");
    setenv("QUILLMAR_HOME", home.toUtf8().constData(), 1);
    EXPECT_EQ(programFolder(), home.toStdString() + "/");
    EXPECT_TRUE(QDir(home).exists());
    // The variable belongs to the whole process and would steer later tests if it stayed set.
    unsetenv("QUILLMAR_HOME");
}

TEST(ProgramFolder, SubfoldersAreMadeOnceAndKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string base = dir.path().toStdString() + "/";
    makeProgramSubfolders(base);
    EXPECT_TRUE(QDir(dir.filePath("INI")).exists());
    EXPECT_TRUE(QDir(dir.filePath("LOG")).exists());

    QFile kept(dir.filePath("LOG/ecu.log"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    makeProgramSubfolders(base);
    EXPECT_TRUE(QFile::exists(dir.filePath("LOG/ecu.log")));
}

TEST(ProgramFolder, AFileInTheWayIsNotAnError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile blocker(dir.filePath("INI"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file holds the name INI, so that folder can't be made; LOG must still appear.
    makeProgramSubfolders(dir.path().toStdString() + "/");
    EXPECT_TRUE(QDir(dir.filePath("LOG")).exists());
}

} // namespace
