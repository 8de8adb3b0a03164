/*
 * Checks how seed keys are read from lines of unit code, sixteen hexadecimal digits and algorithm
 * name, and which file they come from. Text is parsed directly or loaded from a path, then an
 * entry is asked for by unit code; a unit with no accepted line has none.
 */
#include "engine/decode/SeedKeyFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>

namespace {

TEST(SeedKeyFile, ReadsValidLinesAndSkipsTheRest)
{
    SeedKeyFile f;
    f.parse("# keys for the bench\n"
            "31 0011223344556677 test-xor   # trailing comment\r\n"
            "32 00112233445566 test-xor\n"        // code too short
            "32 00112233445566ZZ test-xor\n"      // not hexadecimal
            "10 0011223344556677 test-xor\n"      // no security access for this unit
            "32 0011223344556677\n"               // no algorithm
            "32 0011223344556677 a b\n"           // extra word
            "31 FFFFFFFFFFFFFFFF other\n"         // second line for 31: the first holds
            "\n");
    std::optional<SeedKeyEntry> e = f.entry(31);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->UnitCode, 31);
    EXPECT_EQ(e->AccessCode, (std::array<uint8_t, 8>{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}));
    // The accepted line goes on with spaces, a comment and \r\n; none of it may stick to the name.
    EXPECT_EQ(e->Algorithm, "test-xor");
    // Each line for 32 breaks a different rule, so wrongly accepting just one would leave an entry
    // here.
    EXPECT_FALSE(f.entry(32));
    EXPECT_FALSE(f.entry(10));
}

TEST(SeedKeyFile, LowerCaseDigitsAndTabs)
{
    std::optional<SeedKeyEntry> e = SeedKeyFile::parseLine("\t32\tA1b2C3d4E5f60718\tx");
    ASSERT_TRUE(e);
    // Digit pairs fill the array from left to right: A1 is byte 0, 18 is byte 7.
    EXPECT_EQ(e->AccessCode[0], 0xA1);
    EXPECT_EQ(e->AccessCode[7], 0x18);
}

TEST(SeedKeyFile, MissingFileKnowsNoKey)
{
    QTemporaryDir dir;
    SeedKeyFile f;
    // Gives the failed load an entry to drop; on an empty object the last check would prove
    // nothing.
    f.parse("31 0011223344556677 test-xor\n");
    EXPECT_FALSE(f.load(dir.filePath("INI/seedkey.cfg").toStdString()));
    EXPECT_FALSE(f.entry(31));
}

TEST(SeedKeyFile, LoadsFromTheProgramFolderUnlessOverridden)
{
    QTemporaryDir dir;
    const std::string programDir = dir.path().toStdString() + "/";
    ::unsetenv(SeedKeyFile::kEnvironmentOverride);
    EXPECT_EQ(SeedKeyFile::defaultPath(programDir), programDir + "INI/seedkey.cfg");
    const std::string other = programDir + "keys.cfg";
    std::ofstream(other) << "32 0102030405060708 test-xor\n";
    ::setenv(SeedKeyFile::kEnvironmentOverride, other.c_str(), 1);
    // The variable is looked up at each call: the same folder gave the default path before it was
    // set.
    EXPECT_EQ(SeedKeyFile::defaultPath(programDir), other);
    SeedKeyFile f;
    EXPECT_TRUE(f.load(SeedKeyFile::defaultPath(programDir)));
    EXPECT_TRUE(f.entry(32));
    ::unsetenv(SeedKeyFile::kEnvironmentOverride);
}

} // namespace
