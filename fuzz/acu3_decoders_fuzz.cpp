// The airbag unit's answer decoding and its VIN and date check, on any bytes. Properties: slot writes stay
// inside the value slots, trouble-code rows come only from complete records (each code with at most its
// four cause rows), every text is well-formed UTF-8, and only a valid input gives write requests, each
// of its fixed length.
#include "fuzz/Check.h"
#include "fuzz/Utf8.h"
#include "units/security/acu3/Acu3Schematic.h"
#include "units/security/acu3/Acu3Slots.h"
#include "units/security/acu3/Acu3WriteInput.h"
#include "units/security/acu3/PBAnswerCheck.h"

#include <cstdint>
#include <span>
#include <string>

namespace {

void checkAnswer(const AnswerPayload& payload)
{
    const Acu3Decoded d = PBAnswerCheck::decode(payload);
    std::array<std::string, Acu3SlotCount> values;
    for (const auto& [slot, text] : d.Slots) {
        FUZZ_CHECK(slot >= 0 && slot < Acu3SlotCount);
        FUZZ_CHECK(isUtf8(text));
        values[static_cast<size_t>(slot)] = text;
    }
    FUZZ_CHECK(d.ShowParameters == !d.Slots.empty());
    if (d.Codes) {
        FUZZ_CHECK(!d.Codes->empty());
        const size_t complete = payload.size() >= 2 ? (payload.size() - 2) / 3 : 0;
        FUZZ_CHECK(d.Codes->size() <= std::max<size_t>(1, 5 * std::min<size_t>(complete, payload[1])));
        for (const Acu3CodeRow& r : *d.Codes)
            FUZZ_CHECK(isUtf8(r.Code) && isUtf8(r.Text));
    }
    const Acu3Schematic s = Acu3Schematic::from(values);
    FUZZ_CHECK(s.LockState && s.PassengerState);
}

void checkInput(std::span<const uint8_t> data)
{
    // Seven fields separated by zero bytes: VIN, production day, month, year, service day, month, year.
    std::array<std::string, 7> fields;
    size_t f = 0;
    for (uint8_t b : data) {
        if (b == 0) {
            if (++f == fields.size())
                break;
        } else {
            fields[f].push_back(static_cast<char>(b));
        }
    }
    const Acu3WriteInput input{
        fields[0], {fields[1], fields[2], fields[3]}, {fields[4], fields[5], fields[6]}};
    const Acu3WriteInput::Result r = input.check();
    FUZZ_CHECK(r.Error.empty() || r.Requests.empty());
    FUZZ_CHECK(r.Requests.size() <= 3);
    for (const std::vector<uint8_t>& request : r.Requests) {
        FUZZ_CHECK(request.size() == (request[1] == 0x81 ? 19u : 5u));
        FUZZ_CHECK(request[0] == 0x3B);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    if (data[0] & 1)
        checkInput(rest);
    else
        checkAnswer(AnswerPayload(rest));
    return 0;
}
