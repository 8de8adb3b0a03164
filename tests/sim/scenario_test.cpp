/*
 * Checks the text format that describes simulated control units, and the answers of a unit built
 * from it. Scenario text or a shipped file is parsed into UnitDef records, a SimUnit is made from
 * one of them, and request bytes go in while the answer frames are compared byte for byte. The
 * unit carries state between requests (its session and its flags), so the order of the calls
 * within a test matters. Time is passed in as an argument, which lets the tests move through
 * time-outs without waiting.
 */
#include "sim/Scenario.h"
#include "sim/SimUnit.h"

#include "decode/SeedKey.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a unit from scenario text with the session rule switched off, so a test can send requests
// without a wake-up and StartCommunication first. The check is an EXPECT because gtest's ASSERT
// macros need a void function. After a failed parse a default UnitDef therefore stands in, as
// front() on an empty vector is undefined.
SimUnit unitFrom(const std::string& text)
{
    std::vector<UnitDef> units;
    std::string error;
    EXPECT_TRUE(Scenario::parse(text, ".", units, error)) << error;
    UnitDef def = units.empty() ? UnitDef() : units.front();
    def.strictSession = false;
    return SimUnit(def, std::chrono::steady_clock::now(), 1);
}

// Returns the last frame, so a "pending" frame sent before the real answer is dropped; silence
// comes back as an empty vector. A test that cares about the earlier frames has to call answer()
// itself.
Bytes ask(SimUnit& unit, const Bytes& request)
{
    auto frames = unit.answer(request, std::chrono::steady_clock::now(), false, false);
    return frames.empty() ? Bytes{} : frames.back();
}

TEST(ScenarioParse, ReportsTheLineOfAnError)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // Lines count from 1, and the message quotes the offending token. A text that merely lacks a
    // unit has no line to blame, so its message carries no number.
    const Case cases[] = {
        {"21 01 -> 61 01", "line 1: a unit line must come first"},
        {"unit 10\n21 01 -> 61 0G", "line 2: bad answer byte '0G'"},
        {"unit 10\n21 01 ->", "line 2: empty answer"},
        {"unit 10\n21 * 01 -> 61", "line 2: bad request byte '*'"},
        {"unit 10\n21 01 -> {sine 1 2}", "line 2: bad value source {sine 1 2}"},
        {"unit 10\n21 01 -> \"abc", "line 2: missing \""},
        {"unit 10\np2 fast", "line 2: unknown or malformed directive 'p2'"},
        {"unit 10\nfault melt", "line 2: unknown fault 'melt'"},
        {"unit 10\nseed 12345678", "line 2: seed before security"},
        {"unit 10\nsecurity-code 0123 test-xor",
         "line 2: security-code needs 16 hex digits and a known algorithm"},
        {"unit XY", "line 1: unit needs a hex address"},
        {"# nothing\n", "no unit in the scenario"},
    };
    for (const Case& c : cases) {
        std::vector<UnitDef> units;
        std::string error;
        EXPECT_FALSE(Scenario::parse(c.text, ".", units, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // Most of these texts start with a valid "unit 10" line, so this also holds parse() to
        // handing over no half-read units when a later line fails.
        EXPECT_TRUE(units.empty());
    }
}

TEST(ScenarioParse, DirectivesAndSeveralUnits)
{
    std::vector<UnitDef> units;
    std::string error;
    // Addresses, CAN identifiers and the bytes after "when" are hexadecimal, while p2 is decimal:
    // "unit 10" gives 0x10 but "p2 40" gives 40. Directives apply to the unit line above them, and
    // the second unit line starts a new record.
    ASSERT_TRUE(Scenario::parse("unit 10 engine one\np2 40\nsession open\nlong-frames\nunknown silent\n"
                                "fault pending=2 always when 21 01\n"
                                "unit 28 abs\ncan 7E0 7E8\nsession-timeout 0\n",
                                ".", units, error))
        << error;
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].name, "engine one");
    EXPECT_EQ(units[0].p2Ms, 40);
    EXPECT_FALSE(units[0].strictSession);
    EXPECT_TRUE(units[0].longFrames);
    EXPECT_TRUE(units[0].silentUnknown);
    ASSERT_EQ(units[0].faults.size(), 1u);
    EXPECT_EQ(units[0].faults[0].kind, FaultKind::Pending);
    EXPECT_EQ(units[0].faults[0].value, 2);
    // "always" is stored as a count of -1, not as a large number of repeats.
    EXPECT_EQ(units[0].faults[0].count, -1);
    EXPECT_EQ(units[0].faults[0].unit, 0x10);
    EXPECT_EQ(units[0].faults[0].when, (std::vector<int>{0x21, 0x01}));
    EXPECT_EQ(units[1].address, 0x28);
    EXPECT_EQ(units[1].canRequestId, 0x7E0);
    EXPECT_EQ(units[1].canAnswerId, 0x7E8);
    EXPECT_EQ(units[1].sessionTimeoutMs, 0);
}

TEST(ScenarioRules, PatternsRequestBytesTextsAndTheFirstMatch)
{
    SimUnit u = unitFrom("unit 10\n"
                         "21 01 -> 61 01 \"AB\"/4 $1\n"
                         "21 ?? -> 61 $1\n"
                         "31 * -> 71 $1 $5\n"
                         "3B 01 -> none\n");
    EXPECT_EQ(ask(u, {0x21, 0x01}), (Bytes{0x61, 0x01, 'A', 'B', 0, 0, 0x01}));
    EXPECT_EQ(ask(u, {0x21, 0x07}), (Bytes{0x61, 0x07}));
    EXPECT_EQ(ask(u, {0x21, 0x07, 0x00}), (Bytes{0x7F, 0x21, 0x12})); // patterns without * have a length
    EXPECT_EQ(ask(u, {0x31, 0x30, 0x01}), (Bytes{0x71, 0x30, 0x00})); // a byte past the request reads 0
    EXPECT_EQ(ask(u, {0x3B, 0x01}), Bytes{});
    // No rule covers these three requests, so the unit's built-in answers show. Service 19 appears
    // in no rule and is refused with 11, whereas 21 07 00 above got 12 because rules for service
    // 21 exist but none fits.
    EXPECT_EQ(ask(u, {0x81}), (Bytes{0xC1, 0xEF, 0x8F}));
    EXPECT_EQ(ask(u, {0x3E}), (Bytes{0x7E}));
    EXPECT_EQ(ask(u, {0x19}), (Bytes{0x7F, 0x19, 0x11}));
}

TEST(ScenarioRules, SeveralFramesForOneRequest)
{
    // A semicolon separates frames. 7F 21 78 is the KWP2000 "response pending" message, which the
    // real answer follows.
    SimUnit u = unitFrom("unit 10\n21 01 -> 7F 21 78 ; 61 01 05\n");
    auto frames = u.answer({0x21, 0x01}, std::chrono::steady_clock::now(), false, false);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], (Bytes{0x7F, 0x21, 0x78}));
    EXPECT_EQ(frames[1], (Bytes{0x61, 0x01, 0x05}));
}

TEST(ScenarioRules, StrictSessionNeedsAWokenStartCommunication)
{
    std::vector<UnitDef> units;
    std::string error;
    // The definition is used as parsed, without the relaxation unitFrom() makes, so the session
    // rule is in force.
    ASSERT_TRUE(Scenario::parse("unit 10\nsession-timeout 100\n21 01 -> 61 01\n", ".", units, error));
    auto t0 = std::chrono::steady_clock::now();
    SimUnit u(units[0], t0, 1);
    EXPECT_TRUE(u.answer({0x21, 0x01}, t0, false, true).empty());
    EXPECT_TRUE(u.answer({0x81}, t0, false, true).empty());
    EXPECT_FALSE(u.answer({0x81}, t0, true, true).empty());
    // 90 ms lies within the 100 ms limit. The next request, at 300 ms, is 210 ms after this one
    // and so finds the session over.
    EXPECT_FALSE(u.answer({0x21, 0x01}, t0 + std::chrono::milliseconds(90), false, true).empty());
    // Silence longer than the session time-out ends the session.
    EXPECT_TRUE(u.answer({0x21, 0x01}, t0 + std::chrono::milliseconds(300), false, true).empty());
    // StopCommunication is acknowledged even outside a session.
    EXPECT_EQ(u.answer({0x82}, t0 + std::chrono::milliseconds(400), false, true).front(), Bytes{0xC2});
}

TEST(ScenarioValues, ShapesStayInRangeAndMove)
{
    struct Case
    {
        ValueSource::Shape shape;
        double t;
        long expected;
    };
    // With lo 100, hi 300 and period 10, the sine starts at its lowest and peaks at half the
    // period. The ramp goes up and back down, the saw climbs for the whole period, and the square
    // is low in the first half and high in the second.
    const Case cases[] = {
        {ValueSource::Shape::Sine, 0, 100},   {ValueSource::Shape::Sine, 5, 300},
        {ValueSource::Shape::Ramp, 2.5, 200}, {ValueSource::Shape::Ramp, 5, 300},
        {ValueSource::Shape::Ramp, 7.5, 200}, {ValueSource::Shape::Saw, 5, 200},
        {ValueSource::Shape::Saw, 9.99, 300}, {ValueSource::Shape::Square, 4, 100},
        {ValueSource::Shape::Square, 6, 300}, {ValueSource::Shape::Sine, 10, 100},
    };
    for (const Case& c : cases) {
        ValueSource v;
        v.shape = c.shape;
        v.lo = 100;
        v.hi = 300;
        v.period = 10;
        // The tolerance of 1 leaves the rounding open: the saw at 9.99 is 299.8, which passes as
        // 299 or as 300.
        EXPECT_NEAR(double(v.valueAt(c.t, 0.5)), double(c.expected), 1.0) << int(c.shape) << " at " << c.t;
    }
}

TEST(ScenarioValues, WordsInBothByteOrders)
{
    // Equal limits make the square constant, so the result doesn't depend on the clock. 4660 is
    // 0x1234: low byte first gives 34 12, the "be" form 12 34.
    SimUnit u = unitFrom("unit 10\n21 01 -> {square16 4660 4660 1} {square16be 4660 4660 1}\n");
    EXPECT_EQ(ask(u, {0x21, 0x01}), (Bytes{0x34, 0x12, 0x12, 0x34}));
}

TEST(ScenarioRules, FlagsChangeLaterAnswers)
{
    // A leading ?name needs the flag set and ?!name needs it unset; +name or -name after the
    // answer sets or clears it. The plain 18 00 rule must stand second, since placed first it
    // would hide the conditional one.
    SimUnit u = unitFrom("unit 10\n?!cleared 18 00 -> 58 01 01 02 60\n18 00 -> 58 00\n"
                         "14 00 -> 54 +cleared\n?cleared 11 01 -> 51 01 -cleared\n");
    EXPECT_EQ(ask(u, {0x18, 0x00}), (Bytes{0x58, 0x01, 0x01, 0x02, 0x60}));
    EXPECT_EQ(ask(u, {0x14, 0x00}), Bytes{0x54});
    EXPECT_EQ(ask(u, {0x18, 0x00}), (Bytes{0x58, 0x00}));
    EXPECT_EQ(ask(u, {0x11, 0x01}), (Bytes{0x51, 0x01}));
    EXPECT_EQ(ask(u, {0x18, 0x00}), (Bytes{0x58, 0x01, 0x01, 0x02, 0x60}));
}

// Several conditions before a rule: it answers only while all of them hold.
TEST(ScenarioRules, SeveralFlagsMustAllHold)
{
    // Rules run from the most to the least demanding, because the first whose conditions hold
    // wins. Both flags start unset, so the second rule answers first; 31 34 10 then sets l1 and
    // the first takes over.
    SimUnit u = unitFrom("unit A5\n?!manual ?l1 21 26 -> 61 26 01 10\n?!manual 21 26 -> 61 26 01 00\n"
                         "?l1 21 26 -> 61 26 00 10\n21 26 -> 61 26 00 00\n31 34 10 -> 71 34 +l1\n");
    EXPECT_EQ(ask(u, {0x21, 0x26}), (Bytes{0x61, 0x26, 0x01, 0x00}));
    ask(u, {0x31, 0x34, 0x10});
    EXPECT_EQ(ask(u, {0x21, 0x26}), (Bytes{0x61, 0x26, 0x01, 0x10}));
    // Flags can also be changed from outside, without a request; the rules see the change at the
    // next request.
    u.setFlag("manual", true);
    EXPECT_EQ(ask(u, {0x21, 0x26}), (Bytes{0x61, 0x26, 0x00, 0x10}));
    u.setFlag("l1", false);
    EXPECT_EQ(ask(u, {0x21, 0x26}), (Bytes{0x61, 0x26, 0x00, 0x00}));
}

TEST(ScenarioFiles, ShippedScenariosLoad)
{
    for (const char* name :
         {"january51.txt", "climate20.txt", "climate21.txt", "climate22.txt", "climate23.txt", "buso.txt"}) {
        std::vector<UnitDef> units;
        std::string error;
        EXPECT_TRUE(Scenario::load(std::string(QM_SOURCE_DIR) + "/sim/scenarios/" + name, units, error))
            << error;
    }
}

// The January live record has the layout its decoder reads: 36 bytes, speed byte 13, words low byte first.
TEST(ScenarioFiles, JanuaryLiveRecordIsShapedForItsDecoder)
{
    std::vector<UnitDef> units;
    std::string error;
    ASSERT_TRUE(Scenario::load(std::string(QM_SOURCE_DIR) + "/sim/scenarios/january51.txt", units, error))
        << error;
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].address, 0x10);
    SimUnit u(units[0], std::chrono::steady_clock::now(), 1);
    // ask() never reports a wake-up, so the session is opened here, with the wake-up argument
    // true, before the record is requested.
    u.answer({0x81}, std::chrono::steady_clock::now(), true, true);
    Bytes rec = ask(u, {0x21, 0x01});
    ASSERT_EQ(rec.size(), 36u);
    EXPECT_EQ(rec[0], 0x61);
    EXPECT_EQ(rec[1], 0x01);
    // One step of the byte is 40, so the bounds allow values from 20 to 75.
    EXPECT_GE(rec[13] * 40, 800); // engine speed
    EXPECT_LE(rec[13] * 40, 3000);
    int maf = rec[26] + 256 * rec[27]; // air mass flow word
    EXPECT_GE(maf, 80);
    EXPECT_LE(maf, 400);
    EXPECT_EQ(rec[34], 0x12);
    EXPECT_EQ(rec[35], 0xAB);
    Bytes id = ask(u, {0x1A, 0x80});
    EXPECT_EQ(id.size(), 97u);
    EXPECT_EQ(ask(u, {0x18, 0x00, 0xFF, 0x00})[0], 0x58);
}

// The engine window reads the idle speed that the unit took from byte 6 of its answer, and steps the next
// value from it: each scenario's idle-speed control reports the value it was given there.
TEST(ScenarioFiles, IdleSpeedControlsReportTheirValueWhereTheWindowReadsIt)
{
    struct Case
    {
        const char* file;
        Bytes request;
    };
    // The last request has an extra byte before the value 53, yet the value must still come back
    // in byte 6 of the answer.
    const Case cases[] = {
        {"january51.txt", {0x30, 0x42, 0x07, 0x53}},     {"m797.txt", {0x30, 0x42, 0x07, 0x53}},
        {"me1797.txt", {0x30, 0x42, 0x07, 0x53}},        {"me1797gaz.txt", {0x30, 0x42, 0x07, 0x53}},
        {"mikas11.txt", {0x30, 0x42, 0x07, 0x53}},       {"mp70.txt", {0x30, 0x31, 0x06, 0x53}},
        {"mikas10.txt", {0x30, 0x42, 0x07, 0x00, 0x53}},
    };
    for (const Case& c : cases) {
        std::vector<UnitDef> units;
        std::string error;
        ASSERT_TRUE(Scenario::load(std::string(QM_SOURCE_DIR) + "/sim/scenarios/" + c.file, units, error))
            << error;
        UnitDef def = units.front();
        def.strictSession = false;
        SimUnit u(def, std::chrono::steady_clock::now(), 1);
        const Bytes answer = ask(u, c.request);
        // Stops the test before answer[6] is read from an answer that is too short.
        ASSERT_GE(answer.size(), 7u) << c.file;
        EXPECT_EQ(answer[0], 0x70) << c.file;
        EXPECT_EQ(answer[6], 0x53) << c.file;
    }
}

TEST(ScenarioSecurity, AccessCodeFromTheKeyFile)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string dir = folder.path().toStdString();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before parse() looks for it in the folder passed as its second argument.
    std::ofstream(dir + "/seedkey.cfg") << "# test keys\n31 0011223344556677 test-xor\n32 zz test-xor\n";
    std::vector<UnitDef> units;
    std::string error;
    ASSERT_TRUE(Scenario::parse("unit 10\nsecurity 31\n", dir, units, error)) << error;
    ASSERT_TRUE(units[0].security);
    // The 16 digits are read as one number, first digit highest. This also shows that the
    // malformed line for 32 doesn't keep the entry for 31 from being found.
    EXPECT_EQ(units[0].security->accessCode, 0x0011223344556677ull);
    EXPECT_FALSE(Scenario::parse("unit 10\nsecurity 32\n", dir, units, error)); // malformed line = missing
}

} // namespace
