/*
 * Checks the text that TErrorECU::NegativeResponseText gives for every byte value. kKnownCodes
 * splits the 256 values into 28 with a text of their own and 228 that share kUnknown. One test
 * compares the known texts with literals, one checks their form and that no name occurs twice, and
 * one sweeps the remaining values. The code list and the sample table are separate, so a new code
 * has to go into both, and the counts of 28 have to follow.
 */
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

// Takes an int so that the sweep can pass its loop counter without narrowing it.
bool isKnown(int code)
{
    return std::find(std::begin(kKnownCodes), std::end(kKnownCodes), code) != std::end(kKnownCodes);
}

TEST(NegativeResponseText, EveryKnownCodeHasItsTextToTheLetter)
{
    struct Sample
    {
        uint8_t code;
        const char* text;
    };
    // Every name to the letter: they are shown to the user as they stand.
    constexpr Sample kSamples[] = {
        {0x10, "ERROR 10: generalReject"},
        {0x11, "ERROR 11: serviceNotSupported"},
        {0x12, "ERROR 12: subFunctionNotSupported-invalidFormat"},
        {0x21, "ERROR 21: busy-repeatRequest"},
        {0x22, "ERROR 22: conditionsNotCorrectOrRequestSequenceError"},
        {0x23, "ERROR 23: routineNotCompleteOrServiceInProgress"},
        {0x31, "ERROR 31: requestOutOfRange"},
        {0x33, "ERROR 33: securityAccessDenied-securityAccessRequested"},
        {0x35, "ERROR 35: invalidKey"},
        {0x36, "ERROR 36: exceedNumberOfAttempts"},
        {0x37, "ERROR 37: requiredTimeDelayNotExpired"},
        {0x40, "ERROR 40: downloadNotAccepted"},
        {0x41, "ERROR 41: improperDownloadType"},
        {0x42, "ERROR 42: canNotDownloadToSpecifiedAddress"},
        {0x43, "ERROR 43: canNotDownloadNumberOfBytesRequested"},
        {0x50, "ERROR 50: uploadNotAccepted"},
        {0x51, "ERROR 51: improperUploadType"},
        {0x52, "ERROR 52: canNotUploadFromSpecifiedAddress"},
        {0x53, "ERROR 53: canNotUploadNumberOfBytesRequested"},
        {0x71, "ERROR 71: transferSuspended"},
        {0x72, "ERROR 72: transferAborted"},
        {0x74, "ERROR 74: illegalAddressInBlockTransfer"},
        {0x75, "ERROR 75: illegalByteCountInBlockTransfer"},
        {0x76, "ERROR 76: illegalBlockTransferType"},
        {0x77, "ERROR 77: blockTransferDataChecksumError"},
        {0x78, "ERROR 78: reqCorrectlyRcvd-RspPending"},
        {0x79, "ERROR 79: incorrectByteCountDuringBlockTransfer"},
        {0x80, "ERROR 80: serviceNotSupportedInActiveDiagnosticSession"},
    };
    // The int conversion makes a failure print the code as a number; a uint8_t would be streamed
    // as a character.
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
        // The prefix is ten characters long: for 0x10 it is "ERROR 10: ", and the name starts
        // right after it.
        EXPECT_EQ(text.substr(0, 10), prefix);
        // substr throws when its start lies beyond the end, so a shorter text becomes an empty
        // name and fails the next check instead.
        const std::string name = text.size() > 10 ? text.substr(10) : std::string();
        EXPECT_FALSE(name.empty()) << std::hex << int(code);
        // The cast is needed because isalnum is undefined for negative char values, which the
        // bytes of non-ASCII text can be.
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
        })) << text;
        EXPECT_TRUE(names.insert(name).second) << "name twice: " << text;
    }
    EXPECT_EQ(names.size(), 28u);
}

TEST(NegativeResponseText, EveryOtherByteIsUnknown)
{
    int unknown = 0;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int code = 0; code <= 0xFF; ++code) {
        if (isKnown(code))
            continue;
        EXPECT_EQ(TErrorECU::NegativeResponseText(uint8_t(code)), kUnknown) << code;
        ++unknown;
    }
    EXPECT_EQ(unknown, 256 - 28);
    // These literals do not pass through isKnown, so they still hold the rule if one of them is
    // added to kKnownCodes by mistake. 0x13 and 0x7F lie right beside known codes.
    for (int code : {0x00, 0x13, 0x7F, 0xFF})
        EXPECT_EQ(TErrorECU::NegativeResponseText(uint8_t(code)), kUnknown) << code;
}

} // namespace
