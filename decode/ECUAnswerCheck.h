#pragma once

#include "answer/AnswerLink.h"
#include "answer/AnswerPayload.h"
#include "answer/DecodeEffects.h"
#include "decode/AnswerDispatch.h"
#include "decode/EngineDisplay.h"
#include "decode/EngineModel.h"
#include "decode/SecurityKeys.h"
#include "platform/WorkerThread.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

// The engine answer thread. It waits until polling has started, then for each answer: waits for the
// exchange event of the current mode (pipelined: the next exchange began; synchronous: the answer is in),
// takes the frame out under Hub().RxLock, decodes it through the dispatch into the engine model, applies
// the link effects, shows the display steps and raises AnswerProcessedEvent. The owner (the polling thread)
// starts it and stops it with stopAndJoin(); every wait returns on stop.
class ECUAnswerCheck : public WorkerThread
{
  public:
    using KeyFunction = SecurityKeys::KeyFunction;

    struct Setup
    {
        EngineModel* Model = nullptr;
        AnswerLink* Link = nullptr; // the link object COMPortFunc when not set
        EngineDisplay Display;
        const AnswerDispatch* Dispatch = nullptr; // engineDispatch() when not set
        KeyFunction SecurityKey;                  // none: security access is unavailable
        // Called on the answer thread with each identification answer taken (its payload), before it is
        // decoded.
        std::function<void(std::span<const uint8_t> record)> OnIdentification;
    };

    explicit ECUAnswerCheck(Setup setup);
    ~ECUAnswerCheck() override;

    // The tolerance check as the live-data decoders call it.
    static void CheckParameterLimits(EngineData& data, int ignition, int idle, int rpm3000);

    // Passes run so far (accepted or not); for the owner's statistics and tests.
    uint64_t passes() const { return passes_.load(); }

  protected:
    void execute() override;

  private:
    Setup setup_;
    std::unique_ptr<AnswerLink> ownLink_;
    std::atomic<uint64_t> passes_{0};

    void tellIdentification(const AnswerPayload& payload) const;
    DecodeEffects decode(const AnswerPayload& payload, int unitCode);
    void applyEffects(const DecodeEffects& effects);
    void SyncShowParameters();
    void writeTimingLine(int64_t elapsedMs);
};
