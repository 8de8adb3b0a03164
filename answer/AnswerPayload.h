#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The payload of one accepted engine answer: byte 0 the response service identifier, byte 1 the local
// identifier or sub-function, data from byte 2; and the address that sent it. Holds what was received and
// nothing more: every read past the received length gives 0, so a short answer decodes as zeros and never
// reads outside the buffer.
// Multi-byte fields are assembled in uint32_t before any cast, so high bytes never overflow a signed type.
class AnswerPayload
{
  public:
    static constexpr size_t Capacity = 500;

    AnswerPayload() = default;
    explicit AnswerPayload(std::span<const uint8_t> bytes) { assign(bytes); }
    AnswerPayload(std::initializer_list<uint8_t> bytes);

    // Copies at most Capacity bytes; the rest reads as 0. The source goes back to 0.
    void assign(std::span<const uint8_t> bytes);
    void clear();

    // The unit's address the answer came from (the frame's source byte); 0 when not known.
    uint8_t source() const { return source_; }
    void setSource(uint8_t address) { source_ = address; }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    uint8_t byte(size_t i) const { return i < size_ && i < Capacity ? bytes_[i] : 0; }
    uint8_t operator[](size_t i) const { return byte(i); }
    uint8_t sid() const { return byte(0); }
    uint8_t lid() const { return byte(1); }
    bool bit(size_t i, unsigned bitNo) const { return (byte(i) >> bitNo) & 1u; }

    // Unsigned fields of 1..4 bytes starting at i.
    uint32_t le(size_t i, unsigned width) const; // first byte least significant
    uint32_t be(size_t i, unsigned width) const; // first byte most significant
    uint32_t le16(size_t i) const { return le(i, 2); }
    uint32_t be16(size_t i) const { return be(i, 2); }
    uint32_t le32(size_t i) const { return le(i, 4); }
    uint32_t be32(size_t i) const { return be(i, 4); }

    int32_t s8(size_t i) const { return signExtend(byte(i), 1); }
    int32_t sle16(size_t i) const { return signExtend(le(i, 2), 2); }
    int32_t sbe16(size_t i) const { return signExtend(be(i, 2), 2); }

    // The raw value of width bytes read as a two's-complement number of that width.
    static int32_t signExtend(uint32_t raw, unsigned width);

    std::span<const uint8_t> bytes() const { return {bytes_.data(), size_}; }

  private:
    std::array<uint8_t, Capacity> bytes_{};
    size_t size_ = 0;
    uint8_t source_ = 0;
};
