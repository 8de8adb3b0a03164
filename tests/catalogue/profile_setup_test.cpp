/*
 * Prepares the profiles of codes 1, 2, 7, 8, 9, 11 and 12 and compares the resulting state and
 * grid data with expected values. One long loop checks what the family shares and picks the
 * differing numbers by two flags, one for the R83 codes and one for code 9. Other tests pin whole
 * label texts, code 9's additions and the actuator identifiers. The remaining ones mostly prepare
 * twice over the same state, to show which fields a new profile overwrites and which outlive the
 * switch.
 */
#include "ProfileChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace profilechecks;

constexpr UnitNames kUnits[] = {
    {1, " Диагностика ЭБУ Bosch M154 R83", "INI/m154r83.ini"},
    {7, " Диагностика ЭБУ Январь 5.1 R83", "INI/j51r83.ini"},
    {11, " Диагностика ЭБУ Итэлма VS5.1 R83", "INI/ivs51r83.ini"},
    {2, " Диагностика ЭБУ Bosch M154 E2", "INI/m154e2.ini"},
    {8, " Диагностика ЭБУ Январь 5.1 E2", "INI/j51e2.ini"},
    {9, " Диагностика ЭБУ Январь 7.2 E2", "INI/j72e2.ini"},
    {12, " Диагностика ЭБУ Итэлма VS5.1 E2", "INI/ivs51e2.ini"},
};

// A label holds one entry per slot, each closed by a colon, so these texts have 35 entries. A
// comma belongs to the number: entry 7 of the second text, counted from 0, is "0,76".
constexpr const char* kR83Visio = "1:0:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:0:0:1:0:0:1:0:0:0:0:0:0:1:1:0:0:";
constexpr const char* kR83IdleMin =
    "94:<:0:760:760:30:30:0,76:10:0:12,8:800:2,0:7,5:82:0,7:<:<:1:<:<:0:<:<:0:<:<:<:<:<:<:0:0:<:<:";
constexpr const char* kCoolantName = "Температура охлаждающей жидкости (°С)";
constexpr const char* kFillingName = "Расчитанное цикловое наполнение (на основе МРВ)";
constexpr const char* kChecksumName = "Контрольная сумма ПЗУ";
constexpr const char* kIntakeAirName = "Температура воздуха на впуске";
constexpr const char* kFillingLine = "Цикл. наполн (на осн. МРВ)";
constexpr const char* kSpeedLine = "Скорость вращения двиг.";
constexpr const char* kAdvanceLine = "Угол опережения зажигания";
constexpr const char* kCoolantLine = "Температура охл. жидкости";
constexpr const char* kAfrName = "Соотношение воздух/топливо";
// The R83 and E2 texts differ by one letter and each is matched exactly, so one constant can't
// serve both.
constexpr const char* kR83Adc0 = "Канал детонации (В)";
constexpr const char* kE2Adc0 = "Канала детонации (В)";
constexpr const char* kCode9Adc6 = " Датчик темп. воздуха на впуске (В)";
constexpr const char* kCoCorrectionActuator = "Коэффициент коррекции СО";
constexpr const char* kPurgeValveActuator = "Клапан продувки адсорбера";
// The leading blank in this and the following row texts is part of the comparison.
constexpr const char* kMisfireRow0 = " Адаптация неравномерности вращения";
constexpr const char* kMisfireRow17 = " Запрет блокировки топлива";
constexpr const char* kConfigurationHeading = " Комплектация";
constexpr const char* kFirstConfigurationRow = " Наличие датчика кислорода";
constexpr const char* kLastE2ConfigurationRow = " Разрешение асинхронного впрыска при ускорении";
constexpr const char* kResetWithInit = "Сброс ЭБУ с инициализацией";
constexpr const char* kServiceRow8Code9 = " Время работы двиг. на заниженных углах зажигания";

// Splits the table in two: codes 1, 7 and 11 are R83, and the loop treats the other four as E2.
bool isR83(int code)
{
    return code == 1 || code == 7 || code == 11;
}

struct ProfileSetup : ProfileFixture
{
};

TEST_F(ProfileSetup, EveryCodeOfTheFamily)
{
    for (const UnitNames& u : kUnits) {
        SCOPED_TRACE(u.Code);
        openAnew(u.Code);
        const bool r83 = isR83(u.Code);
        const bool code9 = u.Code == 9;
        // The last slot is count - 1: 34 for R83, 38 for code 9 and 36 for the other E2 codes.
        const int count = r83 ? 35 : (code9 ? 39 : 37);

        EXPECT_EQ(state.Caption, u.Caption);
        EXPECT_EQ(state.IniFileName, kProgramDir + u.Ini);
        EXPECT_TRUE(state.PropStorageActive);

        EXPECT_EQ(state.paramCount(), count);
        EXPECT_EQ(name(0), kCoolantName);
        EXPECT_EQ(name(count - 1), kFillingName);
        if (!r83) {
            EXPECT_EQ(name(1), kAfrName);
        }
        // The first slot behind the profile must have no name.
        EXPECT_TRUE(state.ParamName[static_cast<size_t>(count)].empty());

        const std::vector<std::string> list = lines(state.ParamListText);
        // Stops here on a wrong length, because the combo box indices are used on this list next.
        ASSERT_EQ(static_cast<int>(list.size()), count);
        EXPECT_EQ(list.front(), kCoolantLine);
        EXPECT_EQ(list.back(), kFillingLine);
        EXPECT_EQ(list[static_cast<size_t>(state.ComboBox2Index)], kSpeedLine);
        EXPECT_EQ(list[static_cast<size_t>(state.ComboBox3Index)], kAdvanceLine);

        expectScale(scale(0), -40, 160, 40, 0, 0);
        expectScale(scale(8), r83 ? -20 : -60, 60, 20, 0, 0);
        expectScale(scale(r83 ? 17 : 20), -0.1, 1.1, 1, 0, 1);
        // The checksum comes just before the last slot in each variant: 33 of 35, 35 of 37 and 37
        // of 39.
        expectScale(scale(r83 ? 33 : (code9 ? 37 : 35)), 0, 1, 1, 0, 2); // checksum: text only
        expectScale(scale(count - 1), 0, 1000, 200, 1, 0);
        if (!r83) {
            expectScale(scale(13), 0, 1, 1, 0, 0); // a yes/no value with a number's kind
        }

        // Set 0 of both pages, user sets empty.
        const std::vector<int> set0 =
            r83 ? std::vector<int>{7, 18, 2, 3, 4, 14, 5, 0} : std::vector<int>{7, 21, 2, 3, 4, 17, 5, 0};
        // Compared from element 0, so the vector begins with the count: 7 slots follow, and the
        // closing 0 is slot 0, the coolant temperature, not an end mark.
        for (size_t i = 0; i < set0.size(); ++i) {
            EXPECT_EQ(state.ListSets[0][i], set0[i]);
            EXPECT_EQ(state.GraphSets[0][i], set0[i]);
        }
        EXPECT_EQ(state.ListSets[5][0], r83 ? 4 : 6);
        EXPECT_EQ(state.ListSets[10][0], 0);
        EXPECT_EQ(state.GraphSets[9][0], 0);

        // Tolerance texts: one entry per named slot in each of the seven labels.
        for (const std::string* label :
             {&state.visio_label, &state.on_min_label, &state.on_max_label, &state.hh_min_label,
              &state.hh_max_label, &state.tr_min_label, &state.tr_max_label})
            EXPECT_EQ(entries(*label), count);
        // Among these codes only code 9 has a number in this entry; for the others it is "<".
        EXPECT_EQ(entry(state.tr_min_label, 3), code9 ? "2900" : "<");
        EXPECT_EQ(entry(state.hh_max_label, 10), "14,6");
        EXPECT_TRUE(state.ComboList9.empty() && state.ComboList10.empty());
        EXPECT_FALSE(state.StringGrid1Visible);

        // Pages: the extra and service pages only for code 9, without its knock part.
        EXPECT_EQ(state.TabSheet5Visible, code9);
        EXPECT_EQ(state.TabSheet6Visible, code9);
        if (code9) {
            EXPECT_FALSE(state.KnockPartVisible);
        }
        EXPECT_TRUE(state.IdentWriteVisible);
        EXPECT_FALSE(state.Button15Visible);
        EXPECT_FALSE(state.LaunchGroupVisible);
        EXPECT_EQ(state.Button4Caption, kResetWithInit);
        EXPECT_EQ(state.Edit1MaxLength, 19);

        // ADC rows and their values.
        ASSERT_EQ(state.StringGrid2Rows.size(), code9 ? 7u : 6u);
        EXPECT_EQ(state.StringGrid2Rows[0], r83 ? kR83Adc0 : kE2Adc0);
        EXPECT_EQ(data.StringGrid2.rowCount(), code9 ? 7 : 6);
        EXPECT_EQ(data.StringGrid2.at(5), "---");

        // Actuators.
        EXPECT_EQ(lines(state.ActuatorListText).size(), r83 ? 10u : (code9 ? 15u : 13u));
        // The drop-down value doesn't follow the list's length in every case: code 9 has 15
        // actuators but keeps 13.
        EXPECT_EQ(state.ComboBox1DropDown, r83 ? 10 : 13);
        EXPECT_EQ(state.ComboBox6DropDown, state.ComboBox1DropDown);
        EXPECT_TRUE(state.ActuatorButtonsVisible);
        EXPECT_FALSE(state.ValueButtonsVisible);

        // Passport: the configuration block with 13 or 16 rows, the last without a caption.
        EXPECT_TRUE(state.VehiclePassportVisible);
        EXPECT_TRUE(state.ConfigBlockVisible);
        EXPECT_EQ(state.StaticText12Caption, kConfigurationHeading);
        // The row without a caption counts too: E2 has 16 rows, of which index 14 is the last with
        // a text and index 15 is empty.
        ASSERT_EQ(state.StringGrid9Rows.size(), r83 ? 13u : 16u);
        EXPECT_EQ(state.StringGrid9Rows.front(), kFirstConfigurationRow);
        EXPECT_TRUE(state.StringGrid9Rows.back().empty());
        if (!r83) {
            EXPECT_EQ(state.StringGrid9Rows[14], kLastE2ConfigurationRow);
        }
        EXPECT_EQ(data.StringGrid9.rowCount(), r83 ? 13 : 16);
        EXPECT_EQ(data.StringGrid4.rowCount(), 8);
        EXPECT_EQ(data.StringGrid5.at(2), "---");
    }
}

TEST_F(ProfileSetup, R83DefaultLabelTexts)
{
    open(7);
    EXPECT_EQ(state.visio_label, kR83Visio);
    EXPECT_EQ(state.hh_min_label, kR83IdleMin);
    // Builds the expected text from 35 equal entries, one for each R83 slot.
    EXPECT_EQ(state.tr_max_label, [] {
        std::string all;
        for (int k = 0; k < 35; ++k)
            all += "<:";
        return all;
    }());
}

TEST_F(ProfileSetup, Code9Additions)
{
    open(9);
    // Code 9 puts the intake air temperature at slot 35, where code 8 has the checksum, and so the
    // checksum moves to slot 37.
    EXPECT_EQ(name(35), kIntakeAirName);
    EXPECT_EQ(name(37), kChecksumName);
    EXPECT_EQ(entry(state.visio_label, 35), "1");
    EXPECT_EQ(entry(state.hh_min_label, 35), "-20");
    EXPECT_EQ(entry(state.on_min_label, 12), "0,45");
    EXPECT_EQ(state.StringGrid2Rows[6], kCode9Adc6);
    // Asserted before front() and back() are used, which are undefined on an empty vector.
    ASSERT_EQ(state.StringGrid6Rows.size(), 18u);
    EXPECT_EQ(state.StringGrid6Rows.front(), kMisfireRow0);
    EXPECT_EQ(state.StringGrid6Rows.back(), kMisfireRow17);
    EXPECT_EQ(data.StringGrid6.rowCount(), 18);
    ASSERT_EQ(state.StringGrid10Rows.size(), 21u);
    EXPECT_EQ(state.StringGrid10Rows[8], kServiceRow8Code9);
    // Index 20 is the last of the 21 service rows, so the placeholders reach the grid's end.
    EXPECT_EQ(data.StringGrid10.at(20), "---");
}

TEST_F(ProfileSetup, ActuatorIdentifiers)
{
    // Planted before the first preparation, so that the check after it can tell an untouched
    // element from a cleared one.
    state.ActuatorIds[33] = 0x77; // past the profile's table: kept
    open(7);
    EXPECT_EQ(lines(state.ActuatorListText)[9], kCoCorrectionActuator);
    EXPECT_EQ(state.ActuatorIds[9], 0x61);
    // Code 7 has ten actuators at indices 0 to 9, so index 10 is 0. Code 12 has thirteen and puts
    // 0x0D there.
    EXPECT_EQ(state.ActuatorIds[10], 0);
    EXPECT_EQ(state.ActuatorIds[33], 0x77);

    open(12);
    EXPECT_EQ(lines(state.ActuatorListText)[10], kPurgeValveActuator);
    EXPECT_EQ(state.ActuatorIds[10], 0x0D);
    EXPECT_EQ(state.ActuatorIds[29], 0);
    EXPECT_EQ(state.ComboBox1Index, 0);
    EXPECT_EQ(state.ComboBox6Index, 0);
}

TEST_F(ProfileSetup, SwitchingFromCode9To8KeepsOnlyUnwrittenScales)
{
    open(9);
    open(8);
    // Slot 35 was the intake air temperature under code 9, so the name must be replaced here,
    // while slots 37 and 38 lose theirs.
    EXPECT_EQ(name(35), kChecksumName);
    EXPECT_TRUE(state.ParamName[37].empty());
    EXPECT_TRUE(state.ParamName[38].empty());
    EXPECT_EQ(lines(state.ParamListText).size(), 37u);
    // Slots 37 and 38 get no record from code 8: the code-9 records stay.
    expectScale(scale(37), 0, 1, 1, 0, 2);
    expectScale(scale(38), 0, 1000, 200, 1, 0);
    // Slot 35 exists in code 8, so unlike the two above it gets a new record, the text scale of
    // the checksum.
    expectScale(scale(35), 0, 1, 1, 0, 2);
    EXPECT_FALSE(state.TabSheet5Visible);
    EXPECT_FALSE(state.TabSheet6Visible);
    EXPECT_EQ(state.StringGrid2Rows.size(), 6u);
    EXPECT_EQ(entries(state.visio_label), 37);
    EXPECT_EQ(entry(state.tr_min_label, 3), "<");
}

TEST_F(ProfileSetup, SwitchingFromE2ToR83)
{
    open(2);
    open(1);
    EXPECT_EQ(state.paramCount(), 35);
    EXPECT_TRUE(state.ParamName[35].empty());
    // Slot 36 is the last one of code 2, the cylinder filling. Code 1 ends at slot 34 and writes
    // no record for it.
    expectScale(scale(36), 0, 1000, 200, 1, 0); // left by code 2
    // Slot 8 exists in both profiles, so its lower limit changes from -60 to -20.
    expectScale(scale(8), -20, 60, 20, 0, 0);
    EXPECT_EQ(state.StringGrid9Rows.size(), 13u);
    EXPECT_EQ(data.StringGrid9.rowCount(), 13);
    // Element 0 is the count, so this is the first slot shown: 21 under code 2, 18 under code 1.
    EXPECT_EQ(state.ListSets[0][1], 18);
}

TEST_F(ProfileSetup, EverySetUpStartsFromTheDefaults)
{
    // The same code is prepared before and after the changes, so a difference found below can come
    // only from what was left behind, not from another profile.
    open(8);
    // What the user and the previous unit left behind.
    state.visio_label = "0:0:0:";
    state.hh_min_label = "1:";
    state.ComboList_label = "3,0,5,3,:0,:";
    state.ComboListG_label = "1,4,:";
    state.GHeight_label = "2,2,2,2,2,2,2,2,:";
    state.ComboList9 = "2,1,2,";
    state.ComboList10 = "1,7,";
    state.GraphMode[3][4] = 2;
    // Two probes for how far the reset reaches: element 150 of set 0 has to survive, while element
    // 60 of set 4 has to be cleared.
    state.ListSets[0][150] = 9;
    state.ListSets[4][60] = 5;
    state.ComboBox4Index = 9;
    data.AdcText[2] = "1,234";
    data.MisfireText[0] = "3";
    data.KnockText[0] = "4";
    data.StringGrid2.set(0, "2,5");

    open(8);
    EXPECT_EQ(entries(state.visio_label), 37);
    // Entry 0 was overwritten with "1" above; "94" is the profile's default.
    EXPECT_EQ(entry(state.hh_min_label, 0), "94");
    EXPECT_TRUE(state.ComboList_label.empty());
    EXPECT_TRUE(state.ComboListG_label.empty());
    EXPECT_TRUE(state.GHeight_label.empty());
    EXPECT_TRUE(state.ComboList9.empty());
    EXPECT_TRUE(state.ComboList10.empty());
    EXPECT_EQ(state.GraphMode[3][4], 0);
    EXPECT_EQ(state.ListSets[4][60], 0);
    EXPECT_EQ(state.ListSets[0][150], 9); // past the built-in block
    EXPECT_EQ(state.ComboBox4Index, 0);
    // Both the stored texts and the grid cells were changed above, so both must return to the
    // placeholder.
    EXPECT_EQ(data.AdcText[2], "---");
    EXPECT_EQ(data.MisfireText[0], "---");
    EXPECT_EQ(data.KnockText[0], "---");
    EXPECT_EQ(data.StringGrid2.at(0), "---");
}

TEST_F(ProfileSetup, ConfigurationRowHeightFollowsTheScreenWidth)
{
    struct Case
    {
        int Code;
        float ScaleX;
        int Height;
    };
    // The quotient is 0.8, and a smaller factor gives taller rows: 19 / 0.8 is 23.75 and 23 is
    // expected. 24 / 0.8 would be 30, but the nearest float lies just above 0.8, so the exact
    // quotient falls just short of 30, and 29 is expected.
    const float wide = 1024.0f / 1280.0f;
    for (const Case c : {Case{1, 1.0f, 24}, Case{2, 1.0f, 19}, Case{7, wide, 29}, Case{12, wide, 23}}) {
        open(c.Code, c.ScaleX);
        EXPECT_EQ(state.StringGrid9RowHeight, c.Height) << c.Code;
    }
}

TEST_F(ProfileSetup, CodesWithoutABuiltProfileChangeNothing)
{
    // Gives the state a known caption, so that a refused preparation has something it could spoil.
    open(7);
    const std::string caption = state.Caption;
    for (int code : {0, 15, 24, 35, 46, 47}) {
        // A refusal is reported by the return value. The caption is compared after each code, so
        // the failing one is the first to show a change.
        EXPECT_FALSE(EngineSetup::prepare(code, kProgramDir, 1.0f, state, data)) << code;
        EXPECT_EQ(state.Caption, caption);
    }
    EXPECT_FALSE(EngineSetup::canPrepare(35));
    EXPECT_TRUE(EngineSetup::canPrepare(11));
}

} // namespace
