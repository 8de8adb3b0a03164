#include "link/TErrorECU.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct Known
{
    uint8_t code;
    const char* text;
};

constexpr Known kKnown[] = {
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

constexpr const char* kUnknown = "ERROR: неизвестная ошибка";

TEST(NegativeResponseText, EveryKnownCodeHasItsText)
{
    for (const Known& k : kKnown)
        EXPECT_EQ(TErrorECU::NegativeResponseText(k.code), k.text) << std::hex << int(k.code);
}

TEST(NegativeResponseText, TextRepeatsTheCodeInHex)
{
    for (const Known& k : kKnown) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "ERROR %02X: ", k.code);
        EXPECT_EQ(TErrorECU::NegativeResponseText(k.code).substr(0, 10), expected);
    }
}

TEST(NegativeResponseText, EveryOtherByteIsUnknown)
{
    std::set<int> known;
    for (const Known& k : kKnown)
        known.insert(k.code);
    int unknown = 0;
    for (int code = 0; code <= 0xFF; ++code) {
        if (known.count(code))
            continue;
        EXPECT_EQ(TErrorECU::NegativeResponseText(uint8_t(code)), kUnknown) << code;
        ++unknown;
    }
    EXPECT_EQ(unknown, 256 - 28);
    for (int code : {0x00, 0x13, 0x7F, 0xFF})
        EXPECT_EQ(TErrorECU::NegativeResponseText(uint8_t(code)), kUnknown) << code;
}

} // namespace
