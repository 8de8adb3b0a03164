/*
 * Sends single service answers through the fixture's dispatch and checks what comes out in
 * DecodeEffects: changes to the link's state and short messages to show. The link part is tested
 * by applying it to a RecordingLink, which keeps the calls it gets as text. One table of cases
 * expects link calls and no messages, the other expects messages and no link effect. Separate
 * tests cover the security seed and the counting of write acknowledgements.
 */
#include "DecodeFixture.h"

#include "answer/DecodeTexts.h"

#include <optional>

namespace {

struct LinkCase
{
    const char* what;
    // Service byte first. A refusal is 0x7F, then the refused service, then the reason.
    std::vector<uint8_t> answer;
    int page;
    // Exact calls in order; an empty list demands that the answer leaves the link untouched.
    std::vector<std::string> calls;
};

class LinkEffectsTest : public DecodeFixture, public ::testing::WithParamInterface<LinkCase>
{
};

TEST_P(LinkEffectsTest, SetsTheFlagsOfItsAnswer)
{
    const LinkCase& c = GetParam();
    ctx.UnitCode = ucMikas11MT;
    ctx.Page = c.page;
    // Seed 0x12345678 gives 0xB791F3DD here. The recorded call holds that key in decimal, as
    // std::to_string writes it.
    ctx.SecurityKey = [](uint32_t seed) -> std::optional<uint32_t> { return seed ^ 0xA5A5A5A5u; };
    DecodeEffects fx;
    dispatch.dispatch(AnswerPayload(c.answer), ctx, data, fx);
    RecordingLink link;
    // Decoding gathers the changes and the link sees them when applyTo runs, so the comparison has
    // to come after it.
    fx.Link.applyTo(link);
    EXPECT_EQ(link.calls, c.calls) << c.what;
    EXPECT_TRUE(fx.Messages.empty()) << c.what;
}

// A positive answer carries the service number plus 0x40, so 0x27 answers as 0x67, while its
// refusal names 0x27 itself. The cases with an empty list mark the limits: session 0x85, key
// status 0x35, timing 0xC3 0x02 and a refusal of 0x10 must call nothing.
INSTANTIATE_TEST_SUITE_P(
    ServiceAnswers, LinkEffectsTest,
    ::testing::Values(LinkCase{"tester present", {0x7E, 0x00}, 0, {"TesterPresentOk=1"}},
                      LinkCase{"tester present on page 3", {0x7E}, 3, {"TesterPresentOk=1"}},
                      LinkCase{"start communication", {0xC1, 0xEF, 0x8F}, 2, {"Connected=1"}},
                      LinkCase{"security refused", {0x7F, 0x27, 0x35}, 0, {"SecurityGranted=0"}},
                      LinkCase{"timing refused", {0x7F, 0x83, 0x22}, 1, {"TimingChanged=0"}},
                      LinkCase{"write refused", {0x7F, 0x3B, 0x31}, 3, {"WriteAck=0"}},
                      LinkCase{"extended session", {0x50, 0x83}, 0, {"ExtendedSession=1"}},
                      LinkCase{"default session", {0x50, 0x81}, 4, {"ExtendedSession=0"}},
                      LinkCase{"other session", {0x50, 0x85}, 0, {}},
                      LinkCase{"write acknowledged", {0x7B, 0x10}, 3, {"WriteAck+1"}},
                      LinkCase{"seed becomes the key",
                               {0x67, 0x01, 0x12, 0x34, 0x56, 0x78},
                               0,
                               {"SecurityKey=" + std::to_string(0x12345678u ^ 0xA5A5A5A5u)}},
                      LinkCase{"access granted", {0x67, 0x02, 0x34}, 0, {"SecurityGranted=1"}},
                      LinkCase{"access granted on page 5", {0x67, 0x02, 0x34}, 5, {"SecurityGranted=1"}},
                      LinkCase{"key answer without 34", {0x67, 0x02, 0x35}, 0, {}},
                      LinkCase{"timing changed", {0xC3, 0x03}, 0, {"TimingChanged=1"}},
                      // A change that succeeded on page 5 must not look refused to the polling thread.
                      LinkCase{"timing changed on page 5", {0xC3, 0x03}, 5, {"TimingChanged=1"}},
                      LinkCase{"timing read back", {0xC3, 0x02}, 0, {}},
                      LinkCase{"negative to another service", {0x7F, 0x10, 0x12}, 0, {}},
                      LinkCase{"empty answer", {}, 0, {}}));

TEST_F(DecodeFixture, SeedWithoutAKeyLeavesTheKeyAlone)
{
    // Here ctx.SecurityKey is as the fixture left it; below it is a function that finds no key.
    // Both must leave the optional empty, which is different from a key of zero.
    DecodeEffects fx = run({0x67, 0x01, 0x12, 0x34, 0x56, 0x78}, ucMikas11MT, 0);
    EXPECT_FALSE(fx.Link.SecurityKey.has_value());
    ctx.SecurityKey = [](uint32_t) -> std::optional<uint32_t> { return std::nullopt; };
    fx = run({0x67, 0x01, 0x12, 0x34, 0x56, 0x78}, ucMikas11MT, 0);
    EXPECT_FALSE(fx.Link.SecurityKey.has_value());
}

TEST_F(DecodeFixture, SeedIsReadMostSignificantFirstAndShortSeedsReadZeros)
{
    uint32_t seen = 0;
    ctx.SecurityKey = [&](uint32_t seed) -> std::optional<uint32_t> {
        seen = seed;
        return seed;
    };
    // Two of the four seed bytes arrive. They fill the upper half and the missing ones read as
    // zero, hence 0xDEAD0000.
    run({0x67, 0x01, 0xDE, 0xAD}, ucMikas11ET, 1);
    EXPECT_EQ(seen, 0xDEAD0000u);
}

TEST_F(DecodeFixture, WriteAcknowledgementsCountUpAndARefusalResets)
{
    RecordingLink link;
    // Each pass decodes afresh and applies its effects to the same link, so the running total
    // lives in the link and not in DecodeEffects.
    for (int i = 0; i < 3; ++i)
        run({0x7B, 0x01}, ucMikas11E2, 3).Link.applyTo(link);
    EXPECT_EQ(link.writeAckCount, 3);
    run({0x7F, 0x3B, 0x22}, ucMikas11E2, 3).Link.applyTo(link);
    EXPECT_EQ(link.writeAckCount, 0);
}

struct MessageCase
{
    std::vector<uint8_t> answer;
    int unit;
    // Expected texts in order; empty means that the answer shows nothing.
    std::vector<std::string> messages;
};

class MessageTest : public DecodeFixture, public ::testing::WithParamInterface<MessageCase>
{
};

TEST_P(MessageTest, ShowsItsShortMessage)
{
    const MessageCase& c = GetParam();
    // The same answer must give the same message on each of these pages. A new fx per page keeps
    // one page's message out of the next comparison.
    for (int page : {0, 2, 3, 5}) {
        ctx.UnitCode = c.unit;
        ctx.Page = page;
        DecodeEffects fx;
        dispatch.dispatch(AnswerPayload(c.answer), ctx, data, fx);
        EXPECT_EQ(fx.Messages, c.messages) << "page " << page;
        EXPECT_TRUE(fx.Link.empty());
    }
}

using namespace decodetexts;
// Answers 0x71 and 0x72 depend on their second byte: 0x20 gives a text for both, 0x11 gives one
// for 0x71 and none for 0x72. A refused 0x10 shows nothing, unlike a refused 0x11 or 0x14.
INSTANTIATE_TEST_SUITE_P(ServiceAnswers, MessageTest,
                         ::testing::Values(MessageCase{{0x7F, 0x31, 0x22}, 10, {kCommandFailed}},
                                           MessageCase{{0x7F, 0x31, 0x10}, 10, {kCommandFailed}},
                                           MessageCase{{0x7F, 0x32, 0x12}, 29, {kCommandFailed}},
                                           MessageCase{{0x7F, 0x14, 0x22}, 7, {kResetFailed}},
                                           MessageCase{{0x7F, 0x11, 0x22}, 7, {kResetFailed}},
                                           MessageCase{{0x7F, 0x10, 0x22}, 7, {}},
                                           MessageCase{{0x54}, 30, {kResetDone}},
                                           MessageCase{{0x51, 0x01}, 30, {kResetDone}},
                                           MessageCase{{0x71, 0x20}, 14, {kRecorderOn}},
                                           MessageCase{{0x72, 0x20}, 14, {kRecorderOff}},
                                           MessageCase{{0x71, 0x11}, 31, {kLaunchCurveWritten}},
                                           MessageCase{{0x72, 0x11}, 31, {}},
                                           MessageCase{{0x71, 0x12}, 31, {}}));

TEST(LinkEffects, EmptyDoesNothing)
{
    // Default effects stand for an answer that changes nothing, so applying them must not even set
    // a flag to false.
    LinkEffects none;
    EXPECT_TRUE(none.empty());
    RecordingLink link;
    none.applyTo(link);
    EXPECT_TRUE(link.calls.empty());
}

} // namespace
