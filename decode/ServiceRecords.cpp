/*
 * Formats one fixed-layout answer as display texts. After the two leading bytes and the unit code
 * have been checked, the decoder walks kFields in order, and fieldText uses each entry's form to
 * choose how many bytes to read and how to write them. Numbers are little-endian, and offsets
 * count from the service id at byte 0.
 */
#include "decode/ServiceRecords.h"

#include "answer/PayloadFields.h"
#include "link/TUnitCode.h"
#include "platform/NumberText.h"

#include <string>

namespace {

constexpr UnitCodeSet kServiceUnits{ucBoschM797E2, ucBoschM797E3, ucJanuary72E2, ucBoschME1797,
                                    ucItelmaM73E3, ucItelmaM74,   ucItelmaM75,   ucMikas11E2,
                                    ucMikas11MT,   ucMikas11ET,   ucItelmaM74K,  ucMikas12};

constexpr uint32_t kMinutesPerYear = 525960; // 365.25 days
constexpr uint32_t kMinutesPerDay = 1440;

// The unit texts bring their own blanks, so the forms below join numbers and units without
// separators.
constexpr const char* kYears = " г. ";
constexpr const char* kDays = " дн. ";
constexpr const char* kHours = " ч. ";
constexpr const char* kMinutesLast = " м.";
constexpr const char* kMinutes = " м. ";
constexpr const char* kSeconds = " c. "; // Latin c, trailing blank
constexpr const char* kChanged = "ДА";
constexpr const char* kUnchanged = "НЕТ";

std::string number(uint32_t v)
{
    return NumberText::integer(v);
}

// Whole-number arithmetic on unsigned values: the all-ones counter reads as a large positive time.
std::string yearsForm(uint32_t m)
{
    // Years are taken off first, then days, and the rest is split into hours and minutes. 600000
    // gives 1 year, 51 days, 10 h 0 min; the all-ones counter gives 8165 years, 349 days, 22 h 15
    // min.
    const uint32_t years = m / kMinutesPerYear;
    const uint32_t days = (m % kMinutesPerYear) / kMinutesPerDay;
    const uint32_t rest = m - years * kMinutesPerYear - days * kMinutesPerDay;
    return number(years) + kYears + number(days) + kDays + number(rest / 60) + kHours + number(rest % 60) +
           kMinutesLast;
}

// The argument comes from a 16-bit field, so the largest reading is 65535 s, shown as 18 h 12 min
// 15 s.
std::string secondsForm(uint32_t s)
{
    const uint32_t hours = s / 3600;
    const uint32_t rest = s - hours * 3600;
    return number(hours) + kHours + number(rest / 60) + kMinutes + number(rest % 60) + kSeconds;
}

// Also fed from 16 bits, but in minutes: 65535 becomes 45 days 12 h 15 min. There is no year part
// because the range ends far below one year.
std::string daysForm(uint32_t m)
{
    const uint32_t rest = m % kMinutesPerDay;
    return number(m / kMinutesPerDay) + kDays + number(rest / 60) + kHours + number(rest % 60) + kMinutes;
}

// The form fixes the width as well as the wording: Tenths, Hundredths and Years read four bytes,
// Seconds, Days and Count two, Changed one. Text takes its width from the field's length.
enum class Form { Text, Tenths, Hundredths, Years, Seconds, Days, Count, Changed };

struct Field
{
    // Must agree with the width of the field before it: row 6 starts at 51 and reads four bytes,
    // so row 7 starts at 55.
    uint8_t start;
    uint8_t length; // characters of a text field
    Form form;
};

// One field per row, rows 0 to 20.
// clang-format off
constexpr Field kFields[] = {
    {2, 17, Form::Text}, // 0
    {19, 10, Form::Text}, // 1
    {29, 7, Form::Text}, // 2
    {36, 7, Form::Text}, // 3
    {43, 0, Form::Tenths}, // 4
    {47, 0, Form::Hundredths}, // 5
    {51, 0, Form::Years}, // 6
    {55, 0, Form::Seconds}, // 7
    {57, 0, Form::Days}, // 8
    {59, 0, Form::Count}, // 9
    {61, 0, Form::Count}, // 10
    {63, 0, Form::Days}, // 11
    {65, 0, Form::Days}, // 12
    {67, 0, Form::Days}, // 13
    {69, 0, Form::Days}, // 14
    {71, 0, Form::Count}, // 15
    {73, 0, Form::Days}, // 16
    {75, 0, Form::Days}, // 17
    {77, 0, Form::Days}, // 18
    {79, 0, Form::Days}, // 19
    {81, 0, Form::Changed}, // 20
};
// clang-format on

// The odometer and fuel totals are signed.
double signed32(const AnswerPayload& payload, std::size_t i)
{
    // The cast comes before the widening to double; without it FF FF FF FF would read as
    // 4294967295 instead of -1.
    return static_cast<int32_t>(payload.le32(i));
}

std::string fieldText(const Field& f, const AnswerPayload& payload)
{
    switch (f.form) {
    case Form::Text:
        return PayloadFields::text(payload, f.start, f.length);
    case Form::Tenths:
        return NumberText::fixed(signed32(payload, f.start) / 10.0, 10, 1);
    case Form::Hundredths:
        return NumberText::fixed(signed32(payload, f.start) / 100.0, 10, 2);
    case Form::Years:
        return yearsForm(payload.le32(f.start));
    case Form::Seconds:
        return secondsForm(payload.le16(f.start));
    case Form::Days:
        return daysForm(payload.le16(f.start));
    case Form::Count:
        return number(payload.le16(f.start));
    case Form::Changed:
        // Any nonzero byte counts as changed.
        return payload.byte(f.start) ? kChanged : kUnchanged;
    }
    // Reached only by a value outside the enum, since each form returns above.
    return {};
}

} // namespace

std::vector<CellWrite> decodeServiceRecords(const AnswerPayload& payload, int unitCode)
{
    std::vector<CellWrite> rows;
    if (payload.byte(0) != 0x61 || payload.byte(1) != 0x05 || !kServiceUnits.contains(unitCode))
        return rows;
    // The table index is also the grid row, so an entry inserted in kFields moves all rows after
    // it.
    for (int row = 0; row < int(std::size(kFields)); ++row)
        rows.push_back({row, fieldText(kFields[row], payload)});
    return rows;
}
