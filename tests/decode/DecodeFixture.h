#pragma once

#include "answer/LinkFlags.h"
#include "decode/AnswerDispatch.h"

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

// A payload of `length` bytes, 61 <lid> in front, the given bytes set and the rest zero.
using ByteMap = std::map<size_t, uint8_t>;
inline AnswerPayload recordFrame(uint8_t lid, size_t length, const ByteMap& bytes)
{
    std::vector<uint8_t> b(length, 0);
    b[0] = 0x61;
    b[1] = lid;
    for (const auto& [at, value] : bytes)
        if (at < length)
            b[at] = value;
    return AnswerPayload(b);
}

// The text a decoder should leave in a value slot.
struct SlotText
{
    int Slot;
    const char* Text;
};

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
    void addWriteAck() override
    {
        ++writeAckCount;
        calls.push_back("WriteAck+1");
    }
    void resetWriteAck() override
    {
        writeAckCount = 0;
        calls.push_back("WriteAck=0");
    }

  private:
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
    DecodeEffects run(const AnswerPayload& payload, int unit, int page = 0)
    {
        ctx.UnitCode = unit;
        ctx.Page = page;
        DecodeEffects fx;
        dispatch.dispatch(payload, ctx, data, fx);
        return fx;
    }
    const std::string& v(int slot) const { return data.ValueText[static_cast<size_t>(slot)]; }
    void expectSlots(std::span<const SlotText> expected) const
    {
        for (const SlotText& e : expected)
            EXPECT_EQ(v(e.Slot), e.Text) << "slot " << e.Slot;
    }
};
