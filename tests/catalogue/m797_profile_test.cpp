/*
 * Checks what opening unit code 5, 6, 13 or 34 leaves in state and data: names, scales, display
 * sets, tolerances, grid rows, actuators and page visibility. Code 5 has a layout of 60 parameters
 * and the other three share one of 69, so layout-dependent expectations choose by one flag. The
 * first test opens each code anew; the last opens codes one after another, because some values of
 * the earlier unit stay and others have to be replaced. Texts are compared whole, so a leading
 * space or a decimal comma counts.
 */
#include "ProfileChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace profilechecks;

// Code, window caption and settings file; the file path is relative, and the test puts kProgramDir
// in front of it.
constexpr UnitNames kUnits[] = {
    {5, " Диагностика ЭБУ Bosch M7.9.7 E2", "INI/m797e2.ini"},
    {6, " Диагностика ЭБУ Bosch M7.9.7 E3(E4)", "INI/m797e3.ini"},
    {13, " Диагностика ЭБУ Итэлма/Автэл M73 E3", "INI/m73e3.ini"},
    {34, " Диагностика ЭБУ Итэлма M74K (классика)", "INI/m74k.ini"},
};

// Ties one tolerance text of the profile to its expected value through a pointer to member, so
// that a single loop can compare all seven texts.
struct LabelText
{
    std::string EngineProfileState::*Label;
    // Every entry ends with a colon, the last one too, and its position is the slot: in the on_min
    // text the fifth entry, 11,8, belongs to slot 4. A lost colon would shift all later slots.
    const char* Text;
};

// Seventy entries each, one per slot 0..69, for all four codes.
const LabelText kLabels[] = {
    {&EngineProfileState::visio_label,
     "1:0:1:1:1:0:1:1:1:1:0:1:0:1:1:0:1:0:1:1:1:0:1:0:1:0:1:1:1:1:1:0:0:0:0:1:1:1:0:0:0:0:0:0:0:1:1:0:0:0:0:"
     "1:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:"},
    {&EngineProfileState::on_min_label,
     "0:<:<:<:11,8:<:0:<:<:<:<:<:<:<:<:<:<:<:<:0,45:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:0,8:<:0:<:<:<:<:<:<:<:<:<:<"
     ":<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:"},
    {&EngineProfileState::on_max_label,
     "0:<:<:<:12,5:<:0:<:<:<:<:<:<:<:<:<:<:<:<:0,45:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:1,2:<:0:<:<:<:<:<:<:<:<:<:<"
     ":<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:"},
    {&EngineProfileState::hh_min_label,
     "0:<:90:-20:13,2:<:0:760:7:7:<:18:<:0,7:3,5:<:25:<:-5:0,05:0,8:<:0:<:0:<:0:0:0:0:0:<:<:<:<:0,8:-5:1:<:<:"
     "<:<:<:<:<:1:1:<:<:<:<:0:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:"},
    {&EngineProfileState::hh_max_label,
     "0:<:105:50:14,6:<:0:840:13:17:<:24:<:1,03:4,3:<:55:<:5:0,9:1,2:<:15:<:5:<:0:0:0:0:0:<:<:<:<:1,2:5:1:<:<"
     ":<:<:<:<:<:1:1:<:<:<:<:0:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:"},
    {&EngineProfileState::tr_min_label,
     "0:<:90:-20:13,2:<:2:2900:24:22:<:14:<:0,7:3,2:<:75:<:-5:0,05:0,8:<:90:<:0:<:0:0:0:0:0:<:<:<:<:0,8:-5:0:"
     "<:<:<:<:<:<:<:1:1:<:<:<:<:0:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:"},
    {&EngineProfileState::tr_max_label,
     "0:<:105:50:14,6:<:6:3100:34:30:<:18:<:1,03:4,0:<:105:<:5:0,9:1,2:<:100:<:10:<:0:0:0:0:0:<:<:<:<:1,2:5:"
     "0:<:<:<:<:<:<:<:1:1:<:<:<:<:0:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:"},
};

constexpr const char* kFillingName = "Расчитанное цикловое наполнение (на основе МРВ)";
constexpr const char* kChecksumName = "Контрольная сумма";
constexpr const char* kAdcRow0 = "Напряжение бортовой сети (В)";
constexpr const char* kAdcRow10 = "Сопр. ДК после нейтрализатора (Ом)";
constexpr const char* kPurgeValveActuator = "Клапан продувки адсорбера";
constexpr const char* kServiceRow8 = " Время работы двиг. на заниженных углах зажигания";
constexpr const char* kIntakeAirLine = "Температура впускного воздуха";
constexpr const char* kAirFlowLine = "Массовый расход воздуха";

struct M797Profile : ProfileFixture
{
};

TEST_F(M797Profile, EveryCodeOfTheFamily)
{
    for (const UnitNames& u : kUnits) {
        SCOPED_TRACE(u.Code);
        openAnew(u.Code);
        // Code 5 alone has the short layout: its last slot is 59, against 68 for the others.
        const bool e2 = u.Code == 5;
        const int count = e2 ? 60 : 69;

        EXPECT_EQ(state.Caption, u.Caption);
        EXPECT_EQ(state.IniFileName, kProgramDir + u.Ini);

        // Parameters and the lists built from them.
        EXPECT_EQ(state.paramCount(), count);
        EXPECT_EQ(name(count - 1), kFillingName);
        // The same nine slots separate the layouts here (52 and 61) as at the end (59 and 68).
        EXPECT_EQ(name(e2 ? 52 : 61), kChecksumName);
        const std::vector<std::string> list = lines(state.ParamListText);
        // The length check is fatal because the combo box indexes serve as subscripts into this
        // list right below.
        ASSERT_EQ(static_cast<int>(list.size()), count);
        EXPECT_EQ(list[static_cast<size_t>(state.ComboBox2Index)], kIntakeAirLine);
        EXPECT_EQ(list[static_cast<size_t>(state.ComboBox3Index)], kAirFlowLine);

        // Slots 52..54: text values for code 5, two-state flags for the others.
        for (int slot = 52; slot <= 54; ++slot)
            expectScale(scale(slot), e2 ? 0 : -0.1, e2 ? 1 : 1.1, 1, 0, e2 ? 2 : 1);
        expectScale(scale(count - 1), 0, 1000, 200, 1, 0);
        // For code 5 slot 59 is the last one, so this repeats the check above; in the long layout
        // it is a value from 0 to 1.
        expectScale(scale(59), 0, e2 ? 1000 : 1, e2 ? 200 : 0.2, e2 ? 1 : 3, 0);
        expectScale(scale(19), -0.2, 1.2, 0.2, 3, 0);
        expectScale(scale(31), 0, 6553.5, 1500, 2, 0);

        // Sets 1, 5 and 8 differ between the two layouts.
        const std::vector<int> set1 =
            e2 ? std::vector<int>{6, 37, 15, 11, 12, 9, 6} : std::vector<int>{7, 37, 55, 15, 11, 12, 9, 6};
        // A set begins with its length and the slots follow: {2, 25, 51} shows two slots, 25 and
        // 51. Entries behind that length are not compared.
        const std::vector<int> set8 = e2 ? std::vector<int>{2, 25, 51} : std::vector<int>{4, 60, 25, 51, 52};
        for (size_t i = 0; i < set1.size(); ++i) {
            EXPECT_EQ(state.ListSets[1][i], set1[i]);
            EXPECT_EQ(state.GraphSets[1][i], set1[i]);
        }
        for (size_t i = 0; i < set8.size(); ++i)
            EXPECT_EQ(state.GraphSets[8][i], set8[i]);
        EXPECT_EQ(state.ListSets[5][0], e2 ? 3 : 7);
        EXPECT_EQ(state.ListSets[9][0], 0);

        // Tolerances: the same seventy entries for all four codes.
        for (const LabelText& l : kLabels)
            EXPECT_EQ(state.*l.Label, l.Text);

        // ADC rows with "---" until the first ADC answer.
        ASSERT_EQ(state.StringGrid2Rows.size(), 11u);
        EXPECT_EQ(state.StringGrid2Rows.front(), kAdcRow0);
        EXPECT_EQ(state.StringGrid2Rows.back(), kAdcRow10);
        ASSERT_EQ(data.StringGrid2.rowCount(), 11);
        for (int row = 0; row < 11; ++row)
            EXPECT_EQ(data.StringGrid2.at(row), "---");

        // Actuators: 17 items with their identifiers, then zeros.
        ASSERT_EQ(lines(state.ActuatorListText).size(), 17u);
        EXPECT_EQ(lines(state.ActuatorListText)[14], kPurgeValveActuator);
        EXPECT_EQ(state.ComboBox1DropDown, 17);
        EXPECT_EQ(state.ComboBox6DropDown, 17);
        const uint8_t ids[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09,
                               0x0A, 0x0D, 0x0B, 0x0C, 0x0E, 0x43, 0x41, 0x42, 0x00};
        for (size_t i = 0; i < std::size(ids); ++i)
            EXPECT_EQ(state.ActuatorIds[i], ids[i]) << i;
        EXPECT_FALSE(state.ValueButtonsVisible);

        // Pages and controls: no misfire page, the service page but for the M74 classic, the launch
        // group for the two M7.9.7 codes, no configuration block.
        EXPECT_FALSE(state.TabSheet5Visible);
        EXPECT_EQ(state.TabSheet6Visible, u.Code != 34);
        EXPECT_EQ(state.LaunchGroupVisible, u.Code == 5 || u.Code == 6);
        EXPECT_TRUE(state.IdentWriteVisible);
        EXPECT_FALSE(state.ConfigBlockVisible);
        EXPECT_TRUE(state.VehiclePassportVisible);
        EXPECT_EQ(state.Edit1MaxLength, 17);
        if (state.TabSheet6Visible) {
            ASSERT_EQ(state.StringGrid10Rows.size(), 21u);
            EXPECT_EQ(state.StringGrid10Rows[8], kServiceRow8);
        }
    }
}

TEST_F(M797Profile, MisfireCounterNamesAndLinesCountCylindersDifferently)
{
    open(6);
    std::string nameDigits, lineDigits;
    // back() takes the last byte, which is a whole character here because the digit is ASCII even
    // after Cyrillic text. Slot 27, for example, ends in 3 in its name but in 2 in its list line.
    for (int slot = 26; slot <= 29; ++slot) {
        nameDigits += name(slot).back();
        lineDigits += lines(state.ParamListText)[static_cast<size_t>(slot)].back();
    }
    EXPECT_EQ(nameDigits, "1342");
    EXPECT_EQ(lineDigits, "1234");
}

TEST_F(M797Profile, SwitchingFromTheLongLayoutToCode5)
{
    // open() is used instead of openAnew() because the test depends on what the previous unit
    // leaves behind.
    open(6);
    data.StringGrid2.set(3, "1,250"); // an ADC value of the previous unit
    open(5);
    EXPECT_EQ(state.paramCount(), 60);
    for (int slot = 52; slot <= 68; ++slot)
        EXPECT_EQ(state.ParamName[static_cast<size_t>(slot)].empty(), slot >= 60) << slot;
    EXPECT_EQ(lines(state.ParamListText).size(), 60u);
    expectScale(scale(52), 0, 1, 1, 0, 2);
    expectScale(scale(59), 0, 1000, 200, 1, 0);
    // Slots 60..68 get no record from code 5: those of code 6 stay.
    expectScale(scale(60), -6.25, 6.25, 2.25, 3, 0);
    expectScale(scale(68), 0, 1000, 200, 1, 0);
    // The 1,250 entered for code 6 is gone: opening a unit resets this grid, although it leaves
    // the scales of unused slots alone.
    EXPECT_EQ(data.StringGrid2.at(3), "---");
    EXPECT_EQ(entries(state.visio_label), 70);

    // Back in the long layout, slot 52 has to turn from a text into a flag again, and the launch
    // group shown for codes 5 and 6 has to disappear.
    open(34);
    EXPECT_EQ(state.paramCount(), 69);
    expectScale(scale(52), -0.1, 1.1, 1, 0, 1);
    EXPECT_FALSE(state.LaunchGroupVisible);
}

} // namespace
