/*
 * Checks the profiles that opening codes 10, 14, 27, 28 and 33 produces. The first four share
 * everything compared here except caption and settings file: one test flattens each profile into a
 * text and compares the texts, which lets the detailed tests open just one of the four. Code 33
 * has a layout of its own and a test of its own. The last test opens two units in a row to pin
 * down which values outlive a change of unit.
 */
#include "ProfileChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace profilechecks;

constexpr const char* kErrorCountName = "Количество ошибок";
constexpr const char* kIdleName = "Холостой ход";
// Slot 67 has two texts: this one in ParamName and the shorter one below in ParamListText. They
// are checked separately, and a leading space in any of these texts is part of the comparison.
constexpr const char* kFillingName = "Расчитанное цикловое наполнение (на основе МРВ)";
constexpr const char* kFillingLine = "Цикл. наполн (на осн. МРВ)";
constexpr const char* kSpeedLine = "Обороты двигателя";
constexpr const char* kPedalLine = "Положение педали газа";
constexpr const char* kAdcRow0 = " Бортовое напряжение (В)";
constexpr const char* kAdcRow12 = " Датчик детонации (В)";
constexpr const char* kMisfireRow23 = " Счетчик пропусков в цилиндре 4 за текущую поездку";
constexpr const char* kKnockRow9 = " Максимальная задержка УОЗ";
constexpr const char* kIdleActuator = "Желаемые обороты ХХ";
constexpr const char* kGazSpeedName = "Обороты двигателя (об/мин)";
constexpr const char* kGazCoolantLine = "Темп. охл. жидкости";
constexpr const char* kGazAdvance3Line = "УОЗ цил.3";
constexpr const char* kGazMisfireRow11 = " Общий счетчик пропусков цил.2";
constexpr const char* kGazKnockRow0 = " Коррекция УОЗ цил.1";
constexpr const char* kGazAdcRow10 = "Изменение сигнала ДК2";
constexpr const char* kGazCoilActuator = "Катушка зажигания 1(цил.1,4)";
constexpr const char* kGazCaption = " Диагностика ЭБУ Bosch ME17.9.7 GAZ/UAZ";
constexpr const char* kElmOnlyIni = "INI/m74can.ini";

// The order of the rows is free, since each code is opened anew and compared with the same
// reference text.
constexpr UnitNames kUnits[] = {
    {10, " Диагностика ЭБУ Bosch ME17.9.7", "INI/me1797.ini"},
    {14, " Диагностика ЭБУ M74 (Итэлма)", "INI/m74.ini"},
    {27, " Диагностика ЭБУ M74CAN (Итэлма)", kElmOnlyIni},
    {28, " Диагностика ЭБУ M75 (Итэлма)", "INI/m75.ini"},
};

// Splits a tolerance text at its colons, so that the index of a field is the slot. A field counts
// only when a colon closes it: "1:0:" gives two fields, an empty text gives none, and anything
// behind the last colon is dropped. Two colons in a row give an empty field, which keeps later
// slots in place.
std::vector<std::string> fields(const std::string& label)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = label.find(':', start)) != std::string::npos; start = end + 1)
        out.push_back(label.substr(start, end - start));
    return out;
}

struct ME1797Profile : ProfileFixture
{
};

// Everything the profile writes but the caption and the settings file, as one comparable text.
std::string profileText(const EngineProfileState& s, const EngineData& d)
{
    std::string t;
    // Runs past the 68 named slots on purpose: a name or scale that one code writes beyond them
    // would show up as a difference.
    for (int k = 0; k < 80; ++k) {
        const TParamScale& p = s.ParamScale[static_cast<size_t>(k)];
        t += std::string(s.ParamName[static_cast<size_t>(k)]) + "|" + std::to_string(p.Min) + "|" +
             std::to_string(p.Max) + "|" + std::to_string(p.GridStep) + "|" + std::to_string(p.Decimals) +
             "|" + std::to_string(p.Kind) + "\n";
    }
    t += s.ParamListText + s.ActuatorListText + s.visio_label + s.on_min_label + s.on_max_label +
         s.hh_min_label + s.hh_max_label + s.tr_min_label + s.tr_max_label;
    for (const auto* rows : {&s.StringGrid2Rows, &s.StringGrid6Rows, &s.StringGrid7Rows})
        for (std::string_view r : *rows)
            t += std::string(r) + "\n";
    // Covers the entries behind the last actuator too, so their zeros are part of the comparison.
    for (int i = 0; i < 30; ++i)
        t += std::to_string(s.ActuatorIds[static_cast<size_t>(i)]) + ",";
    // Takes the first ten entries of every set, the leading length included, with list and graph
    // values side by side.
    for (size_t set = 0; set < s.ListSets.size(); ++set)
        for (int i = 0; i < 10; ++i)
            t += std::to_string(s.ListSets[set][static_cast<size_t>(i)]) + "," +
                 std::to_string(s.GraphSets[set][static_cast<size_t>(i)]) + ",";
    t += std::to_string(s.ComboBox2Index) + std::to_string(s.ComboBox3Index) +
         std::to_string(s.ComboBox1DropDown) + std::to_string(s.TabSheet5Visible) +
         std::to_string(s.TabSheet6Visible) + std::to_string(s.IdentWriteVisible) +
         std::to_string(s.KnockPartVisible) + s.StaticText15Caption;
    // Only the row counts of the data grids go in; the cell contents are checked in the tests
    // below.
    t += std::to_string(d.StringGrid2.rowCount()) + std::to_string(d.StringGrid6.rowCount()) +
         std::to_string(d.StringGrid7.rowCount());
    return t;
}

TEST_F(ME1797Profile, FourCodesShareAllButCaptionAndSettingsFile)
{
    // Code 10 supplies the reference and is also the first entry of the loop, so that round shows
    // that opening the same code twice gives the same profile.
    openAnew(10);
    const std::string shared = profileText(state, data);
    for (const UnitNames& u : kUnits) {
        SCOPED_TRACE(u.Code);
        openAnew(u.Code);
        EXPECT_EQ(state.Caption, u.Caption);
        // These two fields are compared one by one because profileText leaves them out.
        EXPECT_EQ(state.IniFileName, kProgramDir + u.Ini);
        EXPECT_EQ(profileText(state, data), shared);
    }
}

TEST_F(ME1797Profile, ParametersListsAndGrids)
{
    // Any of the four codes would do here, as the test above shows their profiles to be equal.
    openAnew(14);
    EXPECT_EQ(state.paramCount(), 68);
    EXPECT_EQ(name(0), kErrorCountName);
    EXPECT_EQ(name(50), kIdleName);
    EXPECT_EQ(name(67), kFillingName);
    // Slot 68 is the first one past the 68 parameters and has to be nameless.
    EXPECT_EQ(name(68), "");
    const std::vector<std::string> list = lines(state.ParamListText);
    // Fatal, because the lines below use fixed and stored indexes into the list.
    ASSERT_EQ(list.size(), 68u);
    EXPECT_EQ(list[67], kFillingLine);
    EXPECT_EQ(list[state.ComboBox2Index], kSpeedLine);
    EXPECT_EQ(list[state.ComboBox3Index], kPedalLine);

    EXPECT_DOUBLE_EQ(scale(2).Min, -48);
    EXPECT_DOUBLE_EQ(scale(19).Min, -0.03);
    EXPECT_DOUBLE_EQ(scale(19).Decimals, 2);
    // Slots 32 to 64 are 33 flags in a row, 65 and 66 hold texts, and slot 67 is a number again
    // with a range up to 1000.
    for (int k = 32; k <= 64; ++k)
        EXPECT_DOUBLE_EQ(scale(k).Kind, 1) << k;
    EXPECT_DOUBLE_EQ(scale(65).Kind, 2);
    EXPECT_DOUBLE_EQ(scale(66).Kind, 2);
    EXPECT_DOUBLE_EQ(scale(67).Max, 1000);

    ASSERT_EQ(state.StringGrid2Rows.size(), 13u);
    EXPECT_EQ(state.StringGrid2Rows[0], kAdcRow0);
    EXPECT_EQ(state.StringGrid2Rows[12], kAdcRow12);
    ASSERT_EQ(state.StringGrid6Rows.size(), 24u);
    EXPECT_EQ(state.StringGrid6Rows[23], kMisfireRow23);
    ASSERT_EQ(state.StringGrid7Rows.size(), 10u);
    EXPECT_EQ(state.StringGrid7Rows[9], kKnockRow9);
    for (const GridColumn* g : {&data.StringGrid2, &data.StringGrid6, &data.StringGrid7})
        for (const std::string& cell : g->cells())
            EXPECT_EQ(cell, "---");
    // The value column needs one cell for each of the ten captions checked above.
    EXPECT_EQ(data.StringGrid7.rowCount(), 10);
    EXPECT_TRUE(state.KnockPartVisible);
    EXPECT_TRUE(state.TabSheet5Visible);
    EXPECT_TRUE(state.TabSheet6Visible);
    EXPECT_TRUE(state.IdentWriteVisible);
}

TEST_F(ME1797Profile, DefaultSetsAndActuators)
{
    openAnew(28);
    // The first 7 is the length, and the slots 50, 3, 26, 5, 6, 7 and 8 follow; the second 7 is
    // therefore a slot.
    const int set1[] = {7, 50, 3, 26, 5, 6, 7, 8};
    for (size_t i = 0; i < std::size(set1); ++i) {
        EXPECT_EQ(state.ListSets[1][i], set1[i]) << i;
        EXPECT_EQ(state.GraphSets[1][i], set1[i]) << i;
    }
    EXPECT_EQ(state.ListSets[5][0], 5);
    EXPECT_EQ(state.ListSets[8][7], 1);
    // A length of 0 marks an empty set.
    EXPECT_EQ(state.ListSets[9][0], 0);
    EXPECT_EQ(state.GraphSets[10][0], 0);

    const std::vector<std::string> items = lines(state.ActuatorListText);
    ASSERT_EQ(items.size(), 16u);
    EXPECT_EQ(items[14], kIdleActuator);
    EXPECT_EQ(state.ActuatorIds[14], 0x42);
    EXPECT_EQ(state.ActuatorIds[15], 0x43);
    EXPECT_EQ(state.ActuatorIds[12], 0x0E);
    for (size_t i = 16; i < 30; ++i)
        EXPECT_EQ(state.ActuatorIds[i], 0) << i;
    // The drop-down length is a value separate from the number of items, which is 16 here.
    EXPECT_EQ(state.ComboBox1DropDown, 15);
    EXPECT_EQ(state.ComboBox6DropDown, 15);
    EXPECT_FALSE(state.ValueButtonsVisible);
}

TEST_F(ME1797Profile, Tolerances)
{
    openAnew(10);
    const auto visio = fields(state.visio_label);
    const auto onMin = fields(state.on_min_label);
    const auto hhMin = fields(state.hh_min_label);
    const auto hhMax = fields(state.hh_max_label);
    const auto trMin = fields(state.tr_min_label);
    const auto trMax = fields(state.tr_max_label);
    // The texts hold 71 entries, three more than the 68 parameters, so slots 0 to 67 can all be
    // used as indexes.
    for (const auto* f : {&visio, &onMin, &hhMin, &hhMax, &trMin, &trMax})
        EXPECT_EQ(f->size(), 71u);
    // The idle flag is checked against itself: 1 at idle, 0 near 3000 rpm.
    EXPECT_EQ(visio[50], "1");
    // Equal lower and upper limits admit exactly one value, which suits a flag: 1 at idle and 0 in
    // the other pair.
    EXPECT_EQ(hhMin[50], "1");
    EXPECT_EQ(hhMax[50], "1");
    EXPECT_EQ(trMin[50], "0");
    EXPECT_EQ(trMax[50], "0");
    // The text-valued slots take no tolerance.
    for (int k : {65, 66})
        EXPECT_TRUE(visio[k] == "0" && hhMin[k] == "<" && trMax[k] == "<") << k;
    EXPECT_EQ(onMin[0], "0");
    EXPECT_EQ(onMin[1], "<");
    // Limits are texts with a decimal comma, so they are compared as strings and not as numbers.
    EXPECT_EQ(hhMax[1], "14,5");
    EXPECT_EQ(trMin[25], "-2,5");
    // Counts the slots whose tolerance check is switched on; presetting one more slot means
    // changing this number.
    EXPECT_EQ(std::count(visio.begin(), visio.end(), "1"), 20);
}

TEST_F(ME1797Profile, GazUnit)
{
    // Code 33 has 71 parameters in an order of its own: slot 0 is the engine speed here, while the
    // other four codes have the error count there.
    openAnew(33);
    EXPECT_EQ(state.Caption, kGazCaption);
    EXPECT_EQ(state.IniFileName, kProgramDir + "INI/me1797g.ini");
    EXPECT_EQ(state.paramCount(), 71);
    EXPECT_EQ(name(0), kGazSpeedName);
    EXPECT_EQ(name(70), kFillingName);
    const std::vector<std::string> list = lines(state.ParamListText);
    ASSERT_EQ(list.size(), 71u);
    EXPECT_EQ(list[state.ComboBox2Index], kGazCoolantLine);
    EXPECT_EQ(list[state.ComboBox3Index], kGazAdvance3Line);
    // The flags start at slot 38, against slot 32 in the other layout.
    EXPECT_DOUBLE_EQ(scale(37).Kind, 0);
    EXPECT_DOUBLE_EQ(scale(38).Kind, 1);
    EXPECT_DOUBLE_EQ(scale(70).Decimals, 1);

    // Sets 0..8 run through slots 0..69; slot 70 is in none of them.
    int next = 0;
    // Two sets of 7 and seven sets of 8 make 14 + 56 = 70 slots. Set 0 holds slots 0 to 6, set 1
    // holds 7 to 13, set 2 holds 14 to 21, and so on without gaps or repeats.
    for (size_t set = 0; set < 9; ++set) {
        const int count = state.ListSets[set][0];
        EXPECT_EQ(count, set < 2 ? 7 : 8) << set;
        for (int i = 1; i <= count; ++i) {
            EXPECT_EQ(state.ListSets[set][static_cast<size_t>(i)], next);
            // The counter moves on in this second check only, so that the list and the graph entry
            // are compared with the same slot.
            EXPECT_EQ(state.GraphSets[set][static_cast<size_t>(i)], next++);
        }
    }
    EXPECT_EQ(next, 70);

    EXPECT_EQ(data.StringGrid6.rowCount(), 12);
    EXPECT_EQ(data.StringGrid7.rowCount(), 12);
    EXPECT_EQ(data.StringGrid2.rowCount(), 11);
    for (const GridColumn* g : {&data.StringGrid2, &data.StringGrid6, &data.StringGrid7})
        for (const std::string& cell : g->cells())
            EXPECT_EQ(cell, "---");
    EXPECT_EQ(state.StringGrid6Rows[11], kGazMisfireRow11);
    EXPECT_EQ(state.StringGrid7Rows[0], kGazKnockRow0);
    EXPECT_EQ(state.StringGrid2Rows[10], kGazAdcRow10);
    EXPECT_TRUE(state.KnockPartVisible);

    // No tolerance is preset.
    const auto visio = fields(state.visio_label);
    // The switch text has 98 entries and each limit text 97, both more than the 71 parameters.
    // all_of is also true for an empty range, so the size checks are what rule out an empty text.
    EXPECT_EQ(visio.size(), 98u);
    EXPECT_TRUE(std::all_of(visio.begin(), visio.end(), [](const std::string& f) { return f == "0"; }));
    for (const std::string* label : {&state.on_min_label, &state.on_max_label, &state.hh_min_label,
                                     &state.hh_max_label, &state.tr_min_label, &state.tr_max_label}) {
        const auto limits = fields(*label);
        EXPECT_EQ(limits.size(), 97u);
        EXPECT_TRUE(std::all_of(limits.begin(), limits.end(), [](const std::string& f) { return f == "<"; }));
    }

    const std::vector<std::string> items = lines(state.ActuatorListText);
    ASSERT_EQ(items.size(), 15u);
    EXPECT_EQ(items[4], kGazCoilActuator);
    EXPECT_EQ(state.ActuatorIds[13], 0x42);
    // With 15 items the last identifier is at index 14, so index 15 has to be zero.
    EXPECT_EQ(state.ActuatorIds[15], 0);

    // No identification write and, after the common tail, no service-record page.
    EXPECT_FALSE(state.IdentWriteVisible);
    EXPECT_TRUE(state.TabSheet5Visible);
    EXPECT_FALSE(state.TabSheet6Visible);
}

// A slot this profile does not name keeps the display record of the unit opened before, without its name.
TEST_F(ME1797Profile, SlotsPastTheProfileKeepThePreviousRecords)
{
    // Starts with the longer profile, 71 slots against 68, so that slots 68 to 70 hold records
    // which code 10 does not overwrite.
    openAnew(33);
    open(10);
    EXPECT_EQ(name(68), "");
    // The flag kind at slot 68 and the maximum at slot 70 come from code 33. A filled scale
    // therefore does not show that a slot is in use; the empty name and the count of 68 do.
    EXPECT_DOUBLE_EQ(scale(68).Kind, 1);
    EXPECT_DOUBLE_EQ(scale(70).Max, 1000);
    EXPECT_EQ(state.paramCount(), 68);
}

} // namespace
