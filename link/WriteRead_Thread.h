#pragma once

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
    // Starts an exchange with the answer flags cleared and reads the echo of echoCount bytes, looked at
    // first when it is due: the first within the first-byte wait, the rest within restWaitMs. A silent or
    // short echo ends the exchange.
    Echo readEcho(int echoCount, int restWaitMs);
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
};
