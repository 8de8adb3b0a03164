/*
 * Feeds the decoders cut-off answers filled with random bytes, for each unit number from 0 to 46,
 * to show that they cope with any of these lengths. The trouble-code rows are held against a
 * bound; the other decoders just have to return.
 */
#include "decode/AdcCodes.h"
#include "decode/Passport.h"
#include "decode/ServiceRecords.h"
#include "decode/TroubleCodes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

AnswerPayload answer(const std::vector<uint8_t>& bytes)
{
    return AnswerPayload(std::span<const uint8_t>(bytes));
}

// Every answer head the decoders know, cut at many lengths, for every unit: no decoder fails, and no
// trouble-code row stands for a record that was not received.
TEST(DecoderBounds, TruncatedAnswersOfEveryKindForEveryUnit)
{
    const std::vector<std::pair<uint8_t, uint8_t>> heads = {
        {0x58, 0xFF}, {0x5A, 0x80}, {0x5A, 0x90}, {0x5A, 0x9A}, {0x61, 0x01}, {0x61, 0x03},
        {0x61, 0x05}, {0x61, 0xA0}, {0x61, 0xA3}, {0x61, 0xE1}, {0x61, 0xE2}};
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(12);
    std::vector<uint8_t> frame(500);
    for (auto& b : frame)
        b = uint8_t(random());
    for (const auto& [service, localId] : heads) {
        frame[0] = service;
        frame[1] = localId;
        for (std::size_t length : {0, 1, 2, 3, 4, 5, 9, 17, 20, 21, 22, 40, 60, 81, 82, 96, 97, 499, 500}) {
            const std::vector<uint8_t> payload(frame.begin(), frame.begin() + length);
            for (int unit = 0; unit <= 46; ++unit) {
                const auto codes = decodeTroubleCodes(answer(payload), unit);
                if (codes) {
                    // A record takes three bytes. The 0x58 head announces 0xFF = 255 of them, more
                    // than 500 bytes can hold, so the rows must follow the length received: 22
                    // bytes allow at most 7.
                    EXPECT_LE(codes->size(), length / 3);
                }
                decodePassport(answer(payload), unit);
                decodeServiceRecords(answer(payload), unit);
                decodeAdcCodes(answer(payload), unit);
            }
        }
    }
}

} // namespace
