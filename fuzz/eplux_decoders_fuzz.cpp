// The Kalina Lux electropackage's answer decoding, on any bytes: byte 0 picks the address that sent the
// answer (0 the status unit, 1 the controller, 2 the door module, anything else another address), byte 1 the
// page shown, the payload follows. Properties: an answer of another address asks for nothing; every cell
// lies inside its grid and every text is well-formed UTF-8; indicators are the door module's; trouble-code
// rows come only from complete two-byte records (or the one "no errors" row) and go to the grid of the unit
// that sent them; the configuration comes only with a whole status read on the configuration page.
#include "fuzz/Check.h"
#include "fuzz/Utf8.h"
#include "units/body/kalina_lux/EPLuxAnswerCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::array<uint8_t, 4> kSources = {0xC0, 0xA0, 0xA1, 0x10};
constexpr const char* kIndicators[] = {"block",  "ZPup",   "ZPdown", "ZLup", "ZLdown", "PPup",
                                       "PPdown", "PLup",   "PLdown", "up",   "down",   "left",
                                       "right",  "LGlass", "RGlass", "key"};

int rowsOf(EPLuxGrid grid)
{
    switch (grid) {
    case EPLuxGrid::StringGrid2:
        return 17;
    case EPLuxGrid::StringGrid3:
        return 4;
    case EPLuxGrid::StringGrid4:
        return 8;
    case EPLuxGrid::StringGrid5:
        return 18;
    case EPLuxGrid::StringGrid8:
        return 3;
    }
    return 0;
}

void checkCodes(const std::optional<std::vector<UnitCodeRow>>& codes, const AnswerPayload& p, uint8_t from)
{
    if (!codes)
        return;
    FUZZ_CHECK(p.sid() == 0x53 && p.source() == from && !codes->empty());
    const size_t complete = p.size() >= 2 ? (p.size() - 2) / 2 : 0;
    FUZZ_CHECK(codes->size() <= std::max<size_t>(1, std::min<size_t>(complete, p[1])));
    for (const UnitCodeRow& r : *codes)
        FUZZ_CHECK(isUtf8(r.Code) && isUtf8(r.Text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    AnswerPayload payload(std::span<const uint8_t>(data + 2, size - 2));
    payload.setSource(kSources[data[0] % kSources.size()]);
    const int page = data[1] % 4;
    const EPLuxDecoded d = EPLuxAnswerCheck::decode(payload, page);
    if (payload.source() == 0x10) {
        FUZZ_CHECK(!d.shows() && d.Link.empty() && !d.DoorOptionSet);
        return 0;
    }
    for (const EPLuxCell& c : d.Cells) {
        FUZZ_CHECK(c.Col >= 0 && c.Col <= 1 && c.Row >= 0 && c.Row < rowsOf(c.Grid));
        FUZZ_CHECK(isUtf8(c.Text));
    }
    for (const auto& indicator : d.Indicators)
        FUZZ_CHECK(std::any_of(std::begin(kIndicators), std::end(kIndicators),
                               [&](const char* known) { return std::strcmp(known, indicator.first) == 0; }));
    checkCodes(d.ControllerCodes, payload, 0xA0);
    checkCodes(d.DoorModuleCodes, payload, 0xA1);
    const bool status = payload.sid() == 0x61 && payload.lid() == 0x26 && page == 1;
    FUZZ_CHECK(d.Configuration.has_value() == (status && !d.Incomplete));
    FUZZ_CHECK(!d.DoorOptionSet || status);
    FUZZ_CHECK(d.Link.WriteAckAdded == (payload.sid() == 0x7B ? 1 : 0));
    FUZZ_CHECK(d.Link.WriteAckReset == (payload.sid() == 0x7F && payload.lid() == 0x3B));
    if (page == 3)
        FUZZ_CHECK(d.Cells.empty() || (payload.sid() == 0x5A && payload.lid() == 0x80));
    return 0;
}
