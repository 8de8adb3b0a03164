/*
 * Fixes the stored form of the settings, a 69-byte image with each value at a set offset, low byte
 * first, and the way it is read and saved. Most read tests put bytes in option.cfg, read them over
 * values that differ, and compare whole images, so that a field changed by mistake shows too. The
 * save tests make a write fail, or kill it, and check that the old file survives whole. The last
 * test goes through TCOMPortFunc and the shared Hub, so it sets the program folder and the options
 * itself.
 */
#include "link/MainHub.h"
#include "link/OptionFile.h"
#include "link/TCOMPortFunc.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/support/FifoInPlace.h"
#include "tests/support/ReadOnlyFolder.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The file the design values give, field by field.
const Bytes DesignImage{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xC8, 0x00,
                        0x00, 0x00, 0x37, 0x00, 0x00, 0x00, 0x19, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                        0x00, 0x2C, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// Gives the fixed-size image the same type as the bytes read from a file, whose length can differ,
// so that the two compare directly.
Bytes toBytes(const std::array<uint8_t, OptionFile::Size>& image)
{
    return Bytes(image.begin(), image.end());
}

// Gives each test a new temporary folder, removed afterwards with its contents. option.cfg does
// not exist until the test makes it, which the missing-file test relies on.
class OptionFileTest : public ::testing::Test
{
  protected:
    // Must stay declared before path, whose initializer asks it for the folder.
    QTemporaryDir dir;
    std::string path = dir.filePath(QStringLiteral("option.cfg")).toStdString();

    // Reads what is on the disk without OptionFile, following a link in the file's place. A
    // missing file gives an empty vector, just as an empty file does.
    Bytes contents() const
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Writes raw bytes past OptionFile, so that a test can make short, long or out-of-range files.
    // Truncation matters when a test puts a shorter file after a longer one, such as 14 bytes
    // after 58.
    void put(const Bytes& bytes) const
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Values inside every range but different from every design value.
    static OptionValues unusual()
    {
        // KLineBaudIndex is not set here: the range test below shows that even a stored 1 is read
        // as 0. A field added to OptionValues needs a value here, or the tests that compare images
        // can't tell whether it was read.
        OptionValues v;
        v.KLinePortIndex = 7;
        v.InitCycle = 4;
        v.RequestInterval = 990;
        v.P3Interval = 120;
        v.TiniMs = 31;
        v.UseDtr = 1;
        v.UseRts = 1;
        v.InitMethod1 = 0;
        v.ConnectAttempts = 42;
        v.AdapterKind = akElm327;
        v.ElmPortIndex = 99;
        v.ElmBaudIndex = 3;
        v.ToleranceIndication = 1;
        v.LastTreeIndex = 69;
        v.GraphPoints = 6000;
        v.AutoStart = 0;
        v.KLineTestMethod = 1;
        return v;
    }
};

TEST_F(OptionFileTest, DesignValuesGiveTheKnownSixtyNineBytes)
{
    ASSERT_TRUE(OptionFile::write(path, OptionValues{}));
    // Checks the file as well as image(), so that the write is shown to add nothing around the 69
    // bytes.
    EXPECT_EQ(contents(), DesignImage);
    EXPECT_EQ(toBytes(OptionFile::image(OptionValues{})), DesignImage);
}

TEST_F(OptionFileTest, EachFieldSitsAtItsOffsetLittleEndian)
{
    // One changed field: set alters it in the design values, and bytes is what must then stand at
    // offset.
    struct Case
    {
        std::function<void(OptionValues&)> set;
        size_t offset;
        Bytes bytes;
    };
    // Thirteen four-byte fields fill offsets 0 to 51, then ToleranceIndication takes the single
    // byte at 52, so the fields after it start at odd offsets: 53, 57, 61 and 65. For example,
    // GraphPoints 6000 is 0x1770 and is stored at 57 as 70 17 00 00. Values such as 0x0A0B0C0D lie
    // outside their range on purpose: image() stores what it is given, and the ranges are applied
    // on reading.
    const std::vector<Case> cases{
        {[](OptionValues& v) { v.KLinePortIndex = 0x0A0B0C0D; }, 0, {0x0D, 0x0C, 0x0B, 0x0A}},
        {[](OptionValues& v) { v.KLineBaudIndex = -1; }, 4, {0xFF, 0xFF, 0xFF, 0xFF}},
        {[](OptionValues& v) { v.InitCycle = 0x0102; }, 8, {0x02, 0x01, 0, 0}},
        {[](OptionValues& v) { v.RequestInterval = 1000; }, 12, {0xE8, 0x03, 0, 0}},
        {[](OptionValues& v) { v.P3Interval = 999; }, 16, {0xE7, 0x03, 0, 0}},
        {[](OptionValues& v) { v.TiniMs = 24; }, 20, {0x18, 0, 0, 0}},
        {[](OptionValues& v) { v.UseDtr = 1; }, 24, {1, 0, 0, 0}},
        {[](OptionValues& v) { v.UseRts = 1; }, 28, {1, 0, 0, 0}},
        {[](OptionValues& v) { v.InitMethod1 = 0; }, 32, {0, 0, 0, 0}},
        {[](OptionValues& v) { v.ConnectAttempts = 100; }, 36, {100, 0, 0, 0}},
        {[](OptionValues& v) { v.AdapterKind = akElm327; }, 40, {0, 0, 0, 0}},
        {[](OptionValues& v) { v.ElmPortIndex = 98; }, 44, {98, 0, 0, 0}},
        {[](OptionValues& v) { v.ElmBaudIndex = 3; }, 48, {3, 0, 0, 0}},
        {[](OptionValues& v) { v.ToleranceIndication = 1; }, 52, {1}},
        {[](OptionValues& v) { v.LastTreeIndex = 0x11223344; }, 53, {0x44, 0x33, 0x22, 0x11}},
        {[](OptionValues& v) { v.GraphPoints = 6000; }, 57, {0x70, 0x17, 0, 0}},
        {[](OptionValues& v) { v.AutoStart = 0; }, 61, {0, 0, 0, 0}},
        {[](OptionValues& v) { v.KLineTestMethod = 1; }, 65, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        OptionValues v;
        c.set(v);
        // Starts from the whole design image and replaces only the field's own bytes, so the
        // comparison also fails if setting one field disturbs another.
        Bytes expected = DesignImage;
        std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + static_cast<long>(c.offset));
        EXPECT_EQ(toBytes(OptionFile::image(v)), expected) << "field at offset " << c.offset;
    }
}

TEST_F(OptionFileTest, ReadsBackWhatWasWritten)
{
    ASSERT_TRUE(OptionFile::write(path, unusual()));
    // Starts from the design values, so the values that differ from them can only have come from
    // the file.
    OptionValues read;
    ASSERT_EQ(OptionFile::read(path, read), OptionFile::ReadResult::Ok);
    EXPECT_EQ(OptionFile::image(read), OptionFile::image(unusual()));
    EXPECT_TRUE(OptionFile::available());
}

TEST_F(OptionFileTest, ShortFileLeavesTheMissingFieldsAsTheyWere)
{
    // 52 bytes: the first thirteen fields; the byte and the four after it are not in the file.
    put(Bytes(DesignImage.begin(), DesignImage.begin() + 52));
    // Starting from unusual() tells the two groups apart. Fields in the file take its design
    // values, as KLinePortIndex goes from 7 to 0, while those past byte 51 keep what the caller
    // had, such as 69 and 6000.
    OptionValues v = unusual();
    ASSERT_EQ(OptionFile::read(path, v), OptionFile::ReadResult::Ok);
    EXPECT_EQ(v.KLinePortIndex, 0);
    EXPECT_EQ(v.RequestInterval, 200);
    EXPECT_EQ(v.AdapterKind, akKLine);
    EXPECT_EQ(v.ElmBaudIndex, 1);
    EXPECT_EQ(v.ToleranceIndication, 1);
    EXPECT_EQ(v.LastTreeIndex, 69);
    EXPECT_EQ(v.GraphPoints, 6000);
    EXPECT_EQ(v.AutoStart, 0);
    EXPECT_EQ(v.KLineTestMethod, 1);
}

TEST_F(OptionFileTest, CutFieldTakesTheBytesThereInItsLowBytes)
{
    // 58 bytes end one byte into GraphPoints: 0x2C replaces the low byte of 6000 (0x1770).
    put(Bytes(DesignImage.begin(), DesignImage.begin() + 58));
    OptionValues v = unusual();
    ASSERT_EQ(OptionFile::read(path, v), OptionFile::ReadResult::Ok);
    // Bytes 53 to 56 are all within the 58, so this field is replaced whole.
    EXPECT_EQ(v.LastTreeIndex, 0);
    // Only the lowest byte changes: 0x1770 becomes 0x172C, or 5932, which is still within the
    // field's range and so is kept.
    EXPECT_EQ(v.GraphPoints, 0x172C);
    EXPECT_EQ(v.AutoStart, 0);

    // 14 bytes end two bytes into RequestInterval: 0x00C8 over 990 (0x03DE) gives 200.
    put(Bytes(DesignImage.begin(), DesignImage.begin() + 14));
    // Set afresh because the first read has already replaced the leading fields; without this,
    // P3Interval would be 55 from the file and not 120.
    v = unusual();
    ASSERT_EQ(OptionFile::read(path, v), OptionFile::ReadResult::Ok);
    EXPECT_EQ(v.InitCycle, 1);
    EXPECT_EQ(v.RequestInterval, 200);
    EXPECT_EQ(v.P3Interval, 120);
}

TEST_F(OptionFileTest, EmptyFileChangesNothing)
{
    put({});
    OptionValues v = unusual();
    // An empty file is the extreme case of a short one: it is reported as Ok, not as Missing, and
    // each field keeps the caller's value.
    ASSERT_EQ(OptionFile::read(path, v), OptionFile::ReadResult::Ok);
    EXPECT_EQ(OptionFile::image(v), OptionFile::image(unusual()));
}

TEST_F(OptionFileTest, LongerFileIsReadForItsFirstSixtyNineBytes)
{
    Bytes bytes = toBytes(OptionFile::image(unusual()));
    // Five bytes beyond the image. The test fails if they reach a field, and also if the reader
    // insists on an exact length.
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x05});
    put(bytes);
    OptionValues v;
    ASSERT_EQ(OptionFile::read(path, v), OptionFile::ReadResult::Ok);
    EXPECT_EQ(OptionFile::image(v), OptionFile::image(unusual()));
}

TEST_F(OptionFileTest, MissingFileChangesNothingAndIsReported)
{
    OptionValues v = unusual();
    EXPECT_EQ(OptionFile::read(path, v), OptionFile::ReadResult::Missing);
    EXPECT_EQ(OptionFile::image(v), OptionFile::image(unusual()));
    // available() follows the outcome of the file access: false after the failed read, and true
    // again after the write below without another read.
    EXPECT_FALSE(OptionFile::available());
    ASSERT_TRUE(OptionFile::write(path, OptionValues{}));
    EXPECT_TRUE(OptionFile::available());
}

TEST_F(OptionFileTest, UnreadableFileChangesNothing)
{
    struct Case
    {
        const char* name;
        std::function<int(const char*)> make;
        OptionFile::ReadResult result;
    };
    // Both calls return 0 on success, which the loop checks. A link that points to itself exists
    // but can't be opened, because following it never reaches a file; that must not be reported as
    // Missing.
    const Case cases[] = {
        {"folder in the file's place", [](const char* p) { return ::mkdir(p, 0755); },
         OptionFile::ReadResult::Folder},
        {"link to itself", [](const char* p) { return ::symlink(p, p); }, OptionFile::ReadResult::Unreadable},
    };
    // Clears the entry the previous case made, with rmdir for a folder or unlink for a link. The
    // call that doesn't fit fails, and its result is ignored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::rmdir(path.c_str());
        ::unlink(path.c_str());
        ASSERT_EQ(c.make(path.c_str()), 0);
        OptionValues v = unusual();
        EXPECT_EQ(OptionFile::read(path, v), c.result);
        EXPECT_EQ(OptionFile::image(v), OptionFile::image(unusual()));
        EXPECT_FALSE(OptionFile::available());
    }
}

// A named pipe in the file's place would hold the read until someone writes to it: it is refused unopened.
TEST_F(OptionFileTest, PipeInTheFilesPlaceIsRefusedAtOnce)
{
    const FifoInPlace pipe(path);
    ASSERT_TRUE(pipe.ok());
    OptionValues v = unusual();
    EXPECT_EQ(OptionFile::read(path, v), OptionFile::ReadResult::NotRegular);
    EXPECT_FALSE(pipe.released()) << "the read waited on the pipe";
    EXPECT_EQ(OptionFile::image(v), OptionFile::image(unusual()));
    EXPECT_FALSE(OptionFile::available());
}

// A link the user keeps in the file's place stays a link: the save replaces, whole, the file it leads to,
// by a relative or an absolute path, through a chain of links, or made anew where the link points.
TEST_F(OptionFileTest, SaveThroughALinkReplacesTheLinkedFileAndKeepsTheLink)
{
    const std::string kept = dir.filePath(QStringLiteral("kept")).toStdString();
    ASSERT_EQ(::mkdir(kept.c_str(), 0755), 0);
    // One layout of links. They are made in the order listed, and existing tells whether the
    // target holds old content before the save or is left for the save to create.
    struct Case
    {
        const char* why;
        std::vector<std::pair<std::string, std::string>> links; // link, what it holds; the last is option.cfg
        std::string file;                                       // where the settings end up
        bool existing;
    };
    const std::string settings = kept + "/settings.bin";
    // A relative link counts from the folder the link is in. In the chain, option.cfg leads to
    // kept/step, whose "settings.bin" therefore means kept/settings.bin and not a file beside
    // option.cfg.
    const Case cases[] = {
        {"relative", {{path, "kept/settings.bin"}}, settings, true},
        {"absolute", {{path, settings}}, settings, true},
        {"chain", {{kept + "/step", "settings.bin"}, {path, kept + "/step"}}, settings, true},
        {"to a file not there yet", {{path, "kept/new.bin"}}, kept + "/new.bin", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ::unlink(settings.c_str());
        ::unlink(c.file.c_str());
        if (c.existing)
            std::ofstream(c.file, std::ios::binary) << "old";
        for (const auto& [link, to] : c.links)
            ASSERT_EQ(::symlink(to.c_str(), link.c_str()), 0);

        ASSERT_TRUE(OptionFile::write(path, unusual()));

        for (const auto& [link, to] : c.links) {
            struct stat info;
            // lstat looks at the link itself; stat would follow it and report a regular file even
            // if the link were intact, so it could not tell the two apart.
            ASSERT_EQ(::lstat(link.c_str(), &info), 0);
            EXPECT_TRUE(S_ISLNK(info.st_mode)) << link;
            std::vector<char> held(4096);
            // readlink adds no terminating zero, so the string is built from the returned length;
            // a failure gives -1 and is turned into an empty string, which can't match the target.
            const ssize_t n = ::readlink(link.c_str(), held.data(), held.size());
            EXPECT_EQ(std::string(held.data(), n > 0 ? size_t(n) : 0), to);
        }
        // Read by its own name, not through the link, to show that the data reached the linked
        // file.
        std::ifstream in(c.file, std::ios::binary);
        EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), toBytes(OptionFile::image(unusual())));
        EXPECT_EQ(contents(), toBytes(OptionFile::image(unusual()))); // read through the link
        // No temporary file is left in either folder.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("option.cfg")});
        for (const auto& [link, to] : c.links)
            ::unlink(link.c_str());
        ::unlink(c.file.c_str());
        // The case's own links and file are removed first, so an entry still found here was left
        // behind by the save. The next case also needs the folder empty, as symlink fails on a
        // name already taken.
        EXPECT_TRUE(QDir(QString::fromStdString(kept)).isEmpty());
    }
}

// Every message names the file it is about.
TEST_F(OptionFileTest, FolderInTheFilesPlaceCannotBeReplaced)
{
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    std::string error;
    EXPECT_FALSE(OptionFile::write(path, OptionValues{}, &error));
    EXPECT_EQ(error, " Невозможно сохранить данные в файл\n " + path + "\n На месте файла находится папка");
    EXPECT_TRUE(QDir(QString::fromStdString(path)).exists());
    // The filter lists files and not folders, so the folder named option.cfg doesn't count, and an
    // empty list means that no temporary file was left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{});
}

TEST_F(OptionFileTest, ValuesOutsideTheirControlsTakeTheirDesignDefaults)
{
    // One stored value: set puts it into the settings, get picks the same field from what was
    // read, and expected is what the reader must make of it.
    struct Case
    {
        const char* name;
        std::function<void(OptionValues&)> set;
        std::function<int(const OptionValues&)> get;
        int expected;
    };
    // A value out of range is not moved to the nearest limit: interval 1001 gives 200 and not
    // 1000, and 6001 points give 300. An index outside the tree gives NoTreeNode. Rows that expect
    // their own value back mark limits that are still accepted: port 99, cycle 0, P3 1000 and
    // TiniL 100.
    const std::vector<Case> cases{
        {"K-Line port -1", [](OptionValues& v) { v.KLinePortIndex = -1; },
         [](const OptionValues& v) { return v.KLinePortIndex; }, 0},
        {"K-Line port 100", [](OptionValues& v) { v.KLinePortIndex = 100; },
         [](const OptionValues& v) { return v.KLinePortIndex; }, 0},
        {"K-Line port 99", [](OptionValues& v) { v.KLinePortIndex = 99; },
         [](const OptionValues& v) { return v.KLinePortIndex; }, 99},
        {"K-Line baud 1", [](OptionValues& v) { v.KLineBaudIndex = 1; },
         [](const OptionValues& v) { return v.KLineBaudIndex; }, 0},
        {"cycle 11", [](OptionValues& v) { v.InitCycle = 11; },
         [](const OptionValues& v) { return v.InitCycle; }, 1},
        {"cycle 0", [](OptionValues& v) { v.InitCycle = 0; },
         [](const OptionValues& v) { return v.InitCycle; }, 0},
        {"interval 99", [](OptionValues& v) { v.RequestInterval = 99; },
         [](const OptionValues& v) { return v.RequestInterval; }, 200},
        {"interval 1001", [](OptionValues& v) { v.RequestInterval = 1001; },
         [](const OptionValues& v) { return v.RequestInterval; }, 200},
        {"P3 54", [](OptionValues& v) { v.P3Interval = 54; },
         [](const OptionValues& v) { return v.P3Interval; }, 55},
        {"P3 1000", [](OptionValues& v) { v.P3Interval = 1000; },
         [](const OptionValues& v) { return v.P3Interval; }, 1000},
        {"TiniL 0", [](OptionValues& v) { v.TiniMs = 0; }, [](const OptionValues& v) { return v.TiniMs; },
         25},
        {"TiniL 150", [](OptionValues& v) { v.TiniMs = 150; }, [](const OptionValues& v) { return v.TiniMs; },
         25},
        {"TiniL 100", [](OptionValues& v) { v.TiniMs = 100; }, [](const OptionValues& v) { return v.TiniMs; },
         100},
        {"DTR 2", [](OptionValues& v) { v.UseDtr = 2; }, [](const OptionValues& v) { return v.UseDtr; }, 0},
        {"RTS -1", [](OptionValues& v) { v.UseRts = -1; }, [](const OptionValues& v) { return v.UseRts; }, 0},
        {"method 5", [](OptionValues& v) { v.InitMethod1 = 5; },
         [](const OptionValues& v) { return v.InitMethod1; }, 1},
        {"attempts 0", [](OptionValues& v) { v.ConnectAttempts = 0; },
         [](const OptionValues& v) { return v.ConnectAttempts; }, 3},
        {"attempts 101", [](OptionValues& v) { v.ConnectAttempts = 101; },
         [](const OptionValues& v) { return v.ConnectAttempts; }, 3},
        {"adapter 2", [](OptionValues& v) { v.AdapterKind = 2; },
         [](const OptionValues& v) { return v.AdapterKind; }, akKLine},
        {"ELM port -1", [](OptionValues& v) { v.ElmPortIndex = -1; },
         [](const OptionValues& v) { return v.ElmPortIndex; }, 0},
        {"ELM baud 4", [](OptionValues& v) { v.ElmBaudIndex = 4; },
         [](const OptionValues& v) { return v.ElmBaudIndex; }, 1},
        {"tolerance 2", [](OptionValues& v) { v.ToleranceIndication = 2; },
         [](const OptionValues& v) { return int(v.ToleranceIndication); }, 0},
        {"tree node 70", [](OptionValues& v) { v.LastTreeIndex = 70; },
         [](const OptionValues& v) { return v.LastTreeIndex; }, OptionFile::NoTreeNode},
        {"tree node -2", [](OptionValues& v) { v.LastTreeIndex = -2; },
         [](const OptionValues& v) { return v.LastTreeIndex; }, OptionFile::NoTreeNode},
        {"points 299", [](OptionValues& v) { v.GraphPoints = 299; },
         [](const OptionValues& v) { return v.GraphPoints; }, 300},
        {"points 6001", [](OptionValues& v) { v.GraphPoints = 6001; },
         [](const OptionValues& v) { return v.GraphPoints; }, 300},
        {"auto start 3", [](OptionValues& v) { v.AutoStart = 3; },
         [](const OptionValues& v) { return v.AutoStart; }, 1},
        {"test method -1", [](OptionValues& v) { v.KLineTestMethod = -1; },
         [](const OptionValues& v) { return v.KLineTestMethod; }, 0},
    };
    for (const Case& c : cases) {
        // The other fields hold unusual but valid values, so a reader that dropped the whole file
        // because of one bad field would be noticed.
        OptionValues stored = unusual();
        c.set(stored);
        put(toBytes(OptionFile::image(stored)));
        OptionValues v;
        ASSERT_EQ(OptionFile::read(path, v), OptionFile::ReadResult::Ok);
        EXPECT_EQ(c.get(v), c.expected) << c.name;
        // The other fields are read as they stand.
        OptionValues others = v;
        // Puts the tested value back into what was read. The image must then equal the stored one;
        // a remaining difference would be a second field that the read had changed.
        c.set(others);
        EXPECT_EQ(OptionFile::image(others), OptionFile::image(stored)) << c.name;
    }
}

TEST_F(OptionFileTest, FolderThatDoesNotExistCannotTakeTheFile)
{
    std::string error;
    // Adding ".d/option.cfg" to the path names a folder option.cfg.d, which is never made.
    EXPECT_FALSE(OptionFile::write(path + ".d/option.cfg", OptionValues{}, &error));
    EXPECT_EQ(error, " Невозможно создать файл\n " + path + ".d/option.cfg\n Нет такой папки");
    EXPECT_FALSE(OptionFile::available());
}

TEST_F(OptionFileTest, WriteProtectedFolderKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind root";
    ASSERT_TRUE(OptionFile::write(path, unusual()));
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0555), 0);
    std::string error;
    // The folder gets its write permission back right after the save and before the checks, so
    // that the temporary folder can be removed even when a check fails.
    EXPECT_FALSE(OptionFile::write(path, OptionValues{}, &error));
    ::chmod(dir.path().toLocal8Bit().constData(), 0755);
    // The old file exists, yet the message is about creating one: a save needs a new file in the
    // folder first, and the folder's mode 0555 refuses it.
    EXPECT_EQ(error, " Невозможно создать файл\n " + path + "\n Нет прав на запись");
    EXPECT_EQ(contents(), toBytes(OptionFile::image(unusual())));
}

TEST_F(OptionFileTest, FailedWriteKeepsTheOldFileWhole)
{
    ASSERT_TRUE(OptionFile::write(path, unusual()));
    // A file size limit of 10 bytes makes the write fail in the middle of the image.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it lets the
    // write fail with EFBIG, which is the reason the message must give.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays as it was, so an ordinary user may
    // raise the soft one again afterwards.
    rlimit tight = old;
    tight.rlim_cur = 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    std::string error;
    // The result is kept and checked later, because the limit binds the whole process: a test
    // report written to a file would hit the 10 bytes as well.
    const bool written = OptionFile::write(path, OptionValues{}, &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(error,
              " Невозможно сохранить данные в файл\n " + path + "\n Файл больше, чем позволяет система");
    EXPECT_EQ(contents(), toBytes(OptionFile::image(unusual())));
    // The half-written new file must be gone too, not just the old one kept.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("option.cfg")});
}

// A disk mounted read-only, and a file the user made read-only: the settings are not saved and the box says
// why. The read-only file is left as it is, also by root, who could write it: its mode is what the user set.
TEST_F(OptionFileTest, AReadOnlyDiskOrFileIsNotWritten)
{
    ASSERT_TRUE(OptionFile::write(path, unusual()));
    {
        // Held in a block of its own so that the folder can be written again before the chmod
        // below, which a read-only disk would refuse.
        const ReadOnlyFolder shut(dir.path().toStdString());
        ASSERT_TRUE(shut.ok());
        std::string error;
        EXPECT_FALSE(OptionFile::write(path, OptionValues{}, &error));
        EXPECT_EQ(error, " Невозможно создать файл\n " + path + "\n Диск доступен только для чтения");
    }
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    std::string error;
    // On POSIX, renaming a new file over an old one asks only for a writable folder, so this
    // refusal has to come from looking at the old file's own mode.
    EXPECT_FALSE(OptionFile::write(path, OptionValues{}, &error));
    EXPECT_EQ(error, " Невозможно сохранить данные в файл\n " + path + "\n Файл защищён от записи");
    EXPECT_EQ(contents(), toBytes(OptionFile::image(unusual())));
    struct stat info
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions to compare with the 0444 set
    // above.
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("option.cfg")});
}

TEST_F(OptionFileTest, WriterKilledAtAnyMomentLeavesOneWholeImage)
{
    OptionValues a = unusual();
    OptionValues b;
    const Bytes imageA = toBytes(OptionFile::image(a));
    const Bytes imageB = toBytes(OptionFile::image(b));
    // The delays, in microseconds after the child's first finished save, let the kill fall at
    // different points of its later saves.
    for (int delayUs : {0, 150, 700, 3000}) {
        ASSERT_TRUE(OptionFile::write(path, a));
        // The child sends one byte through this pipe after its first save, so the delay is counted
        // from a time when it is surely saving and not still starting.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // Even rounds write b and odd rounds a, so the first save already changes the file,
            // and a mix of the two images would match neither. The loop has no end of its own: the
            // parent's SIGKILL stops it.
            for (long i = 0;; ++i) {
                OptionFile::write(path, i % 2 ? a : b);
                // Leaves by _exit, so the forked copy doesn't run the exit handlers it shares with
                // the test program.
                if (i == 0 && ::write(ready[1], "x", 1) != 1)
                    ::_exit(1);
            }
        }
        ::close(ready[1]);
        char c;
        // The parent has closed its own writing end, so if the child dies early this read returns
        // 0 and the test fails instead of waiting for ever.
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayUs));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Read only after waitpid, when the child can no longer change the file. Which image is
        // found depends on timing, so both are accepted, but an empty, short or mixed one is not.
        // The folder isn't listed, since a killed writer has no chance to tidy up.
        const Bytes now = contents();
        EXPECT_TRUE(now == imageA || now == imageB)
            << "killed after " << delayUs << " us: " << now.size() << " bytes";
    }
}

// Closes the next modal box and keeps its caption and text.
void captureNextBox(QString* caption, QString* text)
{
    // The timer fires when an event loop next runs, which is the box's own loop. So this must be
    // called before the code that opens the box, and both strings must live until the box has
    // closed.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *caption = box->windowTitle();
        *text = box->text();
        // Ends the box's loop, which lets the blocked SaveOptions call return.
        box->close();
    });
}

TEST_F(OptionFileTest, SaveAndReportShowsTheErrorBox)
{
    // The folder is never made, so the save fails. The name ends in a slash because option.cfg is
    // added straight after it, as the expected path shows.
    Hub().ProgramDir = dir.filePath(QStringLiteral("absent/")).toStdString();
    QString caption, text;
    captureNextBox(&caption, &text);
    EXPECT_FALSE(TCOMPortFunc::SaveOptions());
    EXPECT_EQ(caption, QString::fromUtf8("ОШИБКА"));
    EXPECT_EQ(text, QString::fromUtf8(" Невозможно создать файл\n ") +
                        dir.filePath(QStringLiteral("absent/option.cfg")) +
                        QString::fromUtf8("\n Нет такой папки"));

    Hub().ProgramDir = dir.path().toStdString() + "/";
    Hub().Options = unusual();
    // No box is expected here, and no timer is waiting to close one.
    EXPECT_TRUE(TCOMPortFunc::SaveOptions());
    EXPECT_EQ(contents(), toBytes(OptionFile::image(unusual())));

    // A file the user made read-only: one box, and the file stays as it was.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // Differs from what is on the disk, so the last check would notice if the read-only file had
    // been replaced.
    Hub().Options = OptionValues{};
    int boxes = 0;
    QTimer closer;
    // Unlike captureNextBox, this repeats every 10 ms, so a second box would be closed and counted
    // too, and would not leave the test hanging.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            text = box->text();
            box->close();
        }
    });
    // Started before the save, because SaveOptions doesn't return while its box is open.
    closer.start(10);
    EXPECT_FALSE(TCOMPortFunc::SaveOptions());
    closer.stop();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(text, QString::fromUtf8(" Невозможно сохранить данные в файл\n ") +
                        QString::fromStdString(path) + QString::fromUtf8("\n Файл защищён от записи"));
    EXPECT_EQ(contents(), toBytes(OptionFile::image(unusual())));
}

} // namespace
