#pragma once

#include <cstdint>

// What one request-answer exchange of a polling thread brought.
struct ExchangeResult
{
    bool Exchanged = false; // false: stopped, or the link guard ran out
    bool Answered = false;  // the unit asked answered
    bool Received = false;  // AnswerReceived was 1: an answer came, the unit's or another sender's
    bool Data = false;      // the unit asked answered with a frame (not the ELM327's "NO DATA")
    int64_t TimeMs = 0;     // whole milliseconds of an exchange that received an answer
    uint16_t Refusal = 0;   // the frame answered refuses: the service << 8 | the response code
};
