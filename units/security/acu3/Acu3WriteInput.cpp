/*
 * Checks the typed VIN and dates and builds the 3B write requests from them. check() gathers the
 * reasons for refusal first and builds requests only when there are none, so one bad field holds
 * back the whole write. Empty groups pass the check and yield no request.
 */
#include "units/security/acu3/Acu3WriteInput.h"

#include "units/security/acu3/Acu3Texts.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr size_t kVinLength = 17;

bool allEmpty(const std::array<std::string, 3>& fields)
{
    return std::ranges::all_of(fields, [](const std::string& f) { return f.empty(); });
}

bool twoDigits(const std::string& f)
{
    return f.size() == 2 && std::ranges::all_of(f, [](char c) { return c >= '0' && c <= '9'; });
}

// Needs a field that passed twoDigits, as it reads both characters unchecked; bcd has the same
// precondition.
int value(const std::string& f)
{
    return (f[0] - '0') * 10 + (f[1] - '0');
}

// The digits as they stand, read as two hexadecimal digits: "25" gives 0x25.
uint8_t bcd(const std::string& f)
{
    return static_cast<uint8_t>(((f[0] - '0') << 4) | (f[1] - '0'));
}

// For example 25.03.24 with identifier 0xB0 gives 3B B0 25 03 24.
std::vector<uint8_t> dateRequest(uint8_t identifier, const std::array<std::string, 3>& date)
{
    return {0x3B, identifier, bcd(date[0]), bcd(date[1]), bcd(date[2])};
}

} // namespace

bool Acu3WriteInput::validVin(std::string_view vin)
{
    return vin.size() == kVinLength && std::ranges::all_of(vin, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z' && c != 'I' && c != 'O' && c != 'Q');
           });
}

Acu3WriteInput::Date Acu3WriteInput::checkDate(const std::array<std::string, 3>& date)
{
    if (allEmpty(date))
        return Date::Valid; // not written
    // A partly filled date ends here, since an empty field is not two digits. This must come
    // before value() reads the characters.
    if (!std::ranges::all_of(date, twoDigits))
        return Date::OutOfRange;
    const unsigned day = static_cast<unsigned>(value(date[0]));
    const unsigned month = static_cast<unsigned>(value(date[1]));
    if (day < 1 || day > 31 || month < 1 || month > 12)
        return Date::OutOfRange;
    // The unit keeps two digits of the year; they are years of this century, so 00 is a leap year.
    const std::chrono::year_month_day ymd{std::chrono::year(2000 + value(date[2])), std::chrono::month(month),
                                          std::chrono::day(day)};
    // 29.02.24 passes because 2024 is a leap year; 29.02.23 gives NoSuchDay.
    return ymd.ok() ? Date::Valid : Date::NoSuchDay;
}

Acu3WriteInput::Result Acu3WriteInput::check() const
{
    Result r;
    if (!Vin.empty() && !validVin(Vin))
        r.Error += acu3texts::kBadVin;
    const std::array<Date, 2> dates{checkDate(ProductionDate), checkDate(ServiceDate)};
    // Counting over both dates adds each text once even when both dates fail the same way.
    if (std::ranges::count(dates, Date::OutOfRange) > 0)
        r.Error += acu3texts::kBadDate;
    if (std::ranges::count(dates, Date::NoSuchDay) > 0)
        r.Error += acu3texts::kNoSuchDate;
    if (!r.Error.empty())
        return r;
    if (!Vin.empty()) {
        // Identifier 0x81 and 17 characters make a request of 19 bytes.
        std::vector<uint8_t> vin{0x3B, 0x81};
        vin.insert(vin.end(), Vin.begin(), Vin.end());
        r.Requests.push_back(std::move(vin));
    }
    if (!allEmpty(ProductionDate))
        r.Requests.push_back(dateRequest(0xB0, ProductionDate));
    if (!allEmpty(ServiceDate))
        r.Requests.push_back(dateRequest(0xC0, ServiceDate));
    return r;
}
