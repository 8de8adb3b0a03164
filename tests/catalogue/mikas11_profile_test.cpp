/*
 * Checks the profile that choosing unit code 30, 31, 32 or 42 leaves in state and data. One test
 * walks the family with openAnew and compares each code with a table of expected sizes; the others
 * choose one code or several in a row with open, to see which fields a new choice overwrites,
 * which it clears and which it leaves alone. Names, pickers and tolerance labels must belong to
 * the latest code, while display scales and actuator identifiers beyond the unit's own range may
 * still come from an earlier one.
 */
#include "ProfileChecks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace profilechecks;

constexpr UnitNames kUnits[] = {
    {30, " Диагностика ЭБУ Микас 11Е2, VS8", "INI/m11e2.ini"},
    {31, " Диагностика ЭБУ Микас 11MT (EURO3, мех. дроссель)", "INI/m11mt.ini"},
    {32, " Диагностика ЭБУ Микас 11ET (EURO3, электр. дроссель)", "INI/m11et.ini"},
    {42, " Диагностика ЭБУ Микас 12", "INI/m12.ini"},
};

constexpr const char* kThrottleTorque44 = "Уставка инд. момента электропривода дросселя (Нм)";
constexpr const char* kThrottleTorque46 = "Индикаторный момент электропривода дросселя (Нм)";
constexpr const char* kCharge = "Расчитанное цикловое наполнение (на основе МРВ)";
constexpr const char* kChecksum = "Контрольная сумма ПЗУ";
constexpr const char* kClutchName = "Вход концевика педали сцепления";
constexpr const char* kFirstMisfireRow = " Адаптивный коэффициент 1 скорости вращения коленвала";
constexpr const char* kLastContinuationRow = " Счетчик пропусков предыдущей поездки цил. 2";
constexpr const char* kHeading = " Пропуски воспламенения (продолжение)";
constexpr const char* kIdleValve = "РДВ";
constexpr const char* kThrottleLine = "Пол. дроссельной засл.";
constexpr const char* kInjectorLine = "Время откр. сост. форс.";

struct Mikas11Profile : ProfileFixture
{
    // Expects all tolerance strings at their neutral value. The comparison is exact, so the number
    // of entries counts too: 97 flags, but 96 entries in each limit string.
    void expectNoTolerances() const
    {
        EXPECT_EQ(state.visio_label, repeat("0:", 97));
        for (const std::string* label : {&state.on_min_label, &state.on_max_label, &state.hh_min_label,
                                         &state.hh_max_label, &state.tr_min_label, &state.tr_max_label})
            EXPECT_EQ(*label, repeat("<:", 96));
        EXPECT_EQ(state.ComboList9, "");
        EXPECT_EQ(state.ComboList10, "");
    }
    // The colon ends every entry, the last included: repeat("0:", 3) gives "0:0:0:".
    static std::string repeat(const std::string& text, int times)
    {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    }
};

TEST_F(Mikas11Profile, EachCodeOfTheFamily)
{
    struct Shape
    {
        // Set6 and Set7 are the lengths expected in element 0 of ListSets[5] and ListSets[6]; the
        // names count the sets from one.
        int Params, Adc, Actuators, Set6, Set7;
    };
    // Matched to kUnits by index, so a unit added or moved there needs the same change here.
    const Shape shapes[] = {{37, 8, 16, 4, 0}, {47, 10, 13, 4, 4}, {62, 18, 15, 8, 4}, {62, 18, 15, 8, 4}};
    for (size_t i = 0; i < std::size(kUnits); ++i) {
        const UnitNames& u = kUnits[i];
        const Shape& s = shapes[i];
        SCOPED_TRACE(u.Code);
        openAnew(u.Code);
        EXPECT_EQ(state.Caption, u.Caption);
        EXPECT_EQ(state.IniFileName, kProgramDir + u.Ini);
        EXPECT_TRUE(state.TabSheet5Visible);
        EXPECT_TRUE(state.TabSheet6Visible);
        EXPECT_FALSE(state.IdentWriteVisible);

        EXPECT_EQ(state.paramCount(), s.Params);
        const auto pickerLines = lines(state.ParamListText);
        ASSERT_EQ(static_cast<int>(pickerLines.size()), s.Params);
        // The preselected index may differ between units, so the check is on the line it points
        // to, not on the number.
        EXPECT_EQ(pickerLines[static_cast<size_t>(state.ComboBox2Index)], kThrottleLine);
        EXPECT_EQ(pickerLines[static_cast<size_t>(state.ComboBox3Index)], kInjectorLine);
        // The charge closes the list of every unit here: slot 36, 46 or 61 for 37, 47 or 62
        // parameters.
        EXPECT_EQ(name(s.Params - 1), kCharge);
        expectScale(scale(s.Params - 1), 0, 1000, 200, 1, 0);
        // The checksum sits two slots before the charge, for example slot 44 of the 47 parameters
        // of code 31.
        expectScale(scale(s.Params - 3), 0, 1, 1, 0, 2); // the checksum is a text

        // The misfire page: 16 rows and the 20-row continuation in place of the knock grid.
        ASSERT_EQ(state.StringGrid6Rows.size(), 16u);
        ASSERT_EQ(state.StringGrid7Rows.size(), 20u);
        EXPECT_EQ(state.StringGrid6Rows[0], kFirstMisfireRow);
        EXPECT_EQ(state.StringGrid7Rows[19], kLastContinuationRow);
        // The value column has to be as long as the list of row names, here 20 rows, the last
        // being 19.
        EXPECT_EQ(data.StringGrid7.rowCount(), 20);
        EXPECT_EQ(data.StringGrid7.at(19), "---");
        EXPECT_TRUE(state.KnockPartVisible);
        EXPECT_EQ(state.StaticText15Caption, kHeading);
        EXPECT_EQ(static_cast<int>(state.StringGrid2Rows.size()), s.Adc);

        EXPECT_EQ(static_cast<int>(lines(state.ActuatorListText).size()), s.Actuators);
        EXPECT_EQ(state.ComboBox1DropDown, s.Actuators);
        EXPECT_EQ(state.ComboBox6DropDown, s.Actuators);
        // The identifiers fill the table without running short: with 16 actuators, index 15 is set
        // and 16 to 29 are zero, so nothing remains of a longer list.
        EXPECT_NE(state.ActuatorIds[static_cast<size_t>(s.Actuators - 1)], 0);
        for (int k = s.Actuators; k < 30; ++k)
            EXPECT_EQ(state.ActuatorIds[static_cast<size_t>(k)], 0) << k;
        EXPECT_FALSE(state.ValueButtonsVisible);

        for (int set = 0; set < 9; ++set)
            EXPECT_EQ(state.ListSets[static_cast<size_t>(set)], state.GraphSets[static_cast<size_t>(set)])
                << set;
        EXPECT_EQ(state.ListSets[0][5], 22);
        EXPECT_EQ(state.ListSets[5][0], s.Set6);
        EXPECT_EQ(state.ListSets[6][0], s.Set7);
        // The tenth set has length 0, meaning no slots are preset in it.
        EXPECT_EQ(state.ListSets[9][0], 0);
        expectNoTolerances();
    }
}

TEST_F(Mikas11Profile, ThrottleSetsEndOnSlotZeroAndLeaveOutTheCharge)
{
    open(42);
    EXPECT_EQ(state.ListSets[7][0], 8);
    // The set's length is 8, so this 0 is slot 0 as a real member and not an unused element. Code
    // that stopped at the first zero would lose it.
    EXPECT_EQ(state.ListSets[7][8], 0);
    EXPECT_EQ(state.ListSets[8][8], 58);
    // Goes only as far as the length in element 0, because the zeros after it are not slots.
    for (int set = 0; set < 9; ++set)
        for (int i = 1; i <= state.ListSets[static_cast<size_t>(set)][0]; ++i) {
            const int slot = state.ListSets[static_cast<size_t>(set)][static_cast<size_t>(i)];
            EXPECT_TRUE(slot != 34 && slot != 61) << set;
        }
}

TEST_F(Mikas11Profile, Code42AfterCode31CarriesTheThrottleTorque)
{
    // Both choices act on the same state. Slot 44 is the checksum of code 31 but a torque of code
    // 42, so its name and its scale both have to be replaced.
    open(31);
    EXPECT_EQ(name(44), kChecksum);
    open(42);
    EXPECT_EQ(name(44), kThrottleTorque44);
    EXPECT_EQ(name(46), kThrottleTorque46);
    for (int slot = 44; slot <= 46; ++slot)
        expectScale(scale(slot), 0, 250, 50, 0, 0);
    EXPECT_EQ(state.Caption, " Диагностика ЭБУ Микас 12");
    EXPECT_EQ(state.IniFileName, kProgramDir + "INI/m12.ini");
}

TEST_F(Mikas11Profile, Code30AfterCode32EndsAtItsOwnSlots)
{
    // The longer unit comes first on purpose: its 62 slots reach past the 37 of code 30, and the
    // names on 37 to 61 must be cleared.
    open(32);
    EXPECT_EQ(state.paramCount(), 62);
    open(30);
    for (int slot = 37; slot <= 61; ++slot)
        EXPECT_EQ(name(slot), "") << slot;
    EXPECT_EQ(state.paramCount(), 37);
    EXPECT_EQ(lines(state.ParamListText).size(), 37u);
    EXPECT_EQ(name(36), kCharge);
    expectScale(scale(36), 0, 1000, 200, 1, 0);
    // Slots past the list keep the display records the earlier unit left.
    expectScale(scale(46), 0, 250, 50, 0, 0);
}

TEST_F(Mikas11Profile, Code31FlagsScalesAndActuators)
{
    open(31);
    EXPECT_EQ(name(37), kClutchName);
    // Slot 36 is an ordinary flag in this unit, although the same slot is the charge of code 30.
    expectScale(scale(36), -0.1, 1.1, 1, 0, 1);
    expectScale(scale(43), 0, 1, 0.5, 1, 1);
    const auto items = lines(state.ActuatorListText);
    ASSERT_EQ(items.size(), 13u);
    EXPECT_EQ(items[10], kIdleValve);
    // Position 10 in the picker and index 10 in the identifiers belong together, so inserting a
    // line in one list means inserting it in the other.
    EXPECT_EQ(state.ActuatorIds[10], 0xC0);
    EXPECT_EQ(state.ActuatorIds[12], 0x43);
}

TEST_F(Mikas11Profile, EveryChoiceClearsTheToleranceDefaultsOfTheUnitBefore)
{
    open(9); // a unit with tolerance flags and limits
    // Makes sure there are tolerances to clear; without them the check after the next choice would
    // prove nothing.
    ASSERT_NE(state.visio_label.find("1:"), std::string::npos);
    // A marker just past the 30 identifiers a profile writes; it would vanish if a choice cleared
    // the whole array.
    state.ActuatorIds[33] = 0x77;
    open(32);
    expectNoTolerances();
    EXPECT_EQ(state.ActuatorIds[33], 0x77); // the table covers the first 30 identifiers only
}

} // namespace
