/*
 * Checks the profile that GearboxSetup builds for the gearbox window: 56 parameters with names,
 * short lines and scales, the list and graph sets, the label texts and the parts of the window
 * that stay off. The fixture owns one profile state and one data object, and each test calls
 * prepare() before reading them. The last test prepares engine units in separate objects around
 * the gearbox's, to show that neither set-up writes into the other's state.
 */
#include "ProfileChecks.h"

#include "catalogue/GearboxSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace profilechecks;

// One sampled parameter: its number, full name, the short line shown in lists, and its scale.
struct Slot
{
    int K;
    const char* Name;
    const char* Line;
    // Given in the order Min, Max, GridStep, Decimals, Kind. Kind is 0 for a number, 1 for a
    // two-state flag and 2 for text. Flags run from -0.1 to 1.1, which leaves a margin around 0
    // and 1.
    TParamScale Scale;
};

// Rows of the gearbox profile: numbers, the two-state flags and the text slots.
constexpr Slot kSlots[] = {
    {0, "Датчик скорости автомобиля, км/час", "Датчик скор. автом.", {0, 250, 50, 0, 0}},
    {3, "Обороты на входе коробки передач, об/мин", "Обороты на входе КП", {0, 6000, 2000, 0, 0}},
    {8, "Инверсия положения дроссельной заслонки", "Инверсия пол. ДЗ", {0, 8, 2, 0, 0}},
    {9, "Температура масла трансмиссии, °С", "Темп. масла трансмиссии", {-55, 200, 50, 0, 0}},
    {10, "Напряжение датчика температуры масла трансмиссии, В", "Напр. датч. темп. масла", {0, 1, 0.2, 1, 0}},
    {24, "Передаточный коэффициент", "Передаточный коэффициент", {0, 1, 0.2, 2, 0}},
    {37,
     "Переключатель отключения повышенной передачи",
     "Перекл. откл. повышенной перед.",
     {-0.1, 1.1, 1, 0, 1}},
    {49, "Ошибка дросселя", "Ошибка дросселя", {-0.1, 1.1, 1, 0, 1}},
    {50, "Переключатель диапазона", "Переключатель диапазона", {0, 0, 0, 0, 2}},
    {55, "Последовательность блокировки гидротрансформатора", "Посл. блок. гидротрансф.", {0, 0, 0, 0, 2}},
};

constexpr const char* kCaption = " Диагностика АКПП Jatco";
constexpr const char* kIdentRows[] = {" Идентификатор ЭБУ", " Идентификатор калибровки клапана управления",
                                      " Идентификатор калибровки устройства"};

// Builds a label text with one entry for each parameter. The separator also follows the last
// entry: "0:" taken three times gives "0:0:0:".
std::string repeated(const char* item, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += item;
    return text;
}

struct GearboxSetupTest : ::testing::Test
{
    EngineProfileState state;
    EngineData data;

    void prepare() { GearboxSetup::prepare(kProgramDir, state, data); }
};

TEST_F(GearboxSetupTest, NamesLinesAndScales)
{
    prepare();
    EXPECT_EQ(state.Caption, kCaption);
    EXPECT_EQ(state.IniFileName, kProgramDir + "INI/jatco.ini");
    EXPECT_TRUE(state.PropStorageActive);
    ASSERT_EQ(state.paramCount(), 56);
    // The slot right after the last parameter must be empty, so that the list really ends at 56.
    EXPECT_TRUE(state.ParamName[56].empty());
    const std::vector<std::string> listed = lines(state.ParamListText);
    // An ASSERT, because the loop below indexes this list by parameter number.
    ASSERT_EQ(listed.size(), 56u);
    for (const Slot& s : kSlots) {
        SCOPED_TRACE(s.K);
        const auto k = static_cast<size_t>(s.K);
        EXPECT_EQ(state.ParamName[k], s.Name);
        EXPECT_EQ(state.ParamLine[k], s.Line);
        EXPECT_EQ(listed[k], s.Line);
        expectScale(state.ParamScale[k], s.Scale.Min, s.Scale.Max, s.Scale.GridStep, s.Scale.Decimals,
                    s.Scale.Kind);
    }
    // Covers the kinds of all 56 slots: 50 to 55 are text, 37 to 45 and 49 are flags, and the rest
    // are numbers, including 46 to 48 between the flags.
    for (size_t k = 0; k < 56; ++k) {
        const double kind = state.ParamScale[k].Kind;
        const bool twoState = (k >= 37 && k <= 45) || k == 49;
        EXPECT_EQ(kind, k >= 50 ? 2.0 : twoState ? 1.0 : 0.0) << k;
    }
    EXPECT_EQ(state.ComboBox2Index, 3);
    EXPECT_EQ(state.ComboBox3Index, 8);
}

TEST_F(GearboxSetupTest, SetsTolerancesAndIdentification)
{
    prepare();
    for (size_t s = 0; s < 9; ++s) {
        // Element 0 is the number of parameters in the set and the parameter numbers follow it.
        // Lists and graphs start out with equal sets.
        EXPECT_EQ(state.ListSets[s][0], 7) << s;
        EXPECT_EQ(state.ListSets[s], state.GraphSets[s]) << s;
    }
    // Set 6 holds seven parameters in a row: i = 1 gives 42 and i = 7 gives 48.
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(state.ListSets[6][static_cast<size_t>(i)], 41 + i);
    EXPECT_EQ(state.ListSets[7], state.ListSets[0]);
    EXPECT_EQ(state.ListSets[8], state.ListSets[1]);
    EXPECT_EQ(state.ListSets[1][1], 7);
    // Sets 9 and 10 exist but are empty, which a length of 0 expresses.
    for (size_t s : {9u, 10u}) {
        EXPECT_EQ(state.ListSets[s][0], 0);
        EXPECT_EQ(state.GraphSets[s][0], 0);
    }
    // No parameter is marked and none has a limit, yet each still has its entry, since an entry's
    // position in the text is its parameter number.
    EXPECT_EQ(state.visio_label, repeated("0:", 56));
    for (const std::string* limit : {&state.on_min_label, &state.on_max_label, &state.hh_min_label,
                                     &state.hh_max_label, &state.tr_min_label, &state.tr_max_label})
        EXPECT_EQ(*limit, repeated("<:", 56));
    EXPECT_TRUE(state.ComboList_label.empty());
    EXPECT_TRUE(state.GHeight_label.empty());
    EXPECT_EQ(state.ComboBox4Index, 0);
    EXPECT_EQ(state.ComboBox5Index, 0);
    EXPECT_FALSE(state.StringGrid1Visible);

    ASSERT_EQ(state.StringGrid4Rows.size(), 3u);
    ASSERT_EQ(data.StringGrid4.rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        // The row captions belong to the profile state and the values to the data object, where
        // "---" stands until something is read. Both must have the same number of rows.
        EXPECT_EQ(state.StringGrid4Rows[static_cast<size_t>(r)], kIdentRows[r]);
        EXPECT_EQ(data.StringGrid4.at(r), "---");
    }
    EXPECT_FALSE(state.TabSheet5Visible);
    EXPECT_FALSE(state.TabSheet6Visible);
    EXPECT_FALSE(state.IdentWriteVisible);
    EXPECT_FALSE(state.VehiclePassportVisible);
    EXPECT_FALSE(state.ConfigBlockVisible);
    EXPECT_FALSE(state.LaunchGroupVisible);
    EXPECT_FALSE(state.ResetButtonsVisible);
    EXPECT_FALSE(state.ActuatorGroupsEnabled);
}

// The two windows keep states of their own: preparing one never changes the other.
TEST_F(GearboxSetupTest, AnEngineSetUpBeforeOrAfterLeavesTheOtherStateAlone)
{
    EngineProfileState engine;
    EngineData engineData;
    ASSERT_TRUE(EngineSetup::prepare(9, kProgramDir, 1.0f, engine, engineData));
    // Copies, not references: they keep the engine's values from before the gearbox set-up for
    // comparison.
    const std::string engineCaption = engine.Caption;
    const std::string engineLines = engine.ParamListText;
    const auto engineSets = engine.ListSets;
    const std::string engineVisio = engine.visio_label;
    prepare();
    EXPECT_EQ(engine.Caption, engineCaption);
    EXPECT_EQ(engine.ParamListText, engineLines);
    EXPECT_EQ(engine.ListSets, engineSets);
    EXPECT_EQ(engine.visio_label, engineVisio);
    // These two flags are off in the gearbox profile, so they would change at once if both set-ups
    // wrote to one state.
    EXPECT_TRUE(engine.TabSheet6Visible);
    EXPECT_TRUE(engine.ActuatorGroupsEnabled);

    const std::string gearboxLines = state.ParamListText;
    const auto sets = state.ListSets;
    // The other direction: a different unit is prepared into the engine's objects after the
    // gearbox, whose state must stay as it was.
    ASSERT_TRUE(EngineSetup::prepare(7, kProgramDir, 1.0f, engine, engineData));
    EXPECT_EQ(state.Caption, kCaption);
    EXPECT_EQ(state.ParamListText, gearboxLines);
    EXPECT_EQ(state.ListSets, sets);
    EXPECT_FALSE(state.TabSheet6Visible);
    EXPECT_FALSE(state.VehiclePassportVisible);
}

} // namespace
