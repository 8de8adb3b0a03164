// The buttons and picture spots of every unit window whose only effect is a request to the unit: off while
// no unit is connected, so that no click is lost; on once it is (those behind a lock once it is opened too).
#include "link/TUnitCode.h"
#include "units/body/climate/TSAUO.h"
#include "units/body/kalina_lux/TEPLux.h"
#include "units/body/kalina_norma/TEPNormaForm.h"
#include "units/body/priora_electropackage/TEPPriora.h"
#include "units/body/wiper_light/TBUSO.h"
#include "units/chassis/abs/TABS.h"
#include "units/chassis/power_steering/TEMUR2Form.h"
#include "units/chassis/power_steering/TEMURForm.h"
#include "units/security/acu3/TPBForm.h"
#include "units/security/aps/TAPS6.h"
#include "units/security/aps/TAPS61.h"
#include "units/security/takata/TPBTakataForm.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

struct ButtonsCase
{
    const char* Name;
    std::function<std::unique_ptr<UnitWindow>()> Make;
    std::vector<const char*> Buttons;       // on once the unit is connected
    const char* Lock = nullptr;             // the check box that opens the locked ones
    std::vector<const char*> LockedButtons; // on once connected and opened
};

template <class Window> std::unique_ptr<UnitWindow> prepared(int code)
{
    auto window = std::make_unique<Window>();
    window->prepare(code);
    return window;
}

template <class Window> std::unique_ptr<UnitWindow> made()
{
    return std::make_unique<Window>();
}

const ButtonsCase kCases[] = {
    {"Aps6", made<TAPS6>, {"Button1", "Button2", "Button3"}, nullptr, {}},
    {"Aps61", made<TAPS61>, {"Button1", "Button3"}, nullptr, {}},
    {"Acu3",
     made<TPBForm>,
     {"Button1", "Button2", "Button7"},
     "CheckBox1",
     {"Button3", "Button4", "Button5", "Button6"}},
    {"KalinaLux",
     made<TEPLux>,
     {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button13", "BitBtn1", "mdv1"},
     nullptr,
     {}},
    {"KalinaNorma", made<TEPNormaForm>, {"Button1", "Button2", "Button13", "Button14"}, nullptr, {}},
    {"Priora",
     made<TEPPriora>,
     {"Button1", "Button2", "Button13", "Button14", "mdv1", "mdv2", "mdv3", "mdv4", "mdv5", "mdv6", "mdv7",
      "mdv8"},
     nullptr,
     {}},
    {"Wiper", made<TBUSO>, {"Button1", "Button3", "Button4"}, nullptr, {}},
    {"Climate",
     [] { return prepared<TSAUO>(ucClimatePanasonicPriora); },
     {"Button1", "Button2"},
     "CheckBox2",
     {"Button3", "Button5"}},
    {"Heater",
     [] { return prepared<TSAUO>(ucHeater2110Kalina); },
     {"Button1", "Button2"},
     "CheckBox1",
     {"Button6", "Button7"}},
    {"Emur", made<TEMURForm>, {"Button1", "Button2"}, nullptr, {}},
    {"Mando", made<TEMUR2Form>, {"Button1"}, nullptr, {}},
    {"Abs81",
     [] { return prepared<TABS>(ucAbs81); },
     {"Button1", "BitBtn3", "BitBtn1", "BitBtn2"},
     "CheckBox1",
     {"Button3", "Button4"}},
    {"Abs90",
     [] { return prepared<TABS>(ucAbs90); },
     {"Button1", "BitBtn1", "BitBtn2"},
     "CheckBox1",
     {"Button3", "Button4"}},
};

void PrintTo(const ButtonsCase& c, std::ostream* os)
{
    *os << c.Name;
}

class UnitRequestButtons : public ::testing::TestWithParam<ButtonsCase>
{
  protected:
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
    const ButtonsCase& c = GetParam();
    const std::unique_ptr<UnitWindow> window = c.Make();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCheckBox* lock = c.Lock ? window->findChild<QCheckBox*>(QString::fromLatin1(c.Lock)) : nullptr;
    if (c.Lock) {
        ASSERT_NE(lock, nullptr);
        lock->click(); // opened while no unit answers: still off
        ASSERT_TRUE(lock->isChecked());
    }
    expectEnabled(*window, c.Buttons, false);
    expectEnabled(*window, c.LockedButtons, false);

    window->setUnitConnected(true);
    expectEnabled(*window, c.Buttons, true);
    expectEnabled(*window, c.LockedButtons, true);
    if (lock) {
        lock->click();
        expectEnabled(*window, c.LockedButtons, false);
        lock->click();
        expectEnabled(*window, c.LockedButtons, true);
    }

    window->setUnitConnected(false);
    expectEnabled(*window, c.Buttons, false);
    expectEnabled(*window, c.LockedButtons, false);
}

INSTANTIATE_TEST_SUITE_P(Windows, UnitRequestButtons, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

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
