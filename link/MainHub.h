#pragma once

#include "link/AnswerHandOver.h"
#include "link/OptionValues.h"
#include "platform/EventHub.h"
#include "platform/ExchangeLog.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

// The shared state the main window keeps for every thread: the ten events, the one lock,
// the exchange log, the program folder and the program-wide flags. Plain data, no widgets,
// so worker threads may use it.
struct MainHub
{
    EventHub Events;
    std::mutex RxLock;       // guards the link's answer frame, the copy of the last request, the log lines
    AnswerHandOver HandOver; // under RxLock: whether the answer frame may be stored over
    ExchangeLog LogFile;
    std::string ProgramDir; // ends with '/'; set once at start
    OptionValues Options;   // the in-memory copy of option.cfg; GUI thread only

    std::atomic<int> UnitType{0};
    std::atomic<int> Idle{0};
    std::atomic<int> AbsGazVariant{0};
    std::atomic<int> LastTreeIndex{0};
    std::atomic<uint8_t> SyncDecoding{0};
    std::atomic<uint8_t> SwitchingUnit{0};
    std::atomic<uint8_t> ToleranceIndication{0};
};

MainHub& Hub();
