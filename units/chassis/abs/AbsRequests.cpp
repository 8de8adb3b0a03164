/*
 * Builds the ABS unit's requests for switching outputs and for writing and reading back its
 * coding. output takes the item's code from the unit's variant table, fills a zeroed array with
 * the common bytes and leaves the rest to layout90 or layout81. For coding, chosen tells whether
 * the choices are complete, writes turns them into requests, and readBack lists the matching
 * reads. writes does not check its input, so chosen has to be asked first.
 */
#include "units/chassis/abs/AbsRequests.h"

#include "link/TUnitCode.h"
#include "units/chassis/abs/AbsVariants.h"

namespace AbsRequests {

namespace {

constexpr int kLampRelayEnd = 3;   // items 0 to 2: the two lamps and the pump relay
constexpr int kOverheating = 11;   // "Защита от перегрева"
constexpr int kValveRelayOff = 12; // "Отключение реле клапана"

bool valve(int item)
{
    return item >= kLampRelayEnd && item < kOverheating;
}

// ABS 9.0: the same request switches off and releases.
void layout90(OutputRequest& r, int item, bool on)
{
    // Without on, bytes 4 and 5 keep the zeros of the fresh array, which is the off form.
    if (on) {
        r[4] = item == kValveRelayOff ? 0x00 : 0xFF;
        r[5] = item == kValveRelayOff ? 0xA5 : 0xFF;
    }
    r[12] = valve(item) ? 0x00 : 0x04;
    r[13] = valve(item) ? 0x64 : 0x00;
}

// ABS 8.1 and 8.0: the overheating protection and the valve relay switch-off run the other way round.
void layout81(OutputRequest& r, int item, uint8_t code, bool on)
{
    // Item 11 sends 00 00 for on and 00 FF for off; item 12 sends 00 00 and 00 A5. The others send
    // FF FF and 00 00.
    const bool reversed = item == kOverheating || item == kValveRelayOff;
    if (on) {
        r[4] = reversed ? 0x00 : 0xFF;
        r[5] = reversed ? 0x00 : 0xFF;
    } else {
        r[5] = item == kOverheating ? 0xFF : item == kValveRelayOff ? 0xA5 : 0x00;
    }
    r[13] = 0x64;
    r[17] = code;
}

} // namespace

Bytes output(int unitCode, int item, bool on)
{
    const AbsVariant* variant = absVariant(unitCode);
    // An unknown unit or an item outside its table gives an empty request, which the caller must
    // recognise.
    if (!variant || item < 0 || static_cast<size_t>(item) >= variant->Outputs.size())
        return {};
    const uint8_t code = variant->Outputs[static_cast<size_t>(item)].Code;
    OutputRequest r{};
    r[0] = 0x31;
    r[1] = 0xFB;
    r[2] = 0x06;
    r[7] = code;
    if (unitCode == ucAbs90)
        layout90(r, item, on);
    else
        layout81(r, item, code, on);
    return {r.begin(), r.end()};
}

bool chosen(int unitCode, const Coding& coding)
{
    if (coding.SpeedLimit == Coding::None)
        return false;
    // The upper limit is the number of variants that writes can tell apart: two here, three for
    // ucAbs81Gaz. ucAbs80 needs only the speed limit.
    if (unitCode == ucAbs81)
        return coding.Choice >= 0 && coding.Choice <= 1;
    if (unitCode == ucAbs81Gaz)
        return coding.Choice >= 0 && coding.Choice <= 2;
    return unitCode == ucAbs80;
}

std::vector<Bytes> writes(int unitCode, const Coding& coding)
{
    std::vector<Bytes> out;
    // Any choice but 1 is written as 9B, even an unset one.
    if (unitCode == ucAbs81)
        out.push_back({0x3B, 0x01, static_cast<uint8_t>(coding.Choice == 1 ? 0x3B : 0x9B)});
    if (unitCode == ucAbs81Gaz)
        out.push_back({0x3B, 0xAA,
                       static_cast<uint8_t>(coding.Choice == 2   ? 0x03
                                            : coding.Choice == 1 ? 0x02
                                                                 : 0x01)});
    // The range test depends on the numeric order of the unit codes: a code added between these
    // two would get this write as well.
    if (unitCode >= ucAbs81 && unitCode <= ucAbs80)
        out.push_back(
            {0x3B, 0x68, static_cast<uint8_t>(coding.SpeedLimit == Coding::SpeedLimitOff ? 0xFF : 0x00)});
    return out;
}

std::vector<Bytes> readBack(int unitCode)
{
    // Mirrors writes in conditions and order: each 3B with an identifier has a 21 with the same
    // one, so ucAbs81 gives 21 01, then 21 68.
    std::vector<Bytes> out;
    if (unitCode == ucAbs81)
        out.push_back({0x21, 0x01});
    if (unitCode == ucAbs81Gaz)
        out.push_back({0x21, 0xAA});
    if (unitCode >= ucAbs81 && unitCode <= ucAbs80)
        out.push_back({0x21, 0x68});
    return out;
}

} // namespace AbsRequests
