// Every window the catalogue opens, one unit code after another as the program sets it up: no field the user
// cannot type into looks like one to fill in.
#include "OpenedWindow.h"

#include "tests/support/ReadOnlyFields.h"

#include <string>

namespace {

class ReadOnlyFields : public OpenedWindow, public ::testing::WithParamInterface<int>
{
  protected:
    void SetUp() override { setUpFor(ScreenScale::DesignWidth); }
};

} // namespace

TEST_P(ReadOnlyFields, NoneLooksLikeAFieldToFillIn)
{
    DiagnosisWindow* window = openWindow(GetParam());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(editableLookingFields(window).join(u' ').toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryUnit, ReadOnlyFields, ::testing::ValuesIn(everyUnitCode()),
                         [](const auto& info) { return "Code" + std::to_string(info.param); });
