// Closing a unit window without a progress bar puts its lists back to their first item: the next showing
// starts on it.
#include "tests/support/UnitWindowList.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The windows whose lists a close puts back.
std::vector<const UnitWindowEntry*> windowsWithLists()
{
    std::vector<const UnitWindowEntry*> out;
    for (const UnitWindowEntry& unit : unitWindows())
        if (!unit.listsResetOnClose.empty())
            out.push_back(&unit);
    return out;
}

class UnitWindowClose : public ::testing::TestWithParam<const UnitWindowEntry*>
{
};

} // namespace

TEST_P(UnitWindowClose, ListsGoBackToTheirFirstItem)
{
    const std::unique_ptr<UnitWindow> window = GetParam()->make();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    std::vector<QComboBox*> lists;
    for (const char* name : GetParam()->listsResetOnClose) {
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

INSTANTIATE_TEST_SUITE_P(Windows, UnitWindowClose, ::testing::ValuesIn(windowsWithLists()),
                         [](const auto& info) { return std::string(info.param->name); });
