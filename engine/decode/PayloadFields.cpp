/*
 * Reads numbers, bits, text and hexadecimal digits from an answer by byte position. The numeric,
 * bit and hex reads go through byteAt for their bounds check, while text limits its own range.
 */
#include "engine/decode/PayloadFields.h"

#include "platform/Cp1251.h"
#include "platform/NumberText.h"

#include <algorithm>

namespace PayloadFields {

uint8_t byteAt(std::span<const uint8_t> payload, std::size_t i)
{
    return i < payload.size() ? payload[i] : 0;
}

bool bit(std::span<const uint8_t> payload, std::size_t i, unsigned bitNo)
{
    return (byteAt(payload, i) >> bitNo) & 1u;
}

uint32_t be16(std::span<const uint8_t> payload, std::size_t i)
{
    // The bytes 01 02 give 258 here and 513 in le16; a lone 01 at the end gives 256.
    return uint32_t(byteAt(payload, i)) << 8 | byteAt(payload, i + 1);
}

uint32_t le16(std::span<const uint8_t> payload, std::size_t i)
{
    return uint32_t(byteAt(payload, i + 1)) << 8 | byteAt(payload, i);
}

uint32_t le32(std::span<const uint8_t> payload, std::size_t i)
{
    return le16(payload, i + 2) << 16 | le16(payload, i);
}

std::string text(std::span<const uint8_t> payload, std::size_t start, std::size_t length)
{
    // Without this exit the subtraction below would wrap round and subspan would start outside the
    // payload.
    if (start >= payload.size())
        return {};
    const auto field = payload.subspan(start, std::min(length, payload.size() - start));
    // With no zero byte, end is the end of the field and the whole of it is text.
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    return Cp1251::toUtf8(std::string_view(reinterpret_cast<const char*>(field.data()), end - field.begin()));
}

std::string hex(std::span<const uint8_t> payload, std::size_t start, std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += NumberText::hex(byteAt(payload, start + i), 2);
    return out;
}

} // namespace PayloadFields
