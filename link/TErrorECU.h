#pragma once

#include <cstdint>
#include <string_view>

// Display texts of KWP2000 negative response codes (the third byte of a 0x7F answer).
class TErrorECU
{
  public:
    // The text for code; every code without its own text gives the "unknown error" text.
    static std::string_view NegativeResponseText(uint8_t code);
};
