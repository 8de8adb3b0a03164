/*
 * Checks how COM numbers turn into Linux device paths: built-in ranges, the names listed for them,
 * and a text file that overrides single entries. The file tests write a configuration into a
 * temporary folder, load it, and look at what the load leaves behind: devices, messages and the
 * readable flag. Each load starts again from the defaults, so entries and messages of an earlier
 * file do not carry over.
 */
#include "platform/PortMap.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace {

struct DefaultCase
{
    int index;
    const char* device;
};

// COM numbers start at 1 and device numbers at 0 in each block: 32 is the sixteenth number of the
// block that starts at 17, so it gives ttyACM15. The rows take both ends of each block. 73 and 99
// are valid numbers without a default, while 0, 100 and -1 lie outside the range; both kinds give
// an empty path.
constexpr DefaultCase DefaultCases[] = {
    {1, "/dev/ttyUSB0"},
    {16, "/dev/ttyUSB15"},
    {17, "/dev/ttyACM0"},
    {32, "/dev/ttyACM15"},
    {33, "/dev/rfcomm0"},
    {40, "/dev/rfcomm7"},
    {41, "/dev/ttyS0"},
    {72, "/dev/ttyS31"},
    {73, ""},
    {99, ""},
    {0, ""},
    {100, ""},
    {-1, ""},
};

TEST(PortMap, DefaultsAtTheRangeEdges)
{
    const PortMap map;
    for (const auto& c : DefaultCases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(map.device(c.index), c.device);
    }
}

TEST(PortMap, ItemTexts)
{
    // Index 0 is a list entry with a name but no device, so itemText answers for it where device
    // gives an empty string.
    EXPECT_EQ(PortMap::itemText(0), "AUTO");
    EXPECT_EQ(PortMap::itemText(1), "COM1");
    EXPECT_EQ(PortMap::itemText(99), "COM99");
    EXPECT_EQ(PortMap::itemText(100), "");
    EXPECT_EQ(PortMap::itemText(-1), "");
}

class PortMapFile : public ::testing::Test
{
  protected:
    std::string write(const std::string& text)
    {
        const std::string path = dir.filePath("comports.cfg").toStdString();
        // The stream is a temporary, closed and flushed at the end of this statement, so the file
        // is complete before its path reaches load.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    QTemporaryDir dir;
    PortMap map;
};

TEST_F(PortMapFile, GoodLinesOverrideAndMalformedOnesAreNamed)
{
    // The three accepted lines cover spaces around name and path, a trailing remark, a lower-case
    // name and a carriage return before the line end.
    map.load(write("# adapters on this bench\n"
                   "\n"
                   "COM1=/dev/pts/7\n"
                   "  COM72 = /dev/ttyQM0  # the simulator\n"
                   "com73=/dev/sim\r\n"
                   "COM5 /dev/ttyX\n"
                   "LPT1=/dev/lp0\n"
                   "COM0=/dev/zero-port\n"
                   "COM100=/dev/big\n"
                   "COM3=\n"
                   "COM4=relative/path\n"
                   "COMx=/dev/y\n"
                   "=/dev/z\n"));
    EXPECT_EQ(map.device(1), "/dev/pts/7");
    EXPECT_EQ(map.device(72), "/dev/ttyQM0");
    EXPECT_EQ(map.device(73), "/dev/sim");
    // Rejected lines leave the defaults alone.
    EXPECT_EQ(map.device(3), "/dev/ttyUSB2");
    EXPECT_EQ(map.device(4), "/dev/ttyUSB3");
    EXPECT_EQ(map.device(5), "/dev/ttyUSB4");
    EXPECT_EQ(map.device(100), "");

    const auto& messages = map.messages();
    ASSERT_EQ(messages.size(), 8u);
    for (size_t i = 0; i < messages.size(); ++i) {
        const std::string prefix = "comports.cfg, строка " + std::to_string(6 + i) + ": ";
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // for a prefix.
        EXPECT_EQ(messages[i].rfind(prefix, 0), 0u) << messages[i];
        EXPECT_GT(messages[i].size(), prefix.size()) << messages[i];
    }
}

TEST_F(PortMapFile, MissingFileKeepsTheDefaultsSilently)
{
    map.load(dir.filePath("absent.cfg").toStdString());
    EXPECT_TRUE(map.messages().empty());
    EXPECT_EQ(map.device(17), "/dev/ttyACM0");
}

TEST_F(PortMapFile, ReloadForgetsTheEarlierFile)
{
    map.load(write("COM2=/dev/first\nbad line\n"));
    // The first file has to have taken effect, or the default found after the second load would
    // prove nothing.
    ASSERT_EQ(map.device(2), "/dev/first");
    map.load(write("COM9=/dev/second\n"));
    EXPECT_EQ(map.device(2), "/dev/ttyUSB1");
    EXPECT_EQ(map.device(9), "/dev/second");
    EXPECT_TRUE(map.messages().empty());
}

TEST_F(PortMapFile, LaterLineWins)
{
    // The three bytes are a UTF-8 byte order mark, which must not become part of the first name.
    // The literal is split because the C of COM7 is a hex digit and would be drawn into the
    // escape.
    map.load(write("\xEF\xBB\xBF"
                   "COM7=/dev/a\nCOM7=/dev/b\n"));
    EXPECT_EQ(map.device(7), "/dev/b");
    EXPECT_TRUE(map.messages().empty());
}

TEST_F(PortMapFile, BinaryGarbageNeverBreaksIt)
{
    std::string junk;
    // The factor 131 is odd, so the low byte runs through all 256 values, line feeds and zero
    // bytes among them, sixteen times over.
    for (int i = 0; i < 4096; ++i)
        junk.push_back(char((i * 131 + 7) & 0xFF));
    // The leading line feed ends the last junk line, so that the good entry stands on a line of
    // its own.
    junk += "\nCOM10=/dev/after-junk\n";
    map.load(write(junk));
    EXPECT_EQ(map.device(10), "/dev/after-junk");
    EXPECT_EQ(map.device(11), "/dev/ttyUSB10");
    EXPECT_FALSE(map.messages().empty());
    for (const std::string& message : map.messages())
        for (const char c : message.substr(message.find(':')))
            EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20) << message;
}

// Control bytes and stray bytes of a name show as "?" in its message, never as broken text.
TEST_F(PortMapFile, BadNameIsShownPrintable)
{
    // Each of the two bad bytes shows as one question mark, and the space inside the name is kept.
    map.load(write("\x01\xff COM=/dev/x\n"));
    ASSERT_EQ(map.messages().size(), 1u);
    EXPECT_EQ(map.messages()[0],
              "comports.cfg, строка 1: неизвестное имя порта \"?? COM\" (ожидается COM1..COM99)");
}

} // namespace

namespace {

// A file that gives no port is unreadable; a missing one, comments only, or one good line among bad ones is
// not. A folder in its place gives no port either.
TEST_F(PortMapFile, AFileThatGivesNoPortIsUnreadable)
{
    const std::pair<std::string, bool> texts[] = {{"\x01\xff junk\nCOM=\n", false},
                                                  {"# nothing mapped yet\n\n", true},
                                                  {"bad line\nCOM3=/dev/ttyUSB7\n", true}};
    for (const auto& [text, readable] : texts) {
        map.load(write(text));
        EXPECT_EQ(map.readable(), readable) << text;
    }
    map.load(dir.filePath("absent.cfg").toStdString());
    EXPECT_TRUE(map.readable());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.cfg"));
    map.load(dir.filePath("folder.cfg").toStdString());
    EXPECT_FALSE(map.readable());
    EXPECT_EQ(map.device(3), "/dev/ttyUSB2");
}

} // namespace
