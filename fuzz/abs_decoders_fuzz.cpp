// The ABS units' answer decoding and request building on any bytes, for each ABS unit code and one that is
// no ABS unit. Properties: a record writes only rows and read-outs of the code's variant, each at most
// once; the passport only its seven rows; trouble-code rows come only from complete records; a coding
// choice is an item of the list or none; every text is well-formed UTF-8; an output request is empty or
// the 22-byte routine of the unit's output list; coding writes exist only for what was chosen. The
// procedures: a routine result or refusal only from its own answers (a "response pending" refuses nothing),
// the filling dialog's valves only while it is open (and then nothing for the window's rows), the routine
// requests of any step well formed, the in-order count of bled circuits within 0..4, a pause accepted only as
// digits worth 0..150.
#include "fuzz/Check.h"
#include "fuzz/Utf8.h"
#include "units/chassis/abs/ABSAnswerCheck.h"
#include "units/chassis/abs/AbsProcedure.h"
#include "units/chassis/abs/AbsRequests.h"
#include "units/chassis/abs/AbsVariants.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string_view>

namespace {

constexpr std::array<int, 7> kCodes = {35, 36, 37, 38, 39, 41, 20};

void checkCells(const AbsDecoded::Cells& cells, size_t count)
{
    std::set<int> seen;
    for (const auto& [index, text] : cells) {
        FUZZ_CHECK(index >= 0 && static_cast<size_t>(index) < count);
        FUZZ_CHECK(seen.insert(index).second);
        FUZZ_CHECK(isUtf8(text));
    }
}

void checkProcedureAnswer(const AnswerPayload& payload, const AbsDecoded& d, int mode)
{
    // A result cut short of its two bytes is none.
    const bool routine = payload.size() >= 4 && payload[0] == 0x73 && payload[1] == 0xFB;
    FUZZ_CHECK(d.Routine.has_value() == routine);
    // 7F 31/33 78: the unit took the request and needs more time, which refuses nothing.
    const bool refusal = payload.size() >= 2 && payload[0] == 0x7F &&
                         (payload[1] == 0x31 || payload[1] == 0x33) &&
                         (payload.size() < 3 || payload[2] != 0x78);
    FUZZ_CHECK(d.Refusal.has_value() == refusal);
    const bool valves =
        mode == AbsProcedure::kFilling && payload.size() >= 2 && payload[0] == 0x61 && payload[1] == 0x04;
    FUZZ_CHECK(d.FillValves.has_value() == valves);
    if (valves) {
        FUZZ_CHECK(d.Status.empty() && d.Readouts.empty());
        for (const char* text : *d.FillValves)
            FUZZ_CHECK(text != nullptr && isUtf8(text));
    }
}

void checkAnswer(const AnswerPayload& payload, int code, int mode)
{
    const AbsDecoded d = ABSAnswerCheck::decode(payload, code, mode);
    checkProcedureAnswer(payload, d, mode);
    const AbsVariant* variant = absVariant(code);
    checkCells(d.Status, variant ? variant->Rows.Names.size() : 0);
    checkCells(d.Readouts, 6);
    checkCells(d.Passport, 7);
    for (const auto& cell : d.Status)
        FUZZ_CHECK(!cell.second.empty());
    if (d.Choice)
        FUZZ_CHECK(*d.Choice >= AbsDecoded::kChoiceUnread && *d.Choice <= 2);
    if (d.SpeedLimit)
        FUZZ_CHECK(*d.SpeedLimit >= AbsRequests::Coding::None &&
                   *d.SpeedLimit <= AbsRequests::Coding::SpeedLimitOff);
    if (d.SessionAccepted)
        FUZZ_CHECK(*d.SessionAccepted == 0 || *d.SessionAccepted == 1);
    if (d.FillStatus)
        FUZZ_CHECK(isUtf8(d.FillStatus));
    if (d.Codes) {
        const size_t complete = payload.size() >= 2 ? (payload.size() - 2) / 3 : 0;
        FUZZ_CHECK(!d.Codes->empty() &&
                   d.Codes->size() <= std::max<size_t>(1, std::min<size_t>(complete, payload[1])));
        for (const UnitCodeRow& r : *d.Codes)
            FUZZ_CHECK(isUtf8(r.Code) && isUtf8(r.Text) && !r.Code.empty());
    }
}

// Byte 0 the output item, byte 1 on or off; byte 2 the coding choice, byte 3 the speed limitation.
void checkRequests(std::span<const uint8_t> data, int code)
{
    const auto at = [&](size_t i) { return i < data.size() ? data[i] : uint8_t(0); };
    const int item = static_cast<int8_t>(at(0));
    const AbsRequests::Bytes request = AbsRequests::output(code, item, at(1) & 1);
    const AbsVariant* variant = absVariant(code);
    const bool listed = variant && item >= 0 && static_cast<size_t>(item) < variant->Outputs.size();
    FUZZ_CHECK(request.empty() != listed);
    if (listed) {
        FUZZ_CHECK(request.size() == 22 && request[0] == 0x31 && request[1] == 0xFB && request[2] == 0x06);
        FUZZ_CHECK(request[7] == variant->Outputs[static_cast<size_t>(item)].Code);
    }
    const AbsRequests::Coding coding{static_cast<int8_t>(at(2)), at(3) % 4};
    const std::vector<AbsRequests::Bytes> writes = AbsRequests::writes(code, coding);
    FUZZ_CHECK(writes.size() <= 2);
    for (const AbsRequests::Bytes& w : writes)
        FUZZ_CHECK(w.size() == 3 && w[0] == 0x3B);
    if (AbsRequests::chosen(code, coding))
        FUZZ_CHECK(!writes.empty());
    FUZZ_CHECK(AbsRequests::readBack(code).size() <= 2);
}

// Bytes 0 to 3 the step (mode, first, second value), byte 4 a stage, then a typed pause.
void checkProcedure(std::span<const uint8_t> data, int code)
{
    const auto at = [&](size_t i) { return i < data.size() ? data[i] : uint8_t(0); };
    const int mode = at(0) & 1 ? AbsProcedure::kBleeding : AbsProcedure::kFilling;
    const AbsProcedure::Step step{mode, static_cast<int8_t>(at(1)), static_cast<int8_t>(at(2))};
    const uint8_t option = AbsProcedure::optionOf(mode);
    const AbsProcedure::Bytes start = AbsProcedure::startRequest(code, step);
    const AbsProcedure::Bytes stop = AbsProcedure::stopRequest(code, step);
    const AbsProcedure::Bytes result = AbsProcedure::resultRequest(mode);
    FUZZ_CHECK(start.size() == 7 && start[0] == 0x31 && start[1] == 0xFB && start[2] == option);
    FUZZ_CHECK((stop.size() == 7 || stop.size() == 4) && stop[0] == 0x31 && stop[2] == option);
    FUZZ_CHECK(result == (AbsProcedure::Bytes{0x33, 0xFB, option}));
    const AbsProcedure::Step back =
        AbsProcedure::stepOf(static_cast<uint32_t>(AbsProcedure::startWord(step)));
    FUZZ_CHECK(back.Mode == mode && back.First == (step.First & 0xFF) && back.Second == (step.Second & 0xFF));
    const int stage = AbsProcedure::nextStage(at(3) % 5, static_cast<int8_t>(at(4)));
    FUZZ_CHECK(stage >= 0 && stage <= AbsProcedure::kCircuits);
    const std::optional<uint8_t> status = AbsProcedure::statusByte(mode, at(5));
    if (status)
        FUZZ_CHECK(*status == 0x00 || *status == 0xAA || *status == 0xEE);
    const std::string_view typed(reinterpret_cast<const char*>(data.data()) +
                                     std::min<size_t>(6, data.size()),
                                 data.size() - std::min<size_t>(6, data.size()));
    if (const std::optional<int> pause = AbsProcedure::pauseOf(typed)) {
        FUZZ_CHECK(*pause >= 0 && *pause <= AbsProcedure::kPauseMax && !typed.empty());
        FUZZ_CHECK(std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; }));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int code = kCodes[(data[0] & 0x1F) % kCodes.size()];
    const int mode = (data[0] >> 5) & 3; // 3: a procedure's requests and checks
    const std::span<const uint8_t> rest(data + 1, size - 1);
    if (data[0] & 0x80)
        checkRequests(rest, code);
    else if (mode == 3)
        checkProcedure(rest, code);
    else
        checkAnswer(AnswerPayload(rest), code, mode);
    return 0;
}
