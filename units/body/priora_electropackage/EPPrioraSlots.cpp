#include "units/body/priora_electropackage/EPPrioraSlots.h"

#include "answer/FieldWords.h"
#include "units/body/priora_electropackage/EPPrioraDecodeTexts.h"

namespace {

using namespace field;
using namespace epprioradecodetexts;

constexpr FieldRow onShortOff(int slot, uint16_t at, int bitNo)
{
    return bit(slot, at, bitNo, kOnShort, kOff);
}
constexpr FieldRow openClosed(int slot, uint16_t at, int bitNo)
{
    return bit(slot, at, bitNo, kOpen, kClosed);
}
constexpr FieldRow lockedUnlocked(int slot, uint16_t at, int bitNo)
{
    return bit(slot, at, bitNo, kLocked, kUnlocked);
}
constexpr FieldRow moreLess(int slot, uint16_t at, int bitNo)
{
    return bit(slot, at, bitNo, kMore, kLess);
}

// A motion from two neighbouring bits: the first one's word while it is set, else the second one's, else
// "стоп".
constexpr FieldChoice kDownFirst[] = {{0, kDown}, {1, kUp}};
constexpr FieldChoice kUpFirst[] = {{0, kUp}, {1, kDown}};
constexpr FieldRow downUp(int slot, uint16_t at, int firstBit)
{
    return field::firstBit(slot, bitsOf(at, static_cast<uint8_t>(firstBit), 3), kDownFirst, kStop);
}
constexpr FieldRow upDown(int slot, uint16_t at, int firstBit)
{
    return field::firstBit(slot, bitsOf(at, static_cast<uint8_t>(firstBit), 3), kUpFirst, kStop);
}

// clang-format off
constexpr FieldRow kStatus[] = {
    // 61 01, byte 2: terminal 15, doors, bonnet, boot, additional sensor, driver's door lock
    onOff(0, 2, 0),
    openClosed(1, 2, 1),
    openClosed(2, 2, 2),
    openClosed(3, 2, 3),
    openClosed(4, 2, 4),
    openClosed(5, 2, 5),
    openClosed(6, 2, 6),
    openClosed(7, 2, 7),
    // byte 3: side switches, window lifters moved from the passenger door
    onShortOff(8, 3, 1),
    onShortOff(9, 3, 0),
    downUp(10, 3, 2),
    downUp(11, 3, 4),
    upDown(12, 3, 6),
    // byte 4: lights, rear window heating, switches, illumination
    onOff(13, 4, 0),
    onOff(14, 4, 1),
    onOff(15, 4, 2),
    onOff(16, 4, 3),
    onOff(17, 4, 4),
    onOff(18, 4, 5),
    moreLess(19, 4, 6),
    // byte 5: hazard and boot buttons, locking, key fob buttons
    onOff(20, 5, 0),
    yesNo(21, 5, 1),
    yesNo(22, 5, 2),
    lockedUnlocked(23, 5, 3),
    yesNo(24, 5, 4),
    yesNo(25, 5, 5),
    yesNo(26, 5, 6),
    yesNo(27, 5, 7),
    // byte 6: the four window lifters
    downUp(28, 6, 0),
    downUp(29, 6, 2),
    upDown(30, 6, 4),
    upDown(31, 6, 6),
    // byte 7: mirror heating and mirror moves
    yesNo(32, 7, 0),
    yesNo(33, 7, 1),
    yesNo(34, 7, 2),
    yesNo(35, 7, 3),
    yesNo(36, 7, 4),
    yesNo(37, 7, 5),
    yesNo(38, 7, 6),
    yesNo(39, 7, 7),
    // bytes 8 and 9: supplies and the right mirror
    yesNo(40, 8, 0),
    yesNo(41, 8, 1),
    yesNo(42, 8, 2),
    yesNo(43, 8, 3),
    yesNo(44, 8, 4),
    yesNo(45, 8, 5),
    yesNo(46, 8, 6),
    yesNo(47, 8, 7),
    yesNo(48, 9, 0),
    yesNo(49, 9, 1),
    yesNo(50, 9, 2),
    yesNo(51, 9, 3),
    yesNo(54, 9, 6),
    yesNo(55, 9, 7),
    // byte 10: interior light, rear fog light
    yesNo(56, 10, 0),
    yesNo(57, 10, 1),
    // byte 11: the security system's settings
    yesNo(58, 11, 0),
    yesNo(59, 11, 1),
    yesNo(60, 11, 2),
    onOff(61, 11, 3),
    onOff(62, 11, 4),
    yesNo(63, 11, 5),
    yesNo(64, 11, 6),
    yesNo(65, 11, 7),
    // bytes 12 to 14: illumination, learned keys, alarms in the last guard cycle
    integer(66, u8(12)),
    integer(67, u8(13)),
    integer(68, u8(14)),
    // byte 15: triggered security zones
    yesNo(69, 15, 0),
    yesNo(70, 15, 1),
    yesNo(71, 15, 2),
    yesNo(72, 15, 3),
    yesNo(73, 15, 4),
    yesNo(74, 15, 5),
    yesNo(75, 15, 6),
    yesNo(76, 15, 7),
    // bytes 16 to 19: supply voltage, codes found, checksum
    fixed(77, u8(16), {.Mul = 0.05, .Add = 5.2}, 5, 1),
    integer(78, u8(17)),
    hex(79, be16(18)),
};
// clang-format on

// 5A 80 and 5A E0: identification
constexpr FieldRow kIdentification[] = {text(80, 2, 19), text(81, 21, 16), text(82, 37, 8), text(83, 45, 7),
                                        text(84, 52, 10)};
static_assert(kIdentification[4].Field.Offset + kIdentification[4].Field.Width ==
              EPPrioraIdentificationLength);

constexpr FieldRow kSoftware[] = {text(85, 2, 4)};

} // namespace

const std::array<FieldRecord, 3> EPPrioraRecords = {
    {{0x61, 0x01, kStatus}, {0x5A, 0x80, kIdentification}, {0x5A, 0xE0, kSoftware}}};
