/*
 * Runs the simulator as a child process and checks what it shows from outside: standard output and
 * error, exit code, port link and control fifo. The program is found relative to the test's own
 * directory. With a running simulator, its printed lines set the pace: the first tells that the
 * port is ready, a later one that a control command was taken.
 */
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/sim/SimLine.h"
#include "tests/support/Sanitizer.h"
#include "tests/support/TestTime.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The command-line simulator: starts from the build tree, links its port, takes control commands.
TEST(SimulatorProgram, RunsAScenarioOnALinkedPortWithAControlFifo)
{
    SKIP_UNDER_TSAN();
    QString program = QCoreApplication::applicationDirPath() + "/../quillmar-sim";
    ASSERT_TRUE(QFileInfo::exists(program)) << program.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString link = dir.filePath("port"), fifo = dir.filePath("control");

    QProcess sim;
    sim.start(program,
              {"--mode", "elm", "--scenario", QString(QM_SOURCE_DIR) + "/sim/scenarios/january51.txt",
               "--link", link, "--control", fifo});
    // The link is looked at and opened only after this first line, which carries the port's path.
    ASSERT_TRUE(sim.waitForReadyRead(testtime::kLongMs));
    QString slave = QString::fromUtf8(sim.readLine()).trimmed();
    EXPECT_TRUE(slave.startsWith("/dev/pts/")) << slave.toStdString();
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), slave);

    SimLine line;
    ASSERT_TRUE(line.open(link.toStdString()));
    line.write(std::string("ATZ\r"));
    EXPECT_EQ(line.readUntilPrompt(10000), "ATZ\r\rELM327 v1.5\r\r>");

    // The unnamed stream closes at the end of the statement, which flushes the command into the
    // fifo. The answer is awaited before the next request, which could otherwise run before the
    // fault is armed.
    std::ofstream(fifo.toStdString()) << "fault error=\"BUS BUSY\"\n";
    ASSERT_TRUE(sim.waitForReadyRead(testtime::kLongMs));
    EXPECT_EQ(QString::fromUtf8(sim.readLine()).trimmed(), "ok: error");
    line.write(std::string("ATE0\rATSH8110F1\r2101\r"));
    // One write carried three commands, so three prompts are read. The fault spares the bus
    // initialisation and strikes 2101 itself, hence OK and BUS BUSY in one reply.
    std::string all;
    for (int i = 0; i < 3; ++i)
        all += line.readUntilPrompt(10000);
    EXPECT_EQ(all, "ATE0\rOK\r\r>OK\r\r>BUS INIT: ...OK\rBUS BUSY\r\r>");

    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(testtime::kLongMs));
    EXPECT_EQ(sim.exitCode(), 0);
    EXPECT_FALSE(QFileInfo(link).isSymLink()); // the link goes with the simulator
}

TEST(SimulatorProgram, RefusesABadScenario)
{
    SKIP_UNDER_TSAN();
    QTemporaryDir dir;
    // The lone digit stands on the second line; the message counts lines from 1.
    std::ofstream(dir.filePath("bad.txt").toStdString()) << "unit 10\n21 01 -> 6\n";
    QProcess sim;
    sim.start(QCoreApplication::applicationDirPath() + "/../quillmar-sim",
              {"--scenario", dir.filePath("bad.txt")});
    ASSERT_TRUE(sim.waitForFinished(testtime::kLongMs));
    EXPECT_EQ(sim.exitCode(), 1);
    EXPECT_TRUE(sim.readAllStandardError().contains("line 2: bad answer byte '6'"));
}

// The help names every word a fault takes after its kind.
TEST(SimulatorProgram, HelpNamesEveryFaultWord)
{
    SKIP_UNDER_TSAN();
    QProcess sim;
    sim.start(QCoreApplication::applicationDirPath() + "/../quillmar-sim", {"--help"});
    ASSERT_TRUE(sim.waitForFinished(testtime::kLongMs));
    const QString help = QString::fromUtf8(sim.readAllStandardOutput());
    for (const char* word : {"count N", "always", "unit HH", "when HH", "unless HH"})
        EXPECT_TRUE(help.contains(QLatin1String(word))) << word;
}

} // namespace
