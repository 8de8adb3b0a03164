// The buttons and picture spots of every unit window whose only effect is a request to the unit: off while
// no unit is connected, so that no click is lost; on once it is (those behind a lock once it is opened too).
#include "link/LiveSettings.h"
#include "link/TUnitCode.h"
#include "tests/support/UnitWindowList.h"
#include "units/chassis/abs/TABS.h"
#include "units/security/takata/TPBTakataForm.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Every window whose unit the program talks to, with its buttons.
using ButtonsCase = const UnitWindowEntry*;

class UnitRequestButtons : public ::testing::TestWithParam<ButtonsCase>
{
  protected:
    // Some windows drive their locked outputs through a K-Line adapter only: the adapter chosen is the
    // K-Line one, whatever an earlier test in this program chose.
    void SetUp() override { Live().KLineAdapter = true; }

    static QWidget* button(UnitWindow& window, const char* name)
    {
        auto* b = window.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }

    static void expectEnabled(UnitWindow& window, const std::vector<const char*>& names, bool enabled)
    {
        for (const char* name : names)
            if (QWidget* b = button(window, name)) {
                EXPECT_EQ(b->isEnabled(), enabled) << name;
            }
    }
};

} // namespace

TEST_P(UnitRequestButtons, OnOnlyWhileTheUnitIsConnected)
{
    const RequestButtons& c = GetParam()->requestButtons;
    ASSERT_FALSE(c.buttons.empty()) << "no request buttons listed";
    const std::unique_ptr<UnitWindow> window = GetParam()->make();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCheckBox* lock = c.lock ? window->findChild<QCheckBox*>(QString::fromLatin1(c.lock)) : nullptr;
    if (c.lock) {
        ASSERT_NE(lock, nullptr);
        lock->click(); // opened while no unit answers: still off
        ASSERT_TRUE(lock->isChecked());
    }
    expectEnabled(*window, c.buttons, false);
    expectEnabled(*window, c.lockedButtons, false);

    window->setUnitConnected(true);
    expectEnabled(*window, c.buttons, true);
    expectEnabled(*window, c.lockedButtons, true);
    if (lock) {
        lock->click();
        expectEnabled(*window, c.lockedButtons, false);
        lock->click();
        expectEnabled(*window, c.lockedButtons, true);
    }

    window->setUnitConnected(false);
    expectEnabled(*window, c.buttons, false);
    expectEnabled(*window, c.lockedButtons, false);
}

INSTANTIATE_TEST_SUITE_P(Windows, UnitRequestButtons, ::testing::ValuesIn(talkingUnitWindows()),
                         [](const auto& info) { return std::string(info.param->name); });

// The units this program does not talk to never connect: their buttons stay off, and the ABS on CAN has no
// write group at all.
TEST(UnitRequestButtonsWithoutExchange, StayOff)
{
    TPBTakataForm takata;
    takata.show();
    for (const char* name : {"Button1", "Button2", "Button3", "Button4", "Button7"})
        EXPECT_FALSE(takata.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled()) << name;
    TABS abs;
    abs.prepare(ucAbs90Can);
    abs.show();
    abs.setUnitConnected(true); // not that it ever is
    EXPECT_FALSE(abs.BitBtn1->isEnabled());
    EXPECT_FALSE(abs.BitBtn2->isEnabled());
    EXPECT_FALSE(abs.BitBtn3->isVisibleTo(&abs));
}
