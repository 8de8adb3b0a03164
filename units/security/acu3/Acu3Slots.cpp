/*
 * Maps the bytes of eight 61 answers to the window's value slots. Each row gives a slot, the place
 * of its bytes and the way they become text; offsets count from the 61 itself, so the data starts
 * at byte 2. Acu3Records ties each table to its identifier and is what the decoder searches. The
 * slot numbers are shared with the row lists in the header and with the schematic, so renumbering
 * one means changing them all.
 */
#include "units/security/acu3/Acu3Slots.h"

#include "answer/FieldWords.h"
#include "units/security/acu3/Acu3Texts.h"

namespace {

using namespace field;
using decodetexts::kNo;
using decodetexts::kYes;

// Used for byte 4 of the 61 89 answer: 0x00 reads yes, and other values fall back to the kNo given
// in the row.
constexpr FieldChoice kZeroIsYes[] = {{0x00, kYes}};
// The opposite sense to kZeroIsYes, for byte 25 of the passport: 0xFF reads yes, while 0x00 falls
// back to no.
constexpr FieldChoice kFFIsYes[] = {{0xFF, kYes}};

// 61 8A: status
// clang-format off
constexpr FieldRow kStatus[] = {
    integer(0, u8(2)),
    integer(1, u8(3)),
    yesNo(2, 4, 4),
    yesNo(3, 5, 4),
    yesNo(4, 6, 4),
    yesNo(5, 7, 4),
    integer(6, u8(9)),
    yesNo(7, 10, 4),
    yesNo(8, 15, 0),
    yesNo(9, 15, 1),
    yesNo(10, 15, 2),
    yesNo(11, 15, 3),
    yesNo(12, 16, 4),
    yesNo(13, 18, 4),
    yesNo(14, 20, 4),
    integer(15, u8(21)),
    yesNo(16, 23, 0),
    yesNo(17, 23, 1),
    yesNo(18, 23, 2),
    yesNo(19, 23, 3),
    yesNo(21, 25, 0),
    bit(22, 25, 1, acu3texts::kPassengerOff, acu3texts::kPassengerOn),
};
// clang-format on

// 61 85: squib resistances
// clang-format off
constexpr FieldRow kResistances[] = {
    fixed(23, u8(2), {.Mul = 0.0696}, 5, 1),
    fixed(24, u8(3), {.Mul = 0.0696}, 5, 1),
    fixed(25, u8(4), {.Mul = 0.0696}, 5, 1),
    fixed(26, u8(5), {.Mul = 0.0696}, 5, 1),
};
// clang-format on

// 61 89: ignition key configuration
constexpr FieldRow kKeyConfiguration[] = {choice(28, u8(4), kZeroIsYes, kNo)};

// 61 80: unit passport
constexpr FieldRow kPassport[] = {hexBytes(29, 2, 5),
                                  hexBytes(30, 7, 1),
                                  text(31, 8, 3),
                                  hexBytes(32, 11, 3),
                                  hexBytes(33, 14, 2),
                                  hexBytes(34, 16, 2),
                                  integer(35, u8(18)),
                                  integer(36, u8(19)),
                                  hexBytes(37, 20, 2),
                                  integer(38, u8(22)),
                                  hexBytes(39, 23, 1),
                                  hexBytes(40, 24, 1),
                                  choice(41, u8(25), kFFIsYes, kNo)};

// 61 C1: manufacturing records
// clang-format off
constexpr FieldRow kManufacturing[] = {
    text(42, 2, 4),
    text(43, 6, 5),
    hexBytes(44, 11, 4),
    hexBytes(45, 15, 2),
    hexBytes(46, 17, 2),
    text(47, 19, 2),
};
// clang-format on

// 61 B0, 61 C0, 61 81: vehicle data
constexpr FieldRow kProductionDate[] = {hexBytes(48, 2, 3, ".")};

// The bytes are BCD, so their hex digits are already the date: 25 03 24 reads 25.03.24.
constexpr FieldRow kServiceDate[] = {hexBytes(49, 2, 3, ".")};

// Spans bytes 2 to 20, two more than the 17 characters a VIN write sends.
constexpr FieldRow kVin[] = {text(50, 2, 19)};

} // namespace

// The answers 61 lid, in slot order.
const std::array<FieldRecord, 8> Acu3Records = {{{0x61, 0x8A, kStatus},
                                                 {0x61, 0x85, kResistances},
                                                 {0x61, 0x89, kKeyConfiguration},
                                                 {0x61, 0x80, kPassport},
                                                 {0x61, 0xC1, kManufacturing},
                                                 {0x61, 0xB0, kProductionDate},
                                                 {0x61, 0xC0, kServiceDate},
                                                 {0x61, 0x81, kVin}}};
