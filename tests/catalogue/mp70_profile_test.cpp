/*
 * Prepares the profiles of unit codes 3 and 4 and compares the resulting state with expected texts
 * and numbers, without a simulator. One loop checks both units against a small table of their
 * differences, and separate tests pin the slots, sets and rows peculiar to each. A slot number
 * ties the data together: it picks a name, a list line and a scale, and it is what the sets
 * contain. The last test prepares code 4 and then code 3 over the same state, to show that the
 * shorter profile clears the longer one's names.
 */
#include "ProfileChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace profilechecks;

// These texts are compared whole, so each must stay identical to what the profile supplies. A slot
// can have two of them: the "Name" constants match its full name, the "Line" constants its short
// line in the parameter list.
constexpr const char* kErrorsName = "Количество ошибок";
constexpr const char* kFillingName = "Расчитанное цикловое наполнение (на основе МРВ)";
constexpr const char* kFillingLine = "Цикл. наполн (на осн. МРВ)";
constexpr const char* kBatteryLine = "Напряжение батареи";
constexpr const char* kVehicleSpeedLine = "Скорость автомобиля";
constexpr const char* kFeedbackLine = "Флаг обратной связи по ДК";
constexpr const char* kLampLine = "Флаг вкл. лампы диагн.";
constexpr const char* kFeedbackName = "Флаг обратной связи по датчику кислорода";
constexpr const char* kLaunchName = "Пусковая характеристика";
constexpr const char* kChassisName = "Тип шасси";
constexpr const char* kKnockCylinder1Name = "Нормализованый уровень сигнала датчика детонации цил. 1 (мВ)";
constexpr const char* kOnBoardVoltageRow = "Бортовое напряжение (В)";
constexpr const char* kKnockRow = "Датчик детонации (В)";
constexpr const char* kOxygen2Row = "Датчик кислорода 2 (В)";
constexpr const char* kAccelerationRow = "Датчик ускорения (В)";
constexpr const char* kFan1Actuator = "Реле вентилятора 1";
constexpr const char* kIdleSpeedActuator = "Желаемые обороты ХХ";
constexpr const char* kIdleValveActuator = "РДВ";

struct Unit
{
    int Code;
    const char* Caption;
    const char* Ini;
    int Slots; // named slots from 0
    size_t AdcRows;
};

// The leading blank is part of each caption. With slots counted from 0, the last one is 36 for
// code 3 and 96 for code 4.
const Unit kUnits[] = {
    {3, " Диагностика ЭБУ Bosch MP7.0 EURO2", "INI/mp70e2.ini", 37, 6},
    {4, " Диагностика ЭБУ Bosch MP7.0 EURO3", "INI/mp70e3.ini", 97, 8},
};

// Element 0 of a set row is the count and the slots follow it: {2, 34, 35, ...} gives {34, 35}. A
// count of 0 gives an empty vector, and whatever lies behind the counted part is ignored.
std::vector<int> setOf(const EngineProfileState::SetRow& row)
{
    return std::vector<int>(row.begin() + 1, row.begin() + 1 + row[0]);
}

// Both ends are included, so range(10, 17) yields eight slots.
std::vector<int> range(int first, int last)
{
    std::vector<int> out;
    for (int k = first; k <= last; ++k)
        out.push_back(k);
    return out;
}

// A slot's display record, named in the failure.
struct MP70Profile : ProfileFixture
{
    void expectScale(int slot, double min, double max, double grid, double decimals, double kind) const
    {
        SCOPED_TRACE(slot);
        // The qualification is needed: inside this member the plain name would find the member
        // itself, which takes a slot number instead of a scale record.
        profilechecks::expectScale(scale(slot), min, max, grid, decimals, kind);
    }
};

TEST_F(MP70Profile, BothUnits)
{
    for (const Unit& u : kUnits) {
        SCOPED_TRACE(u.Code);
        ASSERT_TRUE(EngineSetup::canPrepare(u.Code));
        openAnew(u.Code);
        EXPECT_EQ(state.Caption, u.Caption);
        EXPECT_EQ(state.IniFileName, kProgramDir + u.Ini);

        // Names end at the unit's last slot; the lists carry one short line per slot.
        EXPECT_EQ(state.paramCount(), u.Slots);
        EXPECT_EQ(name(0), kErrorsName);
        EXPECT_EQ(name(u.Slots - 1), kFillingName);
        EXPECT_TRUE(state.ParamName[static_cast<size_t>(u.Slots)].empty());
        const std::vector<std::string> list = lines(state.ParamListText);
        // An ASSERT, because the lines below index the list and would run past the end of a
        // shorter one.
        ASSERT_EQ(static_cast<int>(list.size()), u.Slots);
        EXPECT_EQ(list.back(), kFillingLine);
        EXPECT_EQ(list[static_cast<size_t>(state.ComboBox2Index)], kBatteryLine);
        EXPECT_EQ(list[static_cast<size_t>(state.ComboBox3Index)], kVehicleSpeedLine);
        EXPECT_EQ(state.ComboBox2Index, 3);
        EXPECT_EQ(state.ComboBox3Index, 8);

        expectScale(0, 0, 256, 50, 0, 0);
        expectScale(4, -48, 144, 50, 0, 0);
        expectScale(u.Slots - 1, 0, 1000, 200, 1, 0);

        // ADC rows, all "---".
        ASSERT_EQ(state.StringGrid2Rows.size(), u.AdcRows);
        EXPECT_EQ(state.StringGrid2Rows[0], kOnBoardVoltageRow);
        EXPECT_EQ(data.StringGrid2.rowCount(), static_cast<int>(u.AdcRows));
        EXPECT_EQ(data.StringGrid2.cells(), std::vector<std::string>(u.AdcRows, "---"));

        // Set 0 of both pages; user sets empty.
        const std::vector<int> set0 = {0, 3, 4, 5, 6, 7, 8, 9};
        // Set 0 leaves out slots 1 and 2, and ListSets[1] goes on at slot 10, where set 0 ended
        // with 9.
        EXPECT_EQ(setOf(state.ListSets[0]), set0);
        EXPECT_EQ(setOf(state.GraphSets[0]), set0);
        EXPECT_EQ(setOf(state.ListSets[1]), range(10, 17));
        // Element 0 is the count, so a 0 there is enough to make a user set empty.
        EXPECT_EQ(state.ListSets[9][0], 0);
        EXPECT_EQ(state.GraphSets[10][0], 0);

        // Actuators: the same twelve for both units.
        const std::vector<std::string> actuators = lines(state.ActuatorListText);
        ASSERT_EQ(actuators.size(), 12u);
        EXPECT_EQ(actuators[0], kIdleValveActuator);
        EXPECT_EQ(actuators[8], kFan1Actuator);
        EXPECT_EQ(actuators[11], kIdleSpeedActuator);
        EXPECT_EQ(state.ActuatorIds[0], 0x70);
        EXPECT_EQ(state.ActuatorIds[8], 0x46);
        EXPECT_EQ(state.ActuatorIds[11], 0x31);
        // Identifiers run parallel to the list lines. Twelve actuators take indices 0 to 11, and
        // the element behind them must be 0.
        EXPECT_EQ(state.ActuatorIds[12], 0);
        EXPECT_EQ(state.ComboBox1DropDown, 10);
        EXPECT_EQ(state.ComboBox6DropDown, 10);
        EXPECT_EQ(state.ComboBox1Index, 0);
        EXPECT_TRUE(state.ActuatorButtonsVisible);
        EXPECT_FALSE(state.ValueButtonsVisible);

        // The same default tolerances for both: 98 entries of each label.
        EXPECT_TRUE(state.visio_label.starts_with("1:1:1:1:1:1:1:1:1:1:1:1:1:0:1:"));
        // 98 entries of one character and a colon make 196 characters. The labels have this length
        // for both units, although code 3 names only 37 slots.
        EXPECT_EQ(state.visio_label.size(), 196u);
        EXPECT_TRUE(state.on_min_label.starts_with("0:1:0:12,8:94:0:0:0:0:0:<:85:0:<:-5:"));
        for (const std::string* label : {&state.on_max_label, &state.hh_min_label, &state.hh_max_label,
                                         &state.tr_min_label, &state.tr_max_label})
            EXPECT_EQ(std::count(label->begin(), label->end(), ':'), 98);
        // Together with the 98 colons counted above, this means the label holds no number at all,
        // only "<" entries.
        EXPECT_EQ(state.tr_max_label.find_first_not_of("<:"), std::string::npos);

        // Controls: no identification write, no extra or service pages, no vehicle passport here.
        EXPECT_FALSE(state.IdentWriteVisible);
        EXPECT_FALSE(state.TabSheet5Visible);
        EXPECT_FALSE(state.TabSheet6Visible);
        EXPECT_FALSE(state.VehiclePassportVisible);
        // The one visibility flag in this block that differs between the two units.
        EXPECT_EQ(state.LaunchGroupVisible, u.Code == 4);
        EXPECT_FALSE(state.StringGrid1Visible);
        EXPECT_TRUE(state.ComboList9.empty() && state.ComboList10.empty());
    }
}

TEST_F(MP70Profile, E2ListLinesOfTheFeedbackAndLampFlags)
{
    open(3);
    EXPECT_EQ(name(29), kFeedbackName);
    const std::vector<std::string> list = lines(state.ParamListText);
    EXPECT_EQ(list[29], kFeedbackLine);
    EXPECT_EQ(list[30], kLampLine);
    expectScale(20, -2, 2, 0.5, 1, 0);
    // The scale runs 0.1 beyond both 0 and 1, so neither value of a flag falls on its edge.
    for (int k = 23; k <= 33; ++k)
        expectScale(k, -0.1, 1.1, 1, 0, 1);
    EXPECT_EQ(state.StringGrid2Rows[5], kKnockRow);
    // A set may be shorter than eight: this one holds two slots.
    EXPECT_EQ(setOf(state.ListSets[4]), (std::vector<int>{34, 35}));
}

TEST_F(MP70Profile, E3TextSlotsAndSets)
{
    open(4);
    EXPECT_EQ(name(36), kKnockCylinder1Name);
    EXPECT_EQ(name(95), kLaunchName);
    EXPECT_EQ(name(76), kChassisName);
    // Kind 2 goes with the slots that show text, here the chassis type and the launch
    // characteristic; the flags below have kind 1.
    expectScale(76, 0, 1, 1, 0, 2);
    expectScale(95, 0, 1, 1, 0, 2);
    for (int k : {58, 75, 77, 94})
        expectScale(k, -0.1, 1.1, 1, 0, 1);
    expectScale(30, 0, 12.8, 4, 1, 0);
    // The second oxygen sensor takes row 5 here, which moves the knock sensor from row 5 of code 3
    // to row 6.
    EXPECT_EQ(state.StringGrid2Rows[5], kOxygen2Row);
    EXPECT_EQ(state.StringGrid2Rows[6], kKnockRow);
    EXPECT_EQ(state.StringGrid2Rows[7], kAccelerationRow);
    EXPECT_EQ(setOf(state.ListSets[4]), range(34, 41));
    EXPECT_EQ(setOf(state.GraphSets[8]), range(66, 73));
}

TEST_F(MP70Profile, E3ThenE2LeavesNothingOfTheE3Names)
{
    open(4);
    open(3);
    EXPECT_EQ(state.paramCount(), 37);
    // Slots 37 to 96 are exactly those that code 4 names and code 3 doesn't.
    for (int k = 37; k <= 96; ++k)
        EXPECT_TRUE(state.ParamName[static_cast<size_t>(k)].empty()) << k;
    EXPECT_EQ(lines(state.ParamListText).size(), 37u);
    EXPECT_EQ(setOf(state.ListSets[5]), setOf(state.ListSets[0]));
    // Under code 4 this set held slots 66 to 73, which code 3 doesn't have, so it must be
    // rewritten and not just kept.
    EXPECT_EQ(setOf(state.GraphSets[8]), range(26, 33));
    EXPECT_EQ(state.StringGrid2Rows.size(), 6u);
    EXPECT_EQ(data.StringGrid2.rowCount(), 6);
    EXPECT_FALSE(state.LaunchGroupVisible);
}

} // namespace
