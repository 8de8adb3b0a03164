#pragma once

#include <cstdint>

// The settings kept in option.cfg, in file order (69 bytes: seventeen 32-bit little-endian fields and one
// byte).
enum AdapterKindValue : int32_t { akElm327 = 0, akKLine = 1 };

struct OptionValues
{
    int32_t KLinePortIndex = 0;
    int32_t KLineBaudIndex = 0;
    int32_t InitCycle = 1;
    int32_t RequestInterval = 200;
    int32_t P3Interval = 55;
    int32_t TiniMs = 25;
    int32_t UseDtr = 0;
    int32_t UseRts = 0;
    int32_t InitMethod1 = 1;
    int32_t ConnectAttempts = 3;
    int32_t AdapterKind = akKLine;
    int32_t ElmPortIndex = 0;
    int32_t ElmBaudIndex = 1;
    uint8_t ToleranceIndication = 0;
    int32_t LastTreeIndex = 0;
    int32_t GraphPoints = 300;
    int32_t AutoStart = 1;
    int32_t KLineTestMethod = 0;
};
