#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Reads of an answer payload as received: every byte past its end reads as 0, so a short answer decodes
// as zeros and nothing is read outside it. Multi-byte fields are assembled unsigned.
namespace PayloadFields {
uint8_t byteAt(std::span<const uint8_t> payload, std::size_t i);
bool bit(std::span<const uint8_t> payload, std::size_t i, unsigned bitNo);
uint32_t be16(std::span<const uint8_t> payload, std::size_t i); // first byte most significant
uint32_t le16(std::span<const uint8_t> payload, std::size_t i); // first byte least significant
uint32_t le32(std::span<const uint8_t> payload, std::size_t i);
// A fixed-length Windows-1251 text field: up to its first zero byte, at most length bytes, as UTF-8.
std::string text(std::span<const uint8_t> payload, std::size_t start, std::size_t length);
// The bytes start..start+count-1 as upper-case hexadecimal digits, first byte first.
std::string hex(std::span<const uint8_t> payload, std::size_t start, std::size_t count);
} // namespace PayloadFields
