// A regular file read whole up to a bound, whatever size it says it has: a file of a few bytes, one longer
// than the bound, and a kernel file that says it is empty.
#include "platform/RegularFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace {

struct ReadCase
{
    const char* name;
    std::size_t size;  // bytes written
    std::size_t bound; // bytes read at most
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c)
{
    return out << c.name;
}

class RegularFileRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(RegularFileRead, GivesTheFileUpToTheBound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("file").toStdString();
    std::string text;
    for (std::size_t i = 0; i < GetParam().size; ++i)
        text += char('a' + i % 26);
    std::ofstream(path, std::ios::binary) << text;

    RegularFile file(path);
    ASSERT_TRUE(file.isOpen());
    const auto read = file.read(GetParam().bound);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, text.substr(0, GetParam().bound));
}

INSTANTIATE_TEST_SUITE_P(Sizes, RegularFileRead,
                         ::testing::Values(ReadCase{"Empty", 0, 100}, ReadCase{"Small", 10, 1 << 20},
                                           ReadCase{"AtTheBound", 4096, 4096},
                                           ReadCase{"OverTheBound", 5000, 4096}),
                         [](const auto& info) { return std::string(info.param.name); });

// /proc files say they hold nothing, yet hold their text.
TEST(RegularFile, ReadsAFileLongerThanItSays)
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(expected.empty());
    RegularFile file("/proc/self/cmdline");
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.read(1 << 20), expected);
}

} // namespace
