// The program ended from outside by a signal while a modal box waits for an answer nobody gives, as a process
// of its own started as the program's entry starts it: the start-up adapter question and the box of a
// settings file that cannot be read (both before the event loop runs), and the About box over the running
// main window. The signal closes the box as its close box would, and the program exits by itself.
#include "app/Program.h"
#include "link/FileErrorText.h"
#include "link/OptionFile.h"
#include "link/OptionValues.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestTime.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* kChildVariable = "QUILLMAR_TEST_SIGNALLED_BOX";

// A box the program waits on: the program folder that brings it up, what the running program does for it,
// and its title.
struct Box
{
    const char* name;
    std::function<bool(const ProgramFolder&)> prepare;
    std::function<void(TMainForm&)> open; // from the event loop; none when the main window's show opens it
    const char* title;
};

bool writeSettings(const ProgramFolder& folder)
{
    return OptionFile::write(folder.path() + "/option.cfg", OptionValues{});
}

bool settingsFolderInPlace(const ProgramFolder& folder)
{
    return QDir(QString::fromStdString(folder.path())).mkdir(QStringLiteral("option.cfg"));
}

const std::vector<Box>& boxes()
{
    static const std::vector<Box> all = {
        {"AdapterQuestion", writeSettings, nullptr, "Выбор типа адаптера"},
        {"SettingsFileError", settingsFolderInPlace, nullptr, FileErrorText::kCaption},
        {"AboutBox", [](const ProgramFolder&) { return true; },
         [](TMainForm& main) { main.SpeedButton4Click(); }, "О программе"},
    };
    return all;
}

using Case = childprogram::SignalCase<Box>;

} // namespace

// The program of the child process, started as its entry starts it: the main window shown (its first show may
// ask a question before the event loop runs), then the event loop. Skipped unless started by the test below.
TEST(ProgramWithABox, RunsUntilItEnds)
{
    const Box* box = childprogram::itemToRun(boxes(), kChildVariable);
    if (!box)
        GTEST_SKIP() << "runs only as the child of SignalWhileABoxIsOpen";
    childprogram::BoxWatch boxWatch;
    Program program;
    if (box->open)
        QTimer::singleShot(0, &program.mainForm(), [&program, box] { box->open(program.mainForm()); });
    program.mainForm().show();
    QApplication::exec();
}

class SignalWhileABoxIsOpen : public ::testing::TestWithParam<Case>
{
};

TEST_P(SignalWhileABoxIsOpen, ClosesItAndEndsTheProgram)
{
    SKIP_UNDER_TSAN();
    const Box& box = *GetParam().item;
    ProgramFolder folder;
    ASSERT_TRUE(folder.valid());
    ASSERT_TRUE(box.prepare(folder));
    QProcess program;
    childprogram::start(program, "ProgramWithABox.RunsUntilItEnds", folder.path(),
                        {childprogram::runs(kChildVariable, box)});
    ASSERT_TRUE(program.waitForStarted(testtime::kLongMs));
    const QString title = QString::fromUtf8(box.title);
    ASSERT_TRUE(childprogram::awaitOrKill(
        program, [&] { return childprogram::boxShown(folder.path()) == title; }, testtime::scaled(30000)))
        << "the box did not come up; on show: " << childprogram::boxShown(folder.path()).toStdString();

    childprogram::signalAndAwaitTheEnd(program, GetParam().signal);
}

INSTANTIATE_TEST_SUITE_P(Boxes, SignalWhileABoxIsOpen,
                         ::testing::Values(Case{&boxes()[0], SIGTERM, "SIGTERM"},
                                           Case{&boxes()[0], SIGHUP, "SIGHUP"},
                                           Case{&boxes()[1], SIGINT, "SIGINT"},
                                           Case{&boxes()[2], SIGTERM, "SIGTERM"}),
                         childprogram::caseName<Box>);
