#include "answer/PayloadFields.h"

#include "platform/Cp1251.h"
#include "platform/NumberText.h"

#include <algorithm>

namespace PayloadFields {

std::string text(const AnswerPayload& payload, std::size_t start, std::size_t length)
{
    const auto bytes = payload.bytes();
    if (start >= bytes.size())
        return {};
    const auto field = bytes.subspan(start, std::min(length, bytes.size() - start));
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    return Cp1251::toUtf8(std::string_view(reinterpret_cast<const char*>(field.data()), end - field.begin()));
}

std::string hex(const AnswerPayload& payload, std::size_t start, std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += NumberText::hex(payload.byte(start + i), 2);
    return out;
}

} // namespace PayloadFields
