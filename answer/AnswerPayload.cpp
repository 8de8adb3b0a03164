/*
 * Fills the fixed answer buffer and assembles its bytes into numbers. Field reads go through
 * byte(), so no index check is needed here: bytes past the received length enter the result as
 * zeros.
 */
#include "answer/AnswerPayload.h"

#include <algorithm>
#include <cstring>

AnswerPayload::AnswerPayload(std::initializer_list<uint8_t> bytes)
{
    assign(std::span<const uint8_t>(bytes.begin(), bytes.size()));
}

void AnswerPayload::assign(std::span<const uint8_t> bytes)
{
    // Clearing first wipes the tail of a longer earlier answer. It also resets source_, so
    // setSource must follow assign.
    clear();
    size_ = std::min(bytes.size(), Capacity);
    if (size_ > 0)
        std::memcpy(bytes_.data(), bytes.data(), size_);
}

void AnswerPayload::clear()
{
    bytes_.fill(0);
    size_ = 0;
    source_ = 0;
}

uint32_t AnswerPayload::le(size_t i, unsigned width) const
{
    width = std::min(width, 4u);
    uint32_t v = 0;
    for (unsigned k = 0; k < width; ++k)
        v |= uint32_t{byte(i + k)} << (8 * k);
    return v;
}

uint32_t AnswerPayload::be(size_t i, unsigned width) const
{
    width = std::min(width, 4u);
    uint32_t v = 0;
    for (unsigned k = 0; k < width; ++k)
        v = (v << 8) | byte(i + k);
    return v;
}

int32_t AnswerPayload::signExtend(uint32_t raw, unsigned width)
{
    if (width == 0 || width >= 4)
        return static_cast<int32_t>(raw);
    const unsigned bits = 8 * width;
    const uint32_t mask = (uint32_t{1} << bits) - 1;
    // Width 2, raw 0xFFFE: the sign bit is 0x8000, 0xFFFE ^ 0x8000 = 0x7FFE, and 0x7FFE - 0x8000 =
    // -2.
    raw &= mask;
    const uint32_t sign = uint32_t{1} << (bits - 1);
    // (raw ^ sign) - sign in int64 keeps the arithmetic free of overflow.
    return static_cast<int32_t>(static_cast<int64_t>(raw ^ sign) - static_cast<int64_t>(sign));
}
