#pragma once

#include "link/AnswerForecast.h"
#include "link/ExchangeThread.h"
#include "link/KLineAnswer.h"

// The K-Line exchange thread: one runs while a port is open for a plain K-Line adapter. Per request it
// wakes the unit first when the request is StartCommunication, writes the frame, checks the echo, collects
// the answer, stores it under Hub().RxLock, logs the exchange and raises the end-of-exchange events.
class WriteRead_Thread : public ExchangeThread
{
  public:
    explicit WriteRead_Thread(TCOMPortFunc& link);
    ~WriteRead_Thread() override;

  private:
    void run() override;
    void exchange();
    bool wakeUp();
    bool wakeUpByByte();
    bool wakeUpByBreak();
    void normalMethod(int echoCount, bool startComm);
    void testMethod(int echoCount);
    enum class Echo { Stopped, Silent, Short, Whole };
    // Starts an exchange with the answer flags cleared and reads the echo of echoCount bytes: the first
    // within the first-byte wait, the rest within restWaitMs. A silent or short echo ends the exchange.
    // The first look is taken at lookAt; up to `room` bytes are taken then, the answer's first bytes with
    // the echo when the answer is due by then (echoRead_ tells how many came).
    Echo readEcho(int echoCount, int restWaitMs, Clock::TimePoint lookAt, int room);
    // When to look for the echo and how much to take then: the echo's end, or, for a request whose answer
    // is known, the end of that answer.
    Clock::TimePoint echoLook(int echoCount, int& room);
    // Learns when this answer came and how long it was, for the next exchanges of the same request.
    void learnAnswer(int early, int got);
    int readAnswerBytes(uint8_t* buf, int room, int waitMs);
    KLineAnswer::Source answerSource();
    int collectFrame(int have, int firstWaitMs);
    bool echoMatches(bool startComm) const;
    void dropPendingFrames(int& got);
    void noEcho(bool boxIfSilent);
    void failExchange();
    void store(int got, bool announce, bool whole = true); // whole: a frame not cut short
    void endExchange();

    Clock::TimePoint echoDue_{}; // when the echo of the request written last is complete
    AnswerForecast forecast_;
    uint32_t requestKey_ = 0;
    bool forecastUsed_ = false; // the echo was looked at when the answer was due
    int echoRead_ = 0;          // bytes the echo read took: the echo, and the answer's first ones
};
