/*
 * Feeds one answer payload through the dispatch and leaves its outcome to be checked: the engine
 * data, the returned effects and, where a test uses the recording link, the calls made on it. Data
 * and context live as long as one test, so answers run one after another build on each other,
 * while the effects start afresh at each run.
 */
#pragma once

#include "engine/decode/AnswerDispatch.h"
#include "engine/decode/LinkFlags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Records what an answer did to the link, as "Name=value" texts in call order.
class RecordingLink : public LinkFlags
{
public:
    std::vector<std::string> calls;
    int writeAckCount = 0;

    void setTesterPresentOk(uint8_t v) override { note("TesterPresentOk", v); }
    void setConnected(uint8_t v) override { note("Connected", v); }
    void setSecurityGranted(uint8_t v) override { note("SecurityGranted", v); }
    void setSecurityKey(uint32_t key) override { note("SecurityKey", static_cast<int64_t>(key)); }
    void setTimingChanged(int v) override { note("TimingChanged", v); }
    void setExtendedSession(int v) override { note("ExtendedSession", v); }
    void addWriteAck() override { ++writeAckCount; calls.push_back("WriteAck+1"); }
    // The count restarts here, but the earlier entries stay in calls, so the order of
    // acknowledgements and resets can still be checked.
    void resetWriteAck() override { writeAckCount = 0; calls.push_back("WriteAck=0"); }

private:
    // Widening to int64_t makes a byte print as a number and keeps a large key positive:
    // 0xFFFFFFFF gives "SecurityKey=4294967295".
    void note(const char* name, int64_t v) { calls.push_back(std::string(name) + "=" + std::to_string(v)); }
};

// One engine window's data and the dispatch, with the unit and page of the answer.
struct DecodeFixture : ::testing::Test
{
    AnswerDispatch dispatch;
    EngineData data;
    DecodeContext ctx;

    DecodeEffects run(std::initializer_list<uint8_t> bytes, int unit, int page)
    {
        return run(AnswerPayload(bytes), unit, page);
    }
    DecodeEffects run(const AnswerPayload& payload, int unit, int page)
    {
        ctx.UnitCode = unit;
        ctx.Page = page;
        DecodeEffects fx;
        dispatch.dispatch(payload, ctx, data, fx);
        return fx;
    }
};
