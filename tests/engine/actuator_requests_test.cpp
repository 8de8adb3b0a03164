/*
 * Pins the exact bytes that the actuator request builders produce for a unit, an actuator id and a
 * value, and the slot that holds one pending order. Table rows feed parameterised tests: one table
 * compares whole requests, the other compares a stepped value. The request, value form and step
 * tests share the same rules about width and range, so changing the width for one unit or id
 * touches several of them. The slot test stands apart: it sets an order, looks at it, takes it,
 * and checks that nothing is left.
 */
#include "engine/ActuatorOrderSlot.h"
#include "engine/ActuatorRequests.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace ActuatorRequests;

namespace {

using Bytes = std::vector<uint8_t>;

// One row of the action table. The braces fill the fields by position, so reordering them would
// silently change what the rows mean, as most of them are integers.
struct ActionCase
{
    int unit;
    int action;
    uint8_t id;
    int value;
    // The full expected request. nullopt means that no request may be built at all, which is
    // different from an empty byte list.
    std::optional<Bytes> request;
};

// GoogleTest finds this by the type's namespace and prints the row with it when a case fails;
// without it the row would appear as raw object bytes. The expected request is left out because
// the failed comparison prints it anyway.
std::ostream& operator<<(std::ostream& out, const ActionCase& c)
{
    // The cast is needed because a uint8_t streams as a character. std::hex stays set on the
    // stream, so std::dec must come before the value, or 40 would print as 28.
    return out << "unit " << c.unit << " action " << c.action << " id 0x" << std::hex << int(c.id) << std::dec
               << " value " << c.value;
}

class ActuatorActionTable : public ::testing::TestWithParam<ActionCase>
{
};

TEST_P(ActuatorActionTable, BuildsTheRequestBytes)
{
    const ActionCase& c = GetParam();
    // Compares optional with optional: two empty ones are equal, and an empty one never equals a
    // byte list. One assertion therefore covers both the bytes and the refusals.
    EXPECT_EQ(action(c.unit, c.action, c.id, c.value), c.request);
}

// Only the last byte differs between the two groups of units, and only for "on"; "off" is 0x00 in
// both. Unit 10 takes 0xFF although 9 and 11 take 0x01, so the group cannot be replaced by a
// simple range check.
INSTANTIATE_TEST_SUITE_P(SwitchOnOff, ActuatorActionTable,
                         ::testing::Values(
                             // Units that take 0x01 for "on".
                             ActionCase{7, ActionOn, 0x09, 0, Bytes{0x30, 0x09, 0x06, 0x01}},
                             ActionCase{7, ActionOff, 0x09, 0, Bytes{0x30, 0x09, 0x06, 0x00}},
                             ActionCase{1, ActionOn, 0x01, 0, Bytes{0x30, 0x01, 0x06, 0x01}},
                             ActionCase{2, ActionOn, 0x05, 0, Bytes{0x30, 0x05, 0x06, 0x01}},
                             ActionCase{8, ActionOn, 0x0C, 0, Bytes{0x30, 0x0C, 0x06, 0x01}},
                             ActionCase{9, ActionOn, 0x0D, 0, Bytes{0x30, 0x0D, 0x06, 0x01}},
                             ActionCase{11, ActionOn, 0x0A, 0, Bytes{0x30, 0x0A, 0x06, 0x01}},
                             ActionCase{12, ActionOn, 0x0B, 0, Bytes{0x30, 0x0B, 0x06, 0x01}},
                             // Every other unit takes 0xFF.
                             ActionCase{30, ActionOn, 0x0A, 0, Bytes{0x30, 0x0A, 0x06, 0xFF}},
                             ActionCase{30, ActionOff, 0x0A, 0, Bytes{0x30, 0x0A, 0x06, 0x00}},
                             ActionCase{5, ActionOn, 0x02, 0, Bytes{0x30, 0x02, 0x06, 0xFF}},
                             ActionCase{10, ActionOn, 0x02, 0, Bytes{0x30, 0x02, 0x06, 0xFF}},
                             ActionCase{29, ActionOn, 0x02, 0, Bytes{0x30, 0x02, 0x06, 0xFF}},
                             ActionCase{44, ActionOff, 0x02, 0, Bytes{0x30, 0x02, 0x06, 0x00}},
                             // No action, or an unknown one: nothing.
                             ActionCase{7, ActionNone, 0x09, 0, std::nullopt},
                             ActionCase{7, 4, 0x09, 0, std::nullopt}));

// Units 3 and 4 start with 0x31 and stop with 0x32, then send 0x10, the id and two bytes chosen by
// the kind of actuator. Those two bytes are the same for start and stop: id 0x17 carries 0x50 0x0A
// both times.
INSTANTIATE_TEST_SUITE_P(RoutineUnits, ActuatorActionTable,
                         ::testing::Values(
                             // Injectors.
                             ActionCase{3, ActionOn, 0x17, 0, Bytes{0x31, 0x10, 0x17, 0x50, 0x0A}},
                             ActionCase{3, ActionOff, 0x17, 0, Bytes{0x32, 0x10, 0x17, 0x50, 0x0A}},
                             ActionCase{4, ActionOn, 0x35, 0, Bytes{0x31, 0x10, 0x35, 0x50, 0x0A}},
                             ActionCase{4, ActionOn, 0x16, 0, Bytes{0x31, 0x10, 0x16, 0x50, 0x0A}},
                             ActionCase{3, ActionOff, 0x34, 0, Bytes{0x32, 0x10, 0x34, 0x50, 0x0A}},
                             // Ignition.
                             ActionCase{3, ActionOn, 0x01, 0, Bytes{0x31, 0x10, 0x01, 0x0A, 0x05}},
                             ActionCase{4, ActionOff, 0x21, 0, Bytes{0x32, 0x10, 0x21, 0x0A, 0x05}},
                             // Relays.
                             ActionCase{3, ActionOn, 0x03, 0, Bytes{0x31, 0x10, 0x03, 0xFF, 0xFF}},
                             ActionCase{3, ActionOn, 0x46, 0, Bytes{0x31, 0x10, 0x46, 0xFF, 0xFF}},
                             ActionCase{4, ActionOff, 0x06, 0, Bytes{0x32, 0x10, 0x06, 0xFF, 0xFF}},
                             ActionCase{4, ActionOn, 0x23, 0, Bytes{0x31, 0x10, 0x23, 0xFF, 0xFF}},
                             // The idle valve and the idle speed have no routine; an unknown id neither.
                             ActionCase{3, ActionOn, 0x70, 0, std::nullopt},
                             ActionCase{3, ActionOff, 0x31, 0, std::nullopt},
                             ActionCase{4, ActionOn, 0x09, 0, std::nullopt},
                             // Their values go with input-output control as on the other units.
                             ActionCase{3, ActionSetValue, 0x70, 40, Bytes{0x30, 0x70, 0x07, 0x28}},
                             ActionCase{4, ActionSetValue, 0x31, 85, Bytes{0x30, 0x31, 0x06, 0x55}}));

// The third byte follows the id: 0x08 for 0x61 and 0x63, 0x06 for 0x31, otherwise 0x07. Words go
// high byte first, so 300 is 0x01 0x2C and -120 is 0xFF 0x88. A word accepts -32768 to 65535,
// covering signed and unsigned readings of the same two bytes. A value outside the range gives no
// request instead of a truncated one: 256 in one byte would otherwise go out as 0x00.
INSTANTIATE_TEST_SUITE_P(SetValue, ActuatorActionTable,
                         ::testing::Values(
                             // Mixture trim: word on Mikas 10.3 / 7.6, byte elsewhere (two's complement).
                             ActionCase{29, ActionSetValue, 0x61, 300, Bytes{0x30, 0x61, 0x08, 0x01, 0x2C}},
                             ActionCase{43, ActionSetValue, 0x63, 256, Bytes{0x30, 0x63, 0x08, 0x01, 0x00}},
                             ActionCase{30, ActionSetValue, 0x61, 44, Bytes{0x30, 0x61, 0x08, 0x2C}},
                             ActionCase{30, ActionSetValue, 0x61, -128, Bytes{0x30, 0x61, 0x08, 0x80}},
                             ActionCase{30, ActionSetValue, 0x63, 127, Bytes{0x30, 0x63, 0x08, 0x7F}},
                             ActionCase{30, ActionSetValue, 0x61, 128, std::nullopt},
                             ActionCase{30, ActionSetValue, 0x61, -129, std::nullopt},
                             // Idle speed 0x31: one byte with the option parameter, on every unit.
                             ActionCase{29, ActionSetValue, 0x31, 255, Bytes{0x30, 0x31, 0x06, 0xFF}},
                             ActionCase{8, ActionSetValue, 0x31, 0, Bytes{0x30, 0x31, 0x06, 0x00}},
                             ActionCase{29, ActionSetValue, 0x31, 256, std::nullopt},
                             // Idle valve 0x70: one byte on every unit.
                             ActionCase{44, ActionSetValue, 0x70, 255, Bytes{0x30, 0x70, 0x07, 0xFF}},
                             ActionCase{10, ActionSetValue, 0x70, 256, std::nullopt},
                             ActionCase{10, ActionSetValue, 0x70, -1, std::nullopt},
                             // Any other id: word on Mikas 10.3 / 7.6, byte elsewhere.
                             ActionCase{29, ActionSetValue, 0x41, 256, Bytes{0x30, 0x41, 0x07, 0x01, 0x00}},
                             ActionCase{44, ActionSetValue, 0x44, -120, Bytes{0x30, 0x44, 0x07, 0xFF, 0x88}},
                             ActionCase{43, ActionSetValue, 0x42, 2560, Bytes{0x30, 0x42, 0x07, 0x0A, 0x00}},
                             ActionCase{29, ActionSetValue, 0x41, 65535, Bytes{0x30, 0x41, 0x07, 0xFF, 0xFF}},
                             ActionCase{29, ActionSetValue, 0x41, 65536, std::nullopt},
                             ActionCase{29, ActionSetValue, 0x44, -32768,
                                        Bytes{0x30, 0x44, 0x07, 0x80, 0x00}},
                             ActionCase{29, ActionSetValue, 0x44, -32769, std::nullopt},
                             ActionCase{8, ActionSetValue, 0x41, 255, Bytes{0x30, 0x41, 0x07, 0xFF}},
                             ActionCase{8, ActionSetValue, 0x41, 256, std::nullopt},
                             ActionCase{8, ActionSetValue, 0x42, 85, Bytes{0x30, 0x42, 0x07, 0x55}},
                             ActionCase{7, ActionSetValue, 0x43, 128, Bytes{0x30, 0x43, 0x07, 0x80}},
                             ActionCase{14, ActionSetValue, 0xC0, 0, Bytes{0x30, 0xC0, 0x07, 0x00}},
                             ActionCase{14, ActionSetValue, 0xC0, -1, std::nullopt}));

// No action is passed in: the unit and id alone decide the form. Units 3 and 4 get the same bytes
// as switching the routine off; the others get 0x30, the id and 0x00.
TEST(ActuatorRequests, HandBackReturnsControlOrStopsTheRoutine)
{
    EXPECT_EQ(handBack(7, 0x09), (Bytes{0x30, 0x09, 0x00}));
    EXPECT_EQ(handBack(29, 0x61), (Bytes{0x30, 0x61, 0x00}));
    EXPECT_EQ(handBack(3, 0x17), (Bytes{0x32, 0x10, 0x17, 0x50, 0x0A}));
    EXPECT_EQ(handBack(4, 0x46), (Bytes{0x32, 0x10, 0x46, 0xFF, 0xFF}));
    // This id has no routine on unit 3, so there is nothing to stop and callers must cope with an
    // empty result.
    EXPECT_EQ(handBack(3, 0x70), std::nullopt);
}

// The function takes no unit. Even 0x17, which unit 3 switches by routine, is queried with 0x30
// and a closing 0x01, where a hand-back closes with 0x00.
TEST(ActuatorRequests, StateQueryIsTheSameForEveryUnit)
{
    EXPECT_EQ(stateQuery(0x42), (Bytes{0x30, 0x42, 0x01}));
    EXPECT_EQ(stateQuery(0x17), (Bytes{0x30, 0x17, 0x01}));
}

struct StepCase
{
    int unit;
    uint8_t id;
    // The value before the step, possibly as the unit reported it: a signed byte may arrive here
    // as 128 to 255.
    int current;
    int delta;
    int expected;
};

class ActuatorStepTable : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(ActuatorStepTable, StaysWithinWhatTheRequestCarries)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(stepValue(c.unit, c.id, c.current, c.delta), c.expected);
}

// For the byte trim the current value is made signed before the step: 255 is read as -1, so one
// step up gives 0, and 128 is read as -128, so one step down stays there. At the top, 127 stays
// 127 instead of wrapping to -128. The word form of the same id on unit 29 is not reinterpreted,
// so 300 steps down to 299.
INSTANTIATE_TEST_SUITE_P(
    Steps, ActuatorStepTable,
    ::testing::Values(
        // One-byte forms stop at 0 and 255.
        StepCase{8, 0x41, 0, -1, 0}, StepCase{8, 0x41, 255, +1, 255}, StepCase{8, 0x41, 254, +1, 255},
        StepCase{8, 0x42, 85, +1, 86}, StepCase{29, 0x31, 255, +1, 255}, StepCase{29, 0x70, 0, -1, 0},
        // The byte mixture trim: a reported 128..255 is -128..-1.
        StepCase{30, 0x61, 128, -1, -128}, StepCase{30, 0x61, 128, +1, -127}, StepCase{30, 0x61, 255, +1, 0},
        StepCase{30, 0x61, 127, +1, 127}, StepCase{30, 0x63, -128, -1, -128},
        // Word forms step across the byte boundary.
        StepCase{29, 0x41, 255, +1, 256}, StepCase{44, 0x44, 0, -1, -1}, StepCase{29, 0x61, 300, -1, 299}));

// Width and bounds must agree with the bytes expected in the SetValue rows. Width depends on unit
// and id together: unit 43 uses two bytes for 0x61 but one for 0x31.
TEST(ActuatorRequests, ValueFormsFollowTheRequestBytes)
{
    EXPECT_FALSE(valueForm(8, 0x41).TwoBytes);
    EXPECT_TRUE(valueForm(29, 0x41).TwoBytes);
    EXPECT_TRUE(valueForm(43, 0x61).TwoBytes);
    EXPECT_FALSE(valueForm(43, 0x31).TwoBytes);
    EXPECT_FALSE(valueForm(44, 0x70).TwoBytes);
    EXPECT_EQ(valueForm(30, 0x63).Min, -128);
    EXPECT_EQ(valueForm(30, 0x63).Max, 127);
}

} // namespace

TEST(ActuatorOrderSlot, CarriesActionActuatorAndSignedValueTogetherAndIsTakenOnce)
{
    ActuatorOrderSlot slot;
    // The values include both ends of the word range. Telling -32768 from 65535 takes more than 16
    // bits, so a slot that kept only the two request bytes would fail here.
    for (const int value : {-128, -2560, 0, 65535, -32768}) {
        slot.set(3, 0x61, value);
        // Peeking must leave the order in place, or the take that follows would find the slot
        // empty.
        EXPECT_EQ(slot.peek().Action, 3);
        const ActuatorOrder order = slot.take();
        EXPECT_EQ(order.Action, 3);
        EXPECT_EQ(order.Id, 0x61);
        EXPECT_EQ(order.Value, value);
        // Action 0 marks an empty slot. A second take must return it, so that one order is not
        // carried out twice.
        EXPECT_EQ(slot.take().Action, 0);
    }
    // A later click replaces the whole order, never half of it.
    slot.set(1, 0x09, 0);
    // Set again with no take in between. Action, id and value all differ from the first order, so
    // any field left over from it shows up in the checks below.
    slot.set(3, 0x41, 40);
    const ActuatorOrder last = slot.take();
    EXPECT_EQ(last.Action, 3);
    EXPECT_EQ(last.Id, 0x41);
    EXPECT_EQ(last.Value, 40);
}
