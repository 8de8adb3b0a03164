// The value-entry dialog takes whatever the user types. Properties: a value is stored only when it fits
// the request that carries it (the actuator's byte or word form), a refusal names its range, and an
// identifier without a row takes nothing.
#include "engine/ActuatorRequests.h"
#include "frame/ValueEntry.h"
#include "fuzz/Check.h"
#include "fuzz/Utf8.h"

#include <cstdint>
#include <string_view>

namespace {

void checkRefusal(const ValueEntry::Result& r)
{
    if (r.kind == ValueEntry::Result::Refused)
        FUZZ_CHECK(r.Message && isUtf8(r.Message));
    if (r.kind == ValueEntry::Result::NoRow)
        FUZZ_CHECK(r.Message == nullptr);
}

} // namespace

// Input: unit code, identifier, then the typed text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int unitCode = data[0] % 50;
    const uint8_t id = data[1];
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const ValueEntry::Result engine = ValueEntry::engine(unitCode, id, text);
    checkRefusal(engine);
    if (engine.kind == ValueEntry::Result::Stored) {
        const ActuatorRequests::ValueForm form = ActuatorRequests::valueForm(unitCode, id);
        FUZZ_CHECK(engine.Value >= form.Min && engine.Value <= form.Max);
        static_cast<void>(ActuatorRequests::setValue(unitCode, id, engine.Value));
    }
    const ValueEntry::Result climate = ValueEntry::climate(id, text);
    checkRefusal(climate);
    if (climate.kind == ValueEntry::Result::Stored)
        FUZZ_CHECK(climate.Value >= 0 && climate.Value <= 255);
    return 0;
}
