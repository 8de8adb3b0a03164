/*
 * Checks how a unit's key entry is found: in a file under the program folder, or in the one an
 * environment variable names. Each test works in its own temporary program folder.
 */
#include "decode/SecurityKeys.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>

namespace {

struct KeyFolder : ::testing::Test
{
    QTemporaryDir dir;
    std::string programDir;

    // The environment belongs to the whole process, so the override is removed before and after
    // each test; a leftover value would redirect the next lookup.
    void SetUp() override
    {
        ::unsetenv(SecurityKeys::kEnvironmentOverride);
        // File names are appended directly, so the path must end in a slash.
        programDir = dir.path().toStdString() + "/";
        QDir(dir.path()).mkpath("INI");
    }
    void TearDown() override { ::unsetenv(SecurityKeys::kEnvironmentOverride); }
    void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
};

TEST_F(KeyFolder, WithoutAFileNoUnitHasAKey)
{
    EXPECT_EQ(SecurityKeys::keyFilePath(programDir), programDir + "INI/seedkey.cfg");
    EXPECT_FALSE(SecurityKeys::entryFor(31, programDir));
    EXPECT_FALSE(SecurityKeys::entryFor(32, programDir));
}

TEST_F(KeyFolder, OnlyTheUnitsOwnValidLineCounts)
{
    // Unit 32 fails on its algorithm name. Unit 30 has the same code and algorithm as 31 and still
    // gets no entry.
    write(programDir + "INI/seedkey.cfg", "31 0123456789ABCDEF test-xor\n"
                                          "32 0123456789ABCDEF unknown-algorithm\n"
                                          "30 0123456789ABCDEF test-xor\n");
    std::optional<SeedKey::Entry> e = SecurityKeys::entryFor(31, programDir);
    ASSERT_TRUE(e);
    EXPECT_FALSE(SecurityKeys::entryFor(32, programDir));
    EXPECT_FALSE(SecurityKeys::entryFor(30, programDir));
    // The key function is the shared computation with the file's code and algorithm.
    EXPECT_EQ(SecurityKeys::keyFunction(*e)(0x11223344),
              SeedKey::computeKey("test-xor", 0x0123456789ABCDEFull, 0x11223344));
}

TEST_F(KeyFolder, EnvironmentNamesAnotherFile)
{
    // This file lies outside INI, so only the override can lead to it.
    const std::string other = programDir + "keys.cfg";
    write(other, "32 FEDCBA9876543210 test-xor\n");
    ::setenv(SecurityKeys::kEnvironmentOverride, other.c_str(), 1);
    EXPECT_EQ(SecurityKeys::keyFilePath(programDir), other);
    EXPECT_TRUE(SecurityKeys::entryFor(32, programDir));
}

} // namespace
