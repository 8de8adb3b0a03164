// Closing a unit window without a progress bar puts its lists back to their first item: the next showing
// starts on it.
#include "units/body/kalina_lux/TEPLux.h"
#include "units/body/kalina_norma/TEPNormaForm.h"
#include "units/body/priora_electropackage/TEPPriora.h"
#include "units/security/aps/TAPS6.h"
#include "units/security/aps/TAPS61.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

struct CloseCase
{
    const char* Name;
    std::function<std::unique_ptr<UnitWindow>()> Make;
    std::vector<const char*> Lists;
};

template <class Window> std::unique_ptr<UnitWindow> made()
{
    return std::make_unique<Window>();
}

const CloseCase kCases[] = {
    {"KalinaLux", made<TEPLux>, {"ComboBox6"}}, {"KalinaNorma", made<TEPNormaForm>, {"ComboBox6"}},
    {"Priora", made<TEPPriora>, {"ComboBox6"}}, {"Aps6", made<TAPS6>, {"ComboBox1", "ComboBox2"}},
    {"Aps61", made<TAPS61>, {"ComboBox1"}},
};

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.Name;
}

class UnitWindowClose : public ::testing::TestWithParam<CloseCase>
{
};

} // namespace

TEST_P(UnitWindowClose, ListsGoBackToTheirFirstItem)
{
    const std::unique_ptr<UnitWindow> window = GetParam().Make();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    std::vector<QComboBox*> lists;
    for (const char* name : GetParam().Lists) {
        auto* list = window->findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(list, nullptr) << name;
        ASSERT_GT(list->count(), 2) << name;
        list->setCurrentIndex(2);
        lists.push_back(list);
    }
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); })); // after the closing zoom
    window->show();
    for (const QComboBox* list : lists)
        EXPECT_EQ(list->currentIndex(), 0) << list->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, UnitWindowClose, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });
