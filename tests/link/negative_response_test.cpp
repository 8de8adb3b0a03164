#include "link/TErrorECU.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>

namespace {

// The codes that have a text of their own; every other byte is unknown.
constexpr uint8_t kKnownCodes[] = {0x10, 0x11, 0x12, 0x21, 0x22, 0x23, 0x31, 0x33, 0x35, 0x36,
                                   0x37, 0x40, 0x41, 0x42, 0x43, 0x50, 0x51, 0x52, 0x53, 0x71,
                                   0x72, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x80};

constexpr const char* kUnknown = "ERROR: неизвестная ошибка";

bool isKnown(int code)
{
    return std::find(std::begin(kKnownCodes), std::end(kKnownCodes), code) != std::end(kKnownCodes);
}

TEST(NegativeResponseText, SampleCodesHaveTheirTextsToTheLetter)
{
    struct Sample
    {
        uint8_t code;
        const char* text;
    };
    // The first and last codes and the names with hyphens and abbreviations, where a slip is likeliest.
    constexpr Sample kSamples[] = {
        {0x10, "ERROR 10: generalReject"},
        {0x12, "ERROR 12: subFunctionNotSupported-invalidFormat"},
        {0x21, "ERROR 21: busy-repeatRequest"},
        {0x33, "ERROR 33: securityAccessDenied-securityAccessRequested"},
        {0x78, "ERROR 78: reqCorrectlyRcvd-RspPending"},
        {0x80, "ERROR 80: serviceNotSupportedInActiveDiagnosticSession"},
    };
    for (const Sample& k : kSamples)
        EXPECT_EQ(TErrorECU::NegativeResponseText(k.code), k.text) << std::hex << int(k.code);
}

TEST(NegativeResponseText, EveryKnownCodeHasItsOwnNameAfterTheCodeInHex)
{
    std::set<std::string> names;
    for (uint8_t code : kKnownCodes) {
        const std::string text(TErrorECU::NegativeResponseText(code));
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "ERROR %02X: ", code);
        EXPECT_EQ(text.substr(0, 10), prefix);
        const std::string name = text.size() > 10 ? text.substr(10) : std::string();
        EXPECT_FALSE(name.empty()) << std::hex << int(code);
        EXPECT_TRUE(std::all_of(name.begin(), name.end(),
                                [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }))
            << text;
        EXPECT_TRUE(names.insert(name).second) << "name twice: " << text;
    }
    EXPECT_EQ(names.size(), 28u);
}

TEST(NegativeResponseText, EveryOtherByteIsUnknown)
{
    int unknown = 0;
    for (int code = 0; code <= 0xFF; ++code) {
        if (isKnown(code))
            continue;
        EXPECT_EQ(TErrorECU::NegativeResponseText(uint8_t(code)), kUnknown) << code;
        ++unknown;
    }
    EXPECT_EQ(unknown, 256 - 28);
    for (int code : {0x00, 0x13, 0x7F, 0xFF})
        EXPECT_EQ(TErrorECU::NegativeResponseText(uint8_t(code)), kUnknown) << code;
}

} // namespace
