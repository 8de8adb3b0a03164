/*
 * Turns byte ranges of a received answer into display strings. The text and binary forms cut their
 * field the same way, at the first zero byte, then differ over control bytes: one masks them, the
 * other gives a dump only if it finds one. The plain hexadecimal form does not stop at zero.
 */
#include "answer/PayloadFields.h"

#include "platform/Cp1251.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <span>

namespace PayloadFields {

namespace {

constexpr char kNoCharacter = '?';

bool isControl(uint8_t b)
{
    return b < 0x20 || b == 0x7F;
}

// A text field's bytes, up to its first zero byte.
std::span<const uint8_t> textBytes(const AnswerPayload& payload, std::size_t start, std::size_t length)
{
    const auto bytes = payload.bytes();
    if (start >= bytes.size())
        return {};
    // start is below the size here, so the subtraction cannot wrap: length 10 at start 5 of 8
    // bytes is cut to 3.
    const auto field = bytes.subspan(start, std::min(length, bytes.size() - start));
    return {field.begin(), std::find(field.begin(), field.end(), uint8_t{0})};
}

} // namespace

std::string text(const AnswerPayload& payload, std::size_t start, std::size_t length)
{
    const auto field = textBytes(payload, start, length);
    // A binary field read as text (another unit's record) would show its control bytes as boxes.
    std::string raw(field.begin(), field.end());
    // Done before the conversion, while one char is still one byte.
    std::replace_if(
        raw.begin(), raw.end(), [](char c) { return isControl(static_cast<uint8_t>(c)); }, kNoCharacter);
    return Cp1251::toUtf8(raw);
}

std::string binary(const AnswerPayload& payload, std::size_t start, std::size_t length)
{
    const auto field = textBytes(payload, start, length);
    // An empty field has no control byte either, so it also returns empty.
    if (std::none_of(field.begin(), field.end(), isControl))
        return {};
    std::string out;
    for (const uint8_t b : field)
        out += (out.empty() ? "" : " ") + NumberText::hex(b, 2);
    return out;
}

std::string hex(const AnswerPayload& payload, std::size_t start, std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += NumberText::hex(payload.byte(start + i), 2);
    return out;
}

} // namespace PayloadFields
