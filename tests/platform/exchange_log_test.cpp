#include "platform/ExchangeLog.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadOnlyFolder.h"

#include <cerrno>
#include <tuple>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

class ExchangeLogTest : public testing::Test
{
  protected:
    std::string file(const char* name) const { return QDir(dir.path()).filePath(name).toStdString(); }
    // Files in the folder other than the ones named: leftovers of a failed copy.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

    QTemporaryDir dir;
    ExchangeLog log;
};

TEST_F(ExchangeLogTest, WritesLinesWithLineFeeds)
{
    ASSERT_TRUE(log.create(file("ecu.log")));
    EXPECT_TRUE(log.isOpen());
    log.writeLine("Запрос: 81 10 F1 81 03");
    log.writeLine("");
    EXPECT_EQ(readFile(file("ecu.log")), "Запрос: 81 10 F1 81 03\n\n");
}

TEST_F(ExchangeLogTest, CreateEmptiesAndAppendKeeps)
{
    ASSERT_TRUE(log.create(file("ecu.log")));
    log.writeLine("old");
    ASSERT_TRUE(log.append(file("ecu.log")));
    log.writeLine("more");
    EXPECT_EQ(readFile(file("ecu.log")), "old\nmore\n");
    ASSERT_TRUE(log.create(file("ecu.log")));
    log.writeLine("new");
    EXPECT_EQ(readFile(file("ecu.log")), "new\n");
}

TEST_F(ExchangeLogTest, NoFileIsAQuietState)
{
    EXPECT_FALSE(log.isOpen());
    log.writeLine("lost"); // must not crash or write anywhere
    EXPECT_FALSE(log.create(file("missing/ecu.log")));
    EXPECT_FALSE(log.isOpen());
    log.writeLine("lost");
    ASSERT_TRUE(log.create(file("ecu.log")));
    log.close();
    EXPECT_FALSE(log.isOpen());
    log.writeLine("lost");
    EXPECT_EQ(readFile(file("ecu.log")), "");
}

TEST_F(ExchangeLogTest, ConcurrentWritersProduceWholeLines)
{
    ASSERT_TRUE(log.create(file("ecu.log")));
    constexpr int Threads = 6;
    constexpr int Lines = 400;
    std::vector<std::jthread> writers;
    for (int t = 0; t < Threads; ++t)
        writers.emplace_back([this, t] {
            for (int i = 0; i < Lines; ++i)
                log.writeLine("t" + std::to_string(t) + " " + std::string(size_t(1 + (i * 37) % 300), 'x') +
                              " end");
        });
    writers.clear();

    std::map<char, int> perThread;
    for (const std::string& line : lines(readFile(file("ecu.log")))) {
        ASSERT_EQ(line.rfind("t", 0), 0u) << line;
        ASSERT_EQ(line.substr(line.size() - 4), " end") << line;
        ++perThread[line[1]];
    }
    ASSERT_EQ(perThread.size(), size_t(Threads));
    for (const auto& [thread, count] : perThread)
        EXPECT_EQ(count, Lines) << "thread " << thread;
}

TEST_F(ExchangeLogTest, CopyThenEmptyAndGoOnWriting)
{
    ASSERT_TRUE(log.create(file("ecu.log")));
    log.writeLine("first");
    log.writeLine("second");
    std::string error;
    ASSERT_TRUE(log.copyTo(file("saved.log"), &error)) << error;
    EXPECT_EQ(readFile(file("saved.log")), "first\nsecond\n");
    EXPECT_EQ(readFile(file("ecu.log")), "");
    log.writeLine("third"); // written at the start of the emptied file, no gap
    EXPECT_EQ(readFile(file("ecu.log")), "third\n");
    EXPECT_EQ(entries().size(), 2);
}

TEST_F(ExchangeLogTest, CopyReplacesAnExistingFile)
{
    {
        std::ofstream(file("saved.log")) << "an older and much longer text\n";
    }
    ASSERT_TRUE(log.create(file("ecu.log")));
    log.writeLine("now");
    ASSERT_TRUE(log.copyTo(file("saved.log")));
    EXPECT_EQ(readFile(file("saved.log")), "now\n");
}

TEST_F(ExchangeLogTest, CopyOfAClosedLogCopiesAndEmptiesTheFile)
{
    ASSERT_TRUE(log.create(file("ecu.log")));
    log.writeLine("done");
    log.close();
    ASSERT_TRUE(log.copyTo(file("saved.log")));
    EXPECT_EQ(readFile(file("saved.log")), "done\n");
    EXPECT_EQ(readFile(file("ecu.log")), "");
}

TEST_F(ExchangeLogTest, FailedCopyKeepsTheLog)
{
    ASSERT_TRUE(log.create(file("ecu.log")));
    log.writeLine("keep me");
    std::string error;
    EXPECT_FALSE(log.copyTo(file("no such folder/saved.log"), &error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_FALSE(log.copyTo(file("folder"))); // a folder cannot be replaced by the copy
    EXPECT_EQ(readFile(file("ecu.log")), "keep me\n");
    log.writeLine("and me");
    EXPECT_EQ(readFile(file("ecu.log")), "keep me\nand me\n");
    EXPECT_EQ(entries(), QStringList{"ecu.log"}); // no temporary file left behind
}

// A window saves its own log while the log object holds another one (a survey's): that one is left alone.
TEST_F(ExchangeLogTest, CopyOfAnotherFileLeavesTheHeldLogAlone)
{
    {
        std::ofstream(file("ecu.log")) << "engine exchange\n";
    }
    ASSERT_TRUE(log.create(file("define.log")));
    log.writeLine("survey");
    ExchangeLog::CopyResult result;
    ASSERT_TRUE(log.copyFile(file("ecu.log"), file("saved.log"), ExchangeLog::AfterCopy::Empty, &result))
        << result.error;
    EXPECT_EQ(readFile(file("saved.log")), "engine exchange\n");
    EXPECT_EQ(readFile(file("ecu.log")), "");
    log.writeLine("still here");
    EXPECT_EQ(readFile(file("define.log")), "survey\nstill here\n");
    EXPECT_FALSE(log.copyFile(file("missing.log"), file("other.log"), ExchangeLog::AfterCopy::Empty));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file("other.log"))));
}

TEST_F(ExchangeLogTest, CopyThatKeepsTheLog)
{
    ASSERT_TRUE(log.create(file("jatco.log")));
    log.writeLine("kept");
    ASSERT_TRUE(log.copyFile(file("jatco.log"), file("saved.log"), ExchangeLog::AfterCopy::Keep));
    log.writeLine("appended");
    EXPECT_EQ(readFile(file("saved.log")), "kept\n");
    EXPECT_EQ(readFile(file("jatco.log")), "kept\nappended\n");
}

TEST_F(ExchangeLogTest, CopyOntoItselfIsRefused)
{
    ASSERT_TRUE(log.create(file("ecu.log")));
    log.writeLine("precious");
    ASSERT_EQ(::link(file("ecu.log").c_str(), file("hard.log").c_str()), 0);
    ASSERT_EQ(::symlink(file("ecu.log").c_str(), file("soft.log").c_str()), 0);
    const std::string sameFile[] = {file("ecu.log"), file("hard.log"), file("soft.log"),
                                    QDir(dir.path()).filePath("./ecu.log").toStdString()};
    for (const std::string& target : sameFile) {
        SCOPED_TRACE(target);
        ExchangeLog::CopyResult result;
        EXPECT_FALSE(log.copyFile(file("ecu.log"), target, ExchangeLog::AfterCopy::Empty, &result));
        EXPECT_FALSE(result.error.empty());
        EXPECT_TRUE(result.ontoItself);
        EXPECT_EQ(readFile(file("ecu.log")), "precious\n");
    }
}

TEST_F(ExchangeLogTest, NothingToCopyWithoutALog)
{
    EXPECT_FALSE(log.copyTo(file("saved.log")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file("saved.log"))));
}

TEST_F(ExchangeLogTest, CopiesWhileWritersRunLoseNoLine)
{
    ASSERT_TRUE(log.create(file("ecu.log")));
    constexpr int Lines = 3000;
    std::atomic<bool> writing{true};
    std::jthread writer([&] {
        for (int i = 0; i < Lines; ++i)
            log.writeLine("line " + std::to_string(i));
        writing = false;
    });
    std::string collected;
    for (int copy = 0; writing || copy == 0; ++copy) {
        const std::string target = file(("copy" + std::to_string(copy % 2) + ".log").c_str());
        ASSERT_TRUE(log.copyTo(target));
        collected += readFile(target);
    }
    writer.join();
    collected += readFile(file("ecu.log"));
    const std::vector<std::string> all = lines(collected);
    ASSERT_EQ(all.size(), size_t(Lines));
    for (int i = 0; i < Lines; ++i)
        ASSERT_EQ(all[size_t(i)], "line " + std::to_string(i));
}
// What the log told of its failures, in order, with the system's reason.
using Report = std::tuple<ExchangeLog::Failure, std::string, int>;
struct Reports
{
    std::vector<Report> seen;
    ExchangeLog::FailureReport recorder()
    {
        return [this](ExchangeLog::Failure failure, const std::string& path, int errnum) {
            seen.emplace_back(failure, path, errnum);
        };
    }
};

// A disk that takes no more bytes (a file size limit fails a write as a full disk does): the line that
// does not fit is taken back whole, the failure is told once for the episode, and once there is room
// again a mark stands where lines were lost. A copy of that log says it is incomplete; the log emptied by
// the copy is whole again. A later episode is told again.
TEST_F(ExchangeLogTest, AFullDiskCutsNoLineAndMarksTheGap)
{
    Reports reports;
    log.setFailureReport(reports.recorder());
    ASSERT_TRUE(log.create(file("ecu.log")));
    const std::string first = "Запрос:\t81 10 f1 81";
    log.writeLine(first);
    {
        const FileSizeLimit full(first.size() + 1 + 12);
        ASSERT_TRUE(full.ok());
        log.writeLine("Ответ:\tc1 ef 8f 00 00 00 00 00 00 00");
        log.writeLine("Запрос:\t82 10 f1 21 01");
    }
    EXPECT_EQ(readFile(file("ecu.log")), first + "\n");
    ASSERT_EQ(reports.seen.size(), 1u);
    EXPECT_EQ(reports.seen[0], Report(ExchangeLog::Failure::Write, file("ecu.log"), EFBIG));

    log.writeLine("Запрос:\t21 01");
    const std::string marked = first + "\n" + std::string(ExchangeLog::kGapLine) + "\nЗапрос:\t21 01\n";
    EXPECT_EQ(readFile(file("ecu.log")), marked);

    ExchangeLog::CopyResult copy;
    ASSERT_TRUE(log.copyFile(file("ecu.log"), file("saved.log"), ExchangeLog::AfterCopy::Empty, &copy));
    EXPECT_TRUE(copy.incomplete);
    EXPECT_EQ(readFile(file("saved.log")), marked);
    log.writeLine("next");
    ASSERT_TRUE(log.copyFile(file("ecu.log"), file("saved.log"), ExchangeLog::AfterCopy::Empty, &copy));
    EXPECT_FALSE(copy.incomplete);
    EXPECT_EQ(readFile(file("saved.log")), "next\n");

    {
        const FileSizeLimit full(0);
        ASSERT_TRUE(full.ok());
        log.writeLine("lost");
    }
    EXPECT_EQ(reports.seen.size(), 2u);
}

// A log that cannot be made (its folder is read-only, even to root) is told once however often it is
// asked for, and the file left there from an earlier run is not taken for it until it can be made again.
TEST_F(ExchangeLogTest, ALogThatCannotBeMadeLeavesNothingToSave)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("LOG"));
    const std::string path = file("LOG/ecu.log");
    {
        std::ofstream(path) << "an earlier day\n";
    }
    EXPECT_TRUE(log.holdsLog(path)); // the log of the window's last diagnosis, whenever it ran
    EXPECT_FALSE(log.holdsLog(file("LOG/none.log")));
    Reports reports;
    log.setFailureReport(reports.recorder());
    {
        const ReadOnlyFolder readOnly(file("LOG"));
        ASSERT_TRUE(readOnly.ok());
        for (int start = 0; start < 3; ++start) {
            EXPECT_FALSE(log.create(path));
            log.writeLine("lost");
            EXPECT_FALSE(log.holdsLog(path));
        }
    }
    EXPECT_EQ(reports.seen, (std::vector<Report>{{ExchangeLog::Failure::Create, path, EROFS}}));
    EXPECT_EQ(readFile(path), "an earlier day\n");
    EXPECT_FALSE(log.holdsLog(path));
    ASSERT_TRUE(log.create(path));
    EXPECT_TRUE(log.holdsLog(path));
}

} // namespace
