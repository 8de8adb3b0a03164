/*
 * Checks the profile that choosing unit code 29, 43 or 44 leaves in state and data: captions,
 * parameter names, picker lists, slot sets, actuator identifiers, display scales and tolerance
 * labels. No simulator is started; a test chooses a code and compares the fields directly. The
 * loops over the family use openAnew for each code, while the last test calls open repeatedly to
 * see what one choice leaves behind for the next. Slots count from 0, so a unit with 45 parameters
 * ends on slot 44.
 */
#include "ProfileChecks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace profilechecks;

// The captions are compared whole, including the leading space. The ini path is relative and is
// joined to kProgramDir in the check.
constexpr UnitNames kUnits[] = {
    {29, " Диагностика ЭБУ Bosch Mikas 10.3/11.3 (ГАЗ/УАЗ), 10.3/11.3+ (ЗАЗ)", "INI/m103.ini"},
    {43, " Диагностика ЭБУ Bosch Mikas 10.3/11.3 (ЗАЗ)", "INI/m103p.ini"},
    {44, " Диагностика ЭБУ Bosch Mikas 7.6", "INI/m76.ini"},
};

constexpr const char* kFillingName = "Расчитанное цикловое наполнение (на основе МРВ)";
constexpr const char* kIrregularityName = "Фактор неравномерности вращения для 1 цил.";
constexpr const char* kCutOffLine = "Признак блок. подачи топл.";
constexpr const char* kFaultsLine = "Признак нал. неиспр.";
constexpr const char* kUpperRow0 = " Факторы неравномерности вращения 1 цилиндра (ед.)";
constexpr const char* kLowerRow32 = " Напряжение датчика неровной дороги (В)";

struct Mikas10Profile : ProfileFixture
{
};

TEST_F(Mikas10Profile, EachCodeOfTheFamily)
{
    for (const UnitNames& u : kUnits) {
        SCOPED_TRACE(u.Code);
        openAnew(u.Code);
        const bool mikas76 = u.Code == 44;
        EXPECT_EQ(state.Caption, u.Caption);
        EXPECT_EQ(state.IniFileName, kProgramDir + u.Ini);

        // Code 44 has one parameter more, which moves the filling, the last slot of every code
        // here, from 44 to 45.
        const int count = mikas76 ? 46 : 45;
        EXPECT_EQ(state.paramCount(), count);
        EXPECT_EQ(static_cast<int>(lines(state.ParamListText).size()), count);
        EXPECT_EQ(name(count - 1), kFillingName);
        EXPECT_EQ(lines(state.ParamListText)[3], kCutOffLine);
        EXPECT_EQ(lines(state.ParamListText)[8], kFaultsLine);
        EXPECT_EQ(state.ComboBox2Index, 3);
        EXPECT_EQ(state.ComboBox3Index, 8);

        // Only code 29 has the extra page, with its two grids.
        EXPECT_EQ(state.TabSheet5Visible, u.Code == 29);
        EXPECT_FALSE(state.TabSheet6Visible);
        EXPECT_FALSE(state.IdentWriteVisible);
        const size_t adcRows = u.Code == 29 ? 8 : u.Code == 43 ? 10 : 13;
        EXPECT_EQ(state.StringGrid2Rows.size(), adcRows);

        // Nine equal list and graph sets; set 8 ends on slot 43 for every code.
        for (int s = 0; s < 9; ++s)
            EXPECT_EQ(state.ListSets[static_cast<size_t>(s)], state.GraphSets[static_cast<size_t>(s)]) << s;
        // Element 0 of a set is its length and the slots follow from element 1, so with a length
        // of 8 the last slot is element 8.
        EXPECT_EQ(state.ListSets[8][0], 8);
        EXPECT_EQ(state.ListSets[8][8], 43);

        EXPECT_EQ(state.ActuatorIds[8], 0x41);
        // The picker has 13 lines, so index 12 is the identifier of the last actuator.
        EXPECT_EQ(state.ActuatorIds[12], 0x44);
        EXPECT_EQ(lines(state.ActuatorListText).size(), 13u);
        EXPECT_FALSE(state.ValueButtonsVisible);
        expectScale(scale(0), -0.1, 1.1, 1, 0, 1);
        expectScale(scale(19), 0, 10000, 2000, 0, 0);
        // The filling has the same scale in all three profiles, only on a different slot.
        expectScale(scale(mikas76 ? 45 : 44), 0, 1000, 200, 1, 0);
    }
}

TEST_F(Mikas10Profile, ExtraPageOfCode29)
{
    open(29);
    ASSERT_EQ(state.StringGrid6Rows.size(), 35u);
    ASSERT_EQ(state.StringGrid7Rows.size(), 33u);
    EXPECT_EQ(state.StringGrid6Rows[0], kUpperRow0);
    EXPECT_EQ(state.StringGrid7Rows[32], kLowerRow32);
    // Rows 34 and 32 are the last of 35 and 33, which shows that the value columns are as long as
    // the lists of row names and start out empty.
    EXPECT_EQ(data.StringGrid6.at(34), "---");
    EXPECT_EQ(data.StringGrid7.at(32), "---");
    EXPECT_EQ(state.StaticText14Caption, " Дополнительные параметры");
    EXPECT_EQ(state.StaticText15Caption, " ");
    EXPECT_TRUE(state.KnockPartVisible);
}

// The oxygen-sensor limits sit on the sensor's own slot: 33 of the Mikas 7.6, 32 of the Mikas 10.3.
TEST_F(Mikas10Profile, OxygenSensorLimitsOnTheSensorSlot)
{
    // Pointers to members let one loop walk all seven label strings. Their order has to match that
    // of the three arrays of expected entries below.
    const std::string EngineProfileState::*labels[] = {
        &EngineProfileState::visio_label,  &EngineProfileState::on_min_label,
        &EngineProfileState::on_max_label, &EngineProfileState::hh_min_label,
        &EngineProfileState::hh_max_label, &EngineProfileState::tr_min_label,
        &EngineProfileState::tr_max_label};
    const char* sensor[] = {"1", "0,43", "0,47", "0,43", "0,47", "0,1", "0,9"};
    // What a slot without tolerances holds: flag 0 and "<" in place of each limit.
    const char* none[] = {"0", "<", "<", "<", "<", "<", "<"};
    // Slot 25 is flagged but has limits only in the hh and tr pairs; its on pair stays at "<".
    const char* coolant[] = {"1", "<", "<", "75", "95", "75", "95"};
    for (const UnitNames& u : kUnits) {
        SCOPED_TRACE(u.Code);
        openAnew(u.Code);
        const int sensorSlot = u.Code == 44 ? 33 : 32;
        for (size_t i = 0; i < std::size(labels); ++i) {
            const std::string& label = state.*labels[i];
            EXPECT_EQ(entries(label), 47);
            EXPECT_EQ(entry(label, sensorSlot), sensor[i]);
            // With the sensor on 33 this looks at 65 - 33 = 32, and with it on 32 at 33, so limits
            // left on the wrong slot are caught.
            EXPECT_EQ(entry(label, 65 - sensorSlot), none[i]); // the other of 32 and 33
            EXPECT_EQ(entry(label, 25), coolant[i]);
        }
    }
}

TEST_F(Mikas10Profile, EveryChoiceClearsTheNamesAndSlot44OfTheMikas76KeepsItsScale)
{
    // Uses open throughout, since the point is what stays in the same state from one choice to the
    // next.
    open(44);
    EXPECT_EQ(name(44), kIrregularityName);
    expectScale(scale(44), 0, 0, 0, 0, 0); // no display record in a new window

    // Code 29 ends on slot 44, so it writes the filling's name and scale there, and the name that
    // code 44 had on slot 45 must be gone.
    open(29);
    EXPECT_EQ(name(44), kFillingName);
    EXPECT_EQ(name(45), "");
    EXPECT_EQ(state.paramCount(), 45);

    // Code 44 names slot 44 but sets no scale for it, so the zeros seen at first are now the
    // values code 29 wrote.
    open(44);
    EXPECT_EQ(name(44), kIrregularityName);
    expectScale(scale(44), 0, 1000, 200, 1, 0); // what code 29 left there
    EXPECT_EQ(state.paramCount(), 46);
    EXPECT_FALSE(state.TabSheet5Visible);
}

} // namespace
