#pragma once

#include "answer/AnswerPayload.h"

#include <cstddef>
#include <string>

// Text forms of answer fields; bytes past the received end read as 0.
namespace PayloadFields {
// A fixed-length Windows-1251 text field: up to its first zero byte, at most length bytes, as UTF-8; a
// control byte shows as '?'.
std::string text(const AnswerPayload& payload, std::size_t start, std::size_t length);
// Such a field that holds no text: a control byte before its end (another unit's binary record in its place).
// Empty when it is text, else its bytes up to the end as spaced hexadecimal pairs ("11 18 20 07").
std::string binary(const AnswerPayload& payload, std::size_t start, std::size_t length);
// The bytes start..start+count-1 as upper-case hexadecimal digits, first byte first.
std::string hex(const AnswerPayload& payload, std::size_t start, std::size_t count);
} // namespace PayloadFields
