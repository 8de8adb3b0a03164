#include "units/chassis/power_steering/EMURPollingThread.h"

EMURPollingThread::EMURPollingThread(Setup setup, std::atomic<double>& chartTimeStep,
                                     std::atomic<int32_t>& commandCode, const std::atomic<int>& activePage)
    : UnitPollingThread(std::move(setup)), commandCode_(commandCode), activePage_(activePage)
{
    link().OnPaced = [this, &chartTimeStep](int64_t shownMs) {
        chartTimeStep = static_cast<double>(shownMs) / 1000.0;
        link().showInterval(shownMs);
    };
}

// The grid is emptied only once the codes read before the clearing have been shown, so that they cannot
// come back over the emptied grid; the next pass reads the codes again.
void EMURPollingThread::codesPage(std::initializer_list<uint8_t> readCodes)
{
    request(readCodes);
    switch (take(commandCode_)) {
    case 1: {
        DecodeEachAnswer oneByOne;
        request({0x14, 0xFF, 0x00});
        answersDecoded();
        ClearErrorGrid();
        break;
    }
    case 2:
        request({0x11, 0x01});
        break;
    default:
        break;
    }
}
