#pragma once

#include "answer/AnswerLink.h"
#include "answer/AnswerPayload.h"

#include <cstdint>
#include <span>
#include <stop_token>

// The two steps every answer thread takes for each answer, the engine's and the other units'. A thread
// takes them while it holds an AnswerHandOver::OnDuty.
namespace AnswerSteps {

// What woke a pass.
enum class Woken {
    Stopped,
    HandedOver, // the next exchange began: the answer of the last is to be taken
    AnswerIn,   // the answer of the current exchange is in
};

// Pipelined (a valid previous answer, SyncDecoding 0): waits until the next exchange began, or until the
// polling thread waits for this pass with the answer of its exchange in; otherwise until the answer of the
// current exchange is in. The event of the other mode is consumed so it cannot fire a stale pass.
Woken waitForAnswer(AnswerLink& link, std::stop_token stop);

// Under Hub().RxLock: copies the payload of a frame one of sources sent to the tester and clears the frame,
// so each frame is decoded once. Frames from other sources stay where they are. Either way the frame is
// looked at: the exchange thread may store over it (AnswerHandOver). A pass woken for a hand-over it comes
// to only once the next answer is stored leaves that answer untouched for the next hand-over: every answer
// is decoded at the same point of the exchanges. True when accepted.
bool takeAnswer(AnswerLink& link, std::span<const uint8_t> sources, AnswerPayload& payload, Woken woken);

} // namespace AnswerSteps
