// The program ends while a unit window's automatic port search runs: the window goes with the program, and
// its threads are joined before the link they use goes away.
#include "app/Program.h"
#include "catalogue/CatalogueHooks.h"
#include "catalogue/UnitWindows.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "link/TUnitCode.h"
#include "tests/support/OwnThreads.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestTime.h"
#include "units/security/acu3/TPBForm.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// A pseudo-terminal nobody answers on; every port of the map names it, so a search goes on for long. The
// program opens it through a link at `link`, which goes before the terminal: the terminal's number is free
// for another test's once it is closed.
class SilentTerminal
{
  public:
    explicit SilentTerminal(std::string link)
        : master_(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK)), link_(std::move(link))
    {
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0)
            if (const char* name = ptsname(master_); name && symlink(name, link_.c_str()) == 0)
                linked_ = true;
    }
    ~SilentTerminal()
    {
        if (linked_)
            unlink(link_.c_str());
        if (master_ >= 0)
            close(master_);
    }
    SilentTerminal(const SilentTerminal&) = delete;
    SilentTerminal& operator=(const SilentTerminal&) = delete;

    // The link; empty when the terminal could not be had.
    std::string path() const { return linked_ ? link_ : std::string(); }

  private:
    int master_;
    std::string link_;
    bool linked_ = false;
};

TEST(ProgramExit, EndingDuringTheAirbagWindowsPortSearchJoinsItsThreads)
{
    ProgramFolder folder;
    ASSERT_TRUE(folder.valid());
    // The program's folder is this one, not the tests' own: else its port map is not the one written here
    // and the search goes over the machine's real ports, which another test run may hold.
    setenv("QUILLMAR_HOME", folder.path().c_str(), 1);
    SilentTerminal terminal(folder.filePath(QStringLiteral("ttySILENT")).toStdString());
    ASSERT_FALSE(terminal.path().empty());
    for (int port = 1; port <= PortMap::MaxIndex; ++port)
        ASSERT_TRUE(folder.mapPort(port, terminal.path()));
    Hub().Events.resetAll();
    Hub().Idle = 0;
    Hub().SwitchingUnit = 0;
    COMPortFunc.SetBoxFunction([](std::string_view, std::string_view, std::stop_token) {});
    // A sanitizer starts a helper thread of its own with the process's first thread: let it, then count.
    std::thread([] {}).join();
    const long threadsBefore = ownThreads();
    {
        Program program;
        Live().AutoStart = false;
        Live().KLineAdapter = true;
        Live().KLinePortIndex = 0; // "AUTO"
        Hub().Options.AdapterKind = akKLine;
        Hub().UnitType = ucPbAcu3;
        Catalogue().setUpUnit();
        ASSERT_NE(PBForm, nullptr);
        PBForm->chooseLogFile = [] { return QString(); };
        PBForm->SpeedButton1Click();
        ASSERT_TRUE(QTest::qWaitFor([] { return COMPortFunc.PortScanRunning == 1 && COMPortFunc.PortOpen(); },
                                    testtime::kLongMs));

        // The event loop ends while the search runs (a quit asked of the windows would stop the diagnosis
        // first; an exit does not), and the program's objects go.
        QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
        ASSERT_EQ(QApplication::exec(), 0);
        ASSERT_TRUE(PBForm && PBForm->diagnosisRunning());
        EXPECT_EQ(COMPortFunc.PortScanRunning, 1);
    }
    EXPECT_EQ(PBForm, nullptr);
    EXPECT_EQ(COMPortFunc.PortScanRunning, 0);
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_EQ(ownThreads(), threadsBefore);

    UnitWindows() = UnitWindowHooks();
    Catalogue() = CatalogueHooks();
    COMPortFunc.SetBoxFunction(nullptr);
    Hub().UnitType = 0;
    unsetenv("QUILLMAR_HOME");
}

} // namespace
