// A unit window whose unit has no polling thread yet: its start runs nothing and leaves the program idle,
// so that Esc closes the window and the link is free for the next user.
#include "frame/UnitWindow.h"
#include "link/LinkOwner.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class ThreadlessUnit : public UnitWindow
{
  public:
    ThreadlessUnit() : UnitWindow(Frame{"ThreadlessUnit", {"Page"}, false, "threadless"}) {}
};

TEST(UnitWindowStart, WithoutAThreadNothingRunsAndTheProgramStaysIdle)
{
    Live().AutoStart = false;
    Hub().Idle = 1;
    ThreadlessUnit window;
    window.show();
    window.SpeedButton1Click();
    EXPECT_FALSE(window.diagnosisRunning());
    EXPECT_EQ(Hub().Idle.load(), 1);
    EXPECT_FALSE(LinkOwner::busy());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
