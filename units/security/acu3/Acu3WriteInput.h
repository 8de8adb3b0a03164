#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The VIN and the two dates as typed, checked before anything is written to the unit: the VIN is 17
// characters of 0-9 and A-Z without I, O and Q; a date is three two-digit fields, day 01-31, month
// 01-12, year 00-99 (20xx), a day that month has, sent as BCD. A field group left wholly empty is not
// written. A date out of those ranges and one the calendar lacks are refused with texts of their own.
struct Acu3WriteInput
{
    std::string Vin;
    std::array<std::string, 3> ProductionDate; // day, month, year
    std::array<std::string, 3> ServiceDate;

    struct Result
    {
        std::vector<std::vector<uint8_t>> Requests; // the write requests, in order: VIN, production, service
        std::string Error;                          // the reasons, one line each; empty when valid
    };
    Result check() const;

    static bool validVin(std::string_view vin);
    enum class Date { Valid, OutOfRange, NoSuchDay };
    static Date checkDate(const std::array<std::string, 3>& date);
};
