// Table tests of the survey answer parser: every kind of unit's identification answer and the captions
// it gives, byte for byte.
#include "catalogue/SurveyParser.h"
#include "platform/Cp1251.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// An answer frame with the length in the format byte, checksum last.
Bytes frame(uint8_t source, const Bytes& payload)
{
    // The length shares the format byte with the 0x80 bit, so a payload must stay below 64 bytes
    // for the low six bits to hold it. The payload {C2} from C0 gives 81 F1 C0 C2 and the checksum
    // F4: the bytes add up to 2F4 and the sum keeps the low eight bits.
    Bytes f{uint8_t(0x80 + payload.size()), 0xF1, source};
    f.insert(f.end(), payload.begin(), payload.end());
    uint8_t sum = 0;
    for (uint8_t b : f)
        sum = uint8_t(sum + b);
    // Added after the loop, so the sum covers header and payload but not itself, and the length in
    // the format byte does not count it. A parser that reads one byte too far shows this byte at
    // the end of a label.
    f.push_back(sum);
    return f;
}

// The left side is taken by value, so a chain such as header + filler + text grows one buffer from
// left to right. The text goes in as raw characters with no closing zero, which is how the byte
// positions given in the tables below can be counted.
Bytes operator+(Bytes a, const std::string& text)
{
    a.insert(a.end(), text.begin(), text.end());
    return a;
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Counts up from 01 and so holds no zero for any length used here. Bytes a parser must skip are
// therefore visible: a label cut one place too early would begin with a filler byte and fail the
// comparison.
Bytes filler(int n)
{
    Bytes b;
    for (int i = 0; i < n; ++i)
        b.push_back(uint8_t(0x01 + i));
    return b;
}

// Uses one address as both the source of the frame and the address probed, the normal case of a
// unit answering for itself. Without a state each call starts from a fresh one; hand in the same
// state twice when the second answer depends on what the first one found.
SurveyAnswerWrites parse(uint8_t probed, const Bytes& payload, SurveyParseState* state = nullptr)
{
    SurveyParseState local;
    return ParseSurveyAnswer(frame(probed, payload), probed, state ? *state : local);
}

// Goes through the whole list instead of stopping at the first match, so of several writes to one
// label the last counts, as it would on screen. An empty result means the label was not written at
// all, which is different from a label written with an empty text.
std::optional<std::string> labelOf(const SurveyAnswerWrites& w, SurveyLabel label)
{
    std::optional<std::string> text;
    for (const auto& [l, t] : w.labels)
        if (l == label)
            text = t;
    return text;
}

// Same rule as labelOf: the last write wins, and no value means that the answer left the button
// alone.
std::optional<SurveyArrow> buttonOf(const SurveyAnswerWrites& w, SurveyButton button)
{
    std::optional<SurveyArrow> enabled;
    for (const auto& [b, e] : w.buttons)
        if (b == button)
            enabled = e;
    return enabled;
}

// No write at all. It is kept apart from Disabled, which is a write that switches the button off;
// a test that mixed the two would miss a parser that clears a button it should leave alone.
constexpr std::nullopt_t Unchanged = std::nullopt;
constexpr std::optional<SurveyArrow> Enabled = SurveyArrow::On;
constexpr std::optional<SurveyArrow> Disabled = SurveyArrow::Off;
constexpr std::optional<SurveyArrow> NoExchange = SurveyArrow::NoExchange;

// --- engine software identification (K-Line) --------------------------------------------------------

struct SoftwareCase
{
    const char* id;                     // payload bytes from 2 on
    std::optional<std::string> caption; // none: the caption stays
    std::optional<SurveyArrow> button;  // SpeedButton7
};

class EngineSoftwareIds : public ::testing::TestWithParam<SoftwareCase>
{
};

TEST_P(EngineSoftwareIds, GiveTheirCaption)
{
    // The identifier goes to Label14 unaltered whether or not it is recognized; only the caption
    // and the button depend on the row.
    const SoftwareCase& c = GetParam();
    // 5A 9A takes bytes 0 and 1, so the first character of the identifier is byte 2. For J5V07L19
    // that puts J at 2, 5 at 3, V at 4 and the code 07 at 5 and 6, which gives the R83 caption.
    const auto w = parse(0x10, Bytes{0x5A, 0x9A} + std::string(c.id));
    EXPECT_EQ(labelOf(w, SurveyLabel::Label14), std::string(c.id));
    EXPECT_EQ(labelOf(w, SurveyLabel::Label11), c.caption) << c.id;
    EXPECT_EQ(buttonOf(w, SurveyButton::SpeedButton7), c.button) << c.id;
}

// Three outcomes keep apart what was recognized. A known code writes a caption and enables the
// button, a known family with an unknown code writes a caption but leaves the button, and an
// unknown type writes its caption and disables the button. J6x03 and M2x07 write neither. In the
// family 3 rows the letter O and the digit 0 are different characters: XCO305 is a code, XC0305 is
// not.
INSTANTIATE_TEST_SUITE_P(
    Table, EngineSoftwareIds,
    ::testing::Values(
        // Family A, second character 2: the EURO2, EURO3 and EURO4 code sets, SUPER11, an unknown code.
        SoftwareCase{"A203E", std::string("Январь 7.2 EURO2 (АВТЭЛ)"), Enabled},
        SoftwareCase{"A233L", std::string("Январь 7.2 EURO2 (АВТЭЛ)"), Enabled},
        SoftwareCase{"A2SUPER11", std::string("Январь 7.2 EURO2 (АВТЭЛ)"), Enabled},
        SoftwareCase{"A218E", std::string("Январь 7.2 EURO3 (АВТЭЛ)"), Enabled},
        SoftwareCase{"A274C", std::string("Январь 7.2 EURO3 (АВТЭЛ)"), Enabled},
        SoftwareCase{"A274D", std::string("Январь 7.2 EURO4 (АВТЭЛ)"), Enabled},
        SoftwareCase{"A299Z", std::string("Январь 7.2 (неизв. прошивка)"), Unchanged},
        SoftwareCase{"A3anything", std::string("M73 EURO3 (АВТЭЛ)"), Enabled},
        // A with another second character goes on with the B rows, then with the rows of 2.
        SoftwareCase{"A5", std::string("Bosch ME17.9.7"), Enabled},
        SoftwareCase{"A122H", std::string("Bosch 7.9.7 EURO2"), Enabled},
        SoftwareCase{"A7XC052S", std::string("Bosch 7.9.7 EURO2"), Enabled},
        // Family B: 22H stands in EURO2 and EURO3, EURO2 wins; 33L is no B code.
        SoftwareCase{"B122H", std::string("Bosch 7.9.7 EURO2"), Enabled},
        SoftwareCase{"B120E", std::string("Bosch 7.9.7 EURO2"), Enabled},
        SoftwareCase{"B13KS", std::string("Bosch 7.9.7 EURO3"), Enabled},
        SoftwareCase{"B174D", std::string("Bosch 7.9.7 EURO4"), Enabled},
        SoftwareCase{"B133L", std::string("Bosch 7.9.7 (неизв. прошивка)"), Unchanged},
        SoftwareCase{"B5", std::string("Bosch ME17.9.7"), Enabled},
        SoftwareCase{"B9YB072S", std::string("Bosch 7.9.7 EURO3"), Enabled},
        SoftwareCase{"B9YC041S", std::string("Bosch 7.9.7 EURO4"), Enabled},
        SoftwareCase{"B903E", std::string("Bosch 7.9.7 (неизв. прошивка)"), Unchanged},
        // Families 2 and 3: six characters from byte 4; family 3 wants nothing after them.
        SoftwareCase{"2xXC052S", std::string("Bosch 7.9.7 EURO2"), Enabled},
        SoftwareCase{"2xXC052", std::string("Bosch 7.9.7 (неизв. прошивка)"), Unchanged},
        SoftwareCase{"3xXCO305", std::string("Bosch 7.9.7 EURO2"), Enabled},
        SoftwareCase{"3xXCO3051", std::string("Bosch 7.9.7 (неизв. прошивка)"), Unchanged},
        SoftwareCase{"3xXC0305", std::string("Bosch 7.9.7 (неизв. прошивка)"), Unchanged},
        // Family I: 33L is EURO2 here, 74D gives EURO3.
        SoftwareCase{"I233L", std::string("Январь 7.2 EURO2 (Итэлма)"), Enabled},
        SoftwareCase{"I222H", std::string("Январь 7.2 EURO2 (Итэлма)"), Enabled},
        SoftwareCase{"I209D", std::string("Январь 7.2 EURO3 (Итэлма)"), Enabled},
        SoftwareCase{"I274D", std::string("Январь 7.2 EURO3 (Итэлма)"), Enabled},
        SoftwareCase{"I200X", std::string("Январь 7.2 (неизв. прошивка)"), Unchanged},
        SoftwareCase{"I3", std::string("M73 EURO3 (Итэлма)"), Enabled},
        SoftwareCase{"I42", std::string("M74K (Итэлма)"), Enabled},
        SoftwareCase{"I43", std::string("M74 (Итэлма)"), Enabled},
        SoftwareCase{"I5", std::string("M75 (Итэлма)"), Enabled},
        SoftwareCase{"I7", std::string("Тип ЭБУ не определен"), Disabled},
        // Families J, M and V: a two-character code at bytes 5-6.
        SoftwareCase{"J4x03", std::string("Январь 4 EURO2"), Enabled},
        SoftwareCase{"J4x13", std::string("Январь 4 R83"), Enabled},
        SoftwareCase{"J4x99", std::string("Январь 4 (неизв. прошивка)"), Unchanged},
        SoftwareCase{"J5x26", std::string("Январь 5 EURO2"), Enabled},
        SoftwareCase{"J5V07L19", std::string("Январь 5 R83"), Enabled},
        SoftwareCase{"J5x08", std::string("Январь 5 (неизв. прошивка)"), Unchanged},
        SoftwareCase{"J6x03", Unchanged, Unchanged},
        SoftwareCase{"M1x05", std::string("М1.5.4 EURO2"), Enabled},
        SoftwareCase{"M1x07", std::string("М1.5.4 R83"), Enabled},
        SoftwareCase{"M1x11", std::string("М1.5.4 (неизв. прошивка)"), Unchanged},
        SoftwareCase{"M2x07", Unchanged, Unchanged},
        SoftwareCase{"V0x03", std::string("VS5.1 EURO2 (Итэлма)"), Enabled},
        SoftwareCase{"V9x13", std::string("VS5.1 R83 (Итэлма)"), Enabled},
        SoftwareCase{"V5x00", std::string("VS5.1 (неизв. прошивка)"), Unchanged},
        // Any other first character.
        SoftwareCase{"Z2x03E", std::string("Тип ЭБУ не определен"), Disabled},
        SoftwareCase{"12x03E", std::string("Тип ЭБУ не определен"), Disabled}));

// The M1.5.4 captions begin with the Cyrillic Em; MP7.0, M73, M74 and M75 with the Latin M.
TEST(EngineCaptions, TheirFirstLetterIsCyrillicOnlyForTheM154)
{
    // The Cyrillic capital Em in UTF-8, two bytes long, hence the substr of two below. On screen
    // it looks the same as the Latin M, so only a comparison of bytes tells them apart.
    const std::string cyrillicEm = "\xD0\x9C";
    // The result is dereferenced unchecked, so list only identifiers that give a caption. One such
    // as M2x07, which gives none, would be undefined behaviour here rather than a failed check.
    for (const char* id : {"M1x03", "M1x07", "M1x99"})
        EXPECT_EQ(EngineSoftwareCaption(Bytes{0x5A, 0x9A} + std::string(id))->substr(0, 2), cyrillicEm) << id;
    for (const char* id : {"I3", "I42", "I43", "I5", "A3"})
        EXPECT_EQ(EngineSoftwareCaption(Bytes{0x5A, 0x9A} + std::string(id))->front(), 'M') << id;
    SurveyParseState state;
    // The MP7.0 is named by its 5A 91 record at address 0x11 and not by a software identification,
    // so its caption is reached through the whole parser.
    const auto mp70 = parse(0x11, Bytes{0x5A, 0x91} + std::string("M7x03"), &state);
    EXPECT_EQ(labelOf(mp70, SurveyLabel::Label11)->front(), 'M');
}

// --- other engine identification records ----------------------------------------------------------

TEST(EngineIdentification, RecordsGoToTheirLabels)
{
    // The record identifier in byte 1 chooses the label: 90 goes to Label16 and 97 to Label9. One
    // is tried at 0x10 and the other at 0x11, the two engine addresses.
    EXPECT_EQ(labelOf(parse(0x10, Bytes{0x5A, 0x90} + std::string("VAZ-21124")), SurveyLabel::Label16),
              "VAZ-21124");
    EXPECT_EQ(labelOf(parse(0x11, Bytes{0x5A, 0x97} + std::string("LADA 110")), SurveyLabel::Label9),
              "LADA 110");
    // Wire text is Windows-1251.
    const auto w = parse(0x10, Bytes{0x5A, 0x97} + Cp1251::fromUtf8(std::string("Климат")));
    // The expected text is UTF-8. The six letters are six bytes on the wire and twelve in the
    // label, so passing the wire bytes through unconverted would fail.
    EXPECT_EQ(labelOf(w, SurveyLabel::Label9), std::string("Климат"));
    // An identification at another address is no engine record.
    EXPECT_TRUE(parse(0x30, Bytes{0x5A, 0x90} + std::string("VAZ")).empty());
}

struct Mp70Case
{
    const char* serial;
    std::optional<std::string> caption;
    std::optional<SurveyArrow> button;
};

TEST(EngineIdentification, Mp70SerialNumberNamesItsVariant)
{
    // As in the software table, the two digits at bytes 5 and 6 choose the variant: M7x16 has 16
    // there and gives EURO3. The last two rows are serial numbers that do not begin with M7, and
    // they must leave caption and button as they were.
    const Mp70Case cases[] = {
        {"M7x03", std::string("MP7.0 EURO2"), Enabled},
        {"M7x20", std::string("MP7.0 EURO2"), Enabled},
        {"M7x30", std::string("MP7.0 EURO2"), Enabled},
        {"M7x08", std::string("MP7.0 EURO3"), Enabled},
        {"M7x16", std::string("MP7.0 EURO3"), Enabled},
        {"M7x21", std::string("MP7.0 EURO3"), Enabled},
        {"M7x99", std::string("MP7.0 (неизв. прошивка)"), Unchanged},
        {"M8x03", Unchanged, Unchanged},
        {"2112-1411020", Unchanged, Unchanged},
    };
    for (const Mp70Case& c : cases) {
        const auto w = parse(0x11, Bytes{0x5A, 0x91} + std::string(c.serial));
        // The serial number is shown even when it names no variant.
        EXPECT_EQ(labelOf(w, SurveyLabel::Label12), std::string(c.serial));
        EXPECT_EQ(labelOf(w, SurveyLabel::Label11), c.caption) << c.serial;
        EXPECT_EQ(buttonOf(w, SurveyButton::SpeedButton7), c.button) << c.serial;
    }
}

// --- engine on CAN -----------------------------------------------------------------------------------

struct CanCase
{
    // The unnamed namespace keeps this type apart from the CanCase of the survey's simulator test,
    // which has other members. Outside it, two different types of one name in the same program
    // would break the one-definition rule.
    const char* id;
    std::string caption;
    std::optional<SurveyArrow> button; // SpeedButton7
};

TEST(CanEngine, SoftwareIdentificationGivesTheCanModel)
{
    const CanCase cases[] = {
        {"A4", std::string("M74CAN (АВТЭЛ)"), NoExchange},
        {"A5", std::string("Bosch ME17.9.7CAN"), NoExchange},
        {"A9", std::string("Тип ЭБУ не определен"), Disabled},
        {"B5", std::string("Bosch ME17.9.7CAN"), NoExchange},
        {"B4", std::string("M74CAN (Итэлма)"), NoExchange},
        {"I4", std::string("M74CAN (Итэлма)"), NoExchange},
        {"I5", std::string("M75CAN (Итэлма)"), NoExchange},
        {"I6", std::string("Тип ЭБУ не определен"), Disabled},
        {"M4", std::string("Тип ЭБУ не определен"), Disabled},
    };
    for (const CanCase& c : cases) {
        // The same answer must give the same result at either engine address, so the model comes
        // from the identifier and not from the address probed.
        for (uint8_t probed : {0x10, 0x11}) {
            const auto w = parse(probed, Bytes{0x62, 0x00, 0x9A} + std::string(c.id));
            EXPECT_EQ(labelOf(w, SurveyLabel::Label14), std::string(c.id));
            EXPECT_EQ(labelOf(w, SurveyLabel::Label11), c.caption) << c.id;
            EXPECT_EQ(buttonOf(w, SurveyButton::SpeedButton7), c.button) << c.id;
            EXPECT_FALSE(w.status) << "a positive CAN answer never writes the status panel";
        }
    }
}

TEST(CanEngine, ImmobilizerStateAndOtherIdentifiers)
{
    // Bit 0 of the last byte decides, and a set bit means not activated. This record has only that
    // bit set and the next one has only that bit clear, so a parser looking at any other bit would
    // get both wrong.
    EXPECT_EQ(labelOf(parse(0x10, {0x62, 0x00, 0xA0, 0x00, 0x00, 0x01}), SurveyLabel::Label29),
              std::string("Не активирован"));
    EXPECT_EQ(labelOf(parse(0x10, {0x62, 0x00, 0xA0, 0xFF, 0xFF, 0xFE}), SurveyLabel::Label29),
              std::string("Активирован"));
    // 00 90, 00 91 and 00 97 only reach the log.
    for (uint8_t id : {0x90, 0x91, 0x97})
        EXPECT_TRUE(parse(0x10, Bytes{0x62, 0x00, id} + std::string("TEXT")).empty());
}

// --- immobilizer state read from the engine unit --------------------------------------------------

TEST(ImmobilizerState, BitDependsOnTheEngineCaptionFoundBefore)
{
    // The same 61 A0 record means different things for different units, so each row pairs a record
    // with the software identification that has to be read before it.
    struct Case
    {
        const char* software;
        Bytes record; // 61 A0 ...
        std::string state;
    };
    // The records are chosen so that the two rules disagree. 80 00 00 has bit 7 of byte 2 set and
    // bit 0 of byte 4 clear: not activated for M1x07, activated for I42. J5x99 shows that the
    // family alone is not enough: with an unknown code it falls under the second rule, while J5x26
    // falls under the first.
    const Case cases[] = {
        // Units whose state is bit 7 of byte 2.
        {"M1x07", {0x61, 0xA0, 0x80, 0x00, 0x00}, std::string("Не активирован")},
        {"M1x07", {0x61, 0xA0, 0x7F, 0x00, 0x01}, std::string("Активирован")},
        {"J5x26", {0x61, 0xA0, 0x80, 0x00, 0x00}, std::string("Не активирован")},
        {"V0x13", {0x61, 0xA0, 0x00, 0x00, 0x01}, std::string("Активирован")},
        {"I203E", {0x61, 0xA0, 0x80, 0x00, 0x00}, std::string("Не активирован")},
        // Every other unit keeps it in bit 0 of byte 4.
        {"I42", {0x61, 0xA0, 0x80, 0x00, 0x00}, std::string("Активирован")},
        {"I42", {0x61, 0xA0, 0x00, 0x00, 0x01}, std::string("Не активирован")},
        {"J5x99", {0x61, 0xA0, 0x80, 0x00, 0x00}, std::string("Активирован")},
    };
    for (const Case& c : cases) {
        // A new state for each row, so that no caption from the row before can decide the bit.
        SurveyParseState state;
        // Called only for what it leaves in the state, so its result is dropped. It has to come
        // before the record: the caption it finds selects the bit read in the next call.
        parse(0x10, Bytes{0x5A, 0x9A} + std::string(c.software), &state);
        EXPECT_EQ(labelOf(parse(0x10, c.record, &state), SurveyLabel::Label29), c.state) << c.software;
    }
    // The MP7.0 at 0x11: bit 2 of byte 34 of 61 01.
    Bytes mp70(35, 0);
    // Index 34 is the last byte of the payload; a shorter one would not reach the state bit.
    mp70[0] = 0x61;
    mp70[1] = 0x01;
    // 04 is bit 2 alone, and FB below is everything except bit 2. Here a set bit means activated,
    // the reverse of the 61 A0 records above. No earlier answer is needed, so no state is passed.
    mp70[34] = 0x04;
    EXPECT_EQ(labelOf(parse(0x11, mp70), SurveyLabel::Label29), std::string("Активирован"));
    mp70[34] = 0xFB;
    EXPECT_EQ(labelOf(parse(0x11, mp70), SurveyLabel::Label29), std::string("Не активирован"));
}

// --- extra units -------------------------------------------------------------------------------------

TEST(ExtraUnits, ImmobilizerAndElectropackageIdentifiers)
{
    // The label takes seven characters from byte 2, so M62R15-XYZ is cut after the hyphen.
    for (uint8_t probed : {0xC0, 0xA0})
        EXPECT_EQ(labelOf(parse(probed, Bytes{0x5A, 0x80} + std::string("M62R15-XYZ")), SurveyLabel::Label30),
                  "M62R15-");
    // Two header bytes and 19 of filler put the number at bytes 21 to 36. It is 16 characters
    // long, and the ZZZ after it must not reach the label.
    const auto priora = parse(0x41, Bytes{0x5A, 0x80} + filler(19) + std::string("21700-6512010-10ZZZ"));
    EXPECT_EQ(labelOf(priora, SurveyLabel::Label30), "21700-6512010-10");
    // Only the identification data table counts for the extra units.
    EXPECT_TRUE(parse(0xC0, Bytes{0x5A, 0x91} + std::string("M62R15")).empty());
}

TEST(ExtraUnits, ClimatePartNumbers)
{
    struct Case
    {
        uint8_t id;
        // Without a value the part number label is not written. An unknown code such as 42 still
        // writes a caption, so the row does not look as if nothing had answered.
        std::optional<std::string> partNumber;
        std::string caption;
    };
    const Case cases[] = {
        {0x11, std::string("21102-8121020"), std::string("Климат")},
        {0x15, std::string("21102-8121020"), std::string("Климат")},
        {0x1F, std::string("21103-8121020"), std::string("Климат")},
        {0x65, std::string("2110-8121020"), std::string("Климат")},
        {0xB5, std::string("11186-8121020"), std::string("Климат Калина")},
        {0x4E, std::string("2170-8128020"), std::string("Отопитель")},
        {0x6C, std::string("2110-8128020"), std::string("Отопитель")},
        {0x76, std::string("2111-8128020"), std::string("Отопитель")},
        {0x78, std::string("21703-8128020"), std::string("Отопитель Приора")},
        {0xEE, std::string("2123-8128020"), std::string("Отопитель")},
        {0x42, Unchanged, std::string("Тип неизвестен")},
    };
    for (const Case& c : cases) {
        // The code is a single byte at position 4 of the payload. The part number is not in the
        // answer at all; it comes from the parser's own table.
        const auto w = parse(0xB1, Bytes{0x5A, 0x80, 0x00, 0x00, c.id});
        EXPECT_EQ(labelOf(w, SurveyLabel::Label31), c.partNumber) << int(c.id);
        EXPECT_EQ(labelOf(w, SurveyLabel::Label19), c.caption) << int(c.id);
    }
}

TEST(ExtraUnits, ClimateWithItsOwnPartNumber)
{
    struct Case
    {
        const char* number; // bytes 10-26 and on
        std::string caption;
    };
    // The middle group separates climate (8121020) from heater (8120020), and the first group then
    // names the maker: 21720 is Panasonic, 21703 Halla. The last row begins with 21720 too, yet is
    // only a heater, so the middle group has to be looked at as well.
    const Case cases[] = {
        {"21720-8121020-010", std::string("Климат Panasonic")},
        {"21703-8121020-010", std::string("Климат Halla")},
        {"11180-8121020-010", std::string("Климат")},
        {"21720-8120020-010", std::string("Отопитель")},
    };
    for (const Case& c : cases) {
        // Here the unit spells its number out. Five bytes up to the 00 at position 4 and five of
        // filler put it at bytes 10 to 26, which is 17 characters, and TAIL checks that the label
        // stops there.
        const auto w = parse(0xB1, Bytes{0x5A, 0x80, 0x11, 0x22, 0x00} + filler(5) + std::string(c.number) +
                                       std::string("TAIL"));
        EXPECT_EQ(labelOf(w, SurveyLabel::Label31), std::string(c.number, 17));
        EXPECT_EQ(labelOf(w, SurveyLabel::Label19), c.caption) << c.number;
    }
}

TEST(ExtraUnits, PowerSteeringVariants)
{
    struct Case
    {
        const char* number; // bytes 19-34
        std::optional<std::string> caption;
    };
    // The last two characters decide. The rows ending in 02 and 2x show that a 2 in either place
    // gives the same caption, and xx shows that a number of the right shape with no known ending
    // is still shown but not named.
    const Case cases[] = {
        {"21700-3450010-01", std::string("ЭУРУ (Калуга)")},
        {"21700-3450010-02", std::string("ЭМУР (Калуга)")},
        {"21700-3450010-00", std::string("ЭУРУ (Махачкала/ДААЗ)")},
        {"21700-3450010-2x", std::string("ЭМУР (Калуга)")},
        {"21700-3450010-xx", std::string("Тип неизвестен")},
    };
    for (uint8_t probed : {0x30, 0x60}) {
        for (const Case& c : cases) {
            const auto w =
                parse(probed, Bytes{0x5A, 0x80} + filler(17) + std::string(c.number) + std::string("9"));
            EXPECT_EQ(labelOf(w, SurveyLabel::Label32), std::string(c.number));
            EXPECT_EQ(labelOf(w, SurveyLabel::Label20), c.caption) << c.number;
            // The button is enabled only for a variant with a name. For an unknown one it must
            // stay unwritten, which is not the same as switched off.
            const bool known = c.caption != std::string("Тип неизвестен");
            EXPECT_EQ(buttonOf(w, SurveyButton::SpeedButton10), known ? Enabled : Unchanged) << c.number;
        }
    }
    // The Mando unit at 0x04: character 15 of its part number.
    const auto mando = parse(0x04, Bytes{0x61, 0x80} + std::string("56300-1R000-0004"));
    EXPECT_EQ(labelOf(mando, SurveyLabel::Label32), "56300-1R000-0004");
    EXPECT_EQ(labelOf(mando, SurveyLabel::Label20), std::string("ЭМУР MANDO (Корея)"));
    EXPECT_EQ(buttonOf(mando, SurveyButton::SpeedButton10), Enabled);
    const auto other = parse(0x04, Bytes{0x61, 0x80} + std::string("56300-1R000-0003"));
    EXPECT_EQ(labelOf(other, SurveyLabel::Label20), std::string("Тип неизвестен"));
    EXPECT_EQ(buttonOf(other, SurveyButton::SpeedButton10), Unchanged);
}

TEST(ExtraUnits, AbsIdentificationAndGazVariant)
{
    for (uint8_t probed : {0x22, 0x28}) {
        // The part number fills bytes 2 to 14, the type text bytes 15 to 20, and the mark follows
        // 01 at byte 23. The two answers differ only in that byte, # against a space, so nothing
        // else can account for the variant.
        const auto gaz = parse(probed, Bytes{0x5A, 0x80} + std::string("21700-3538010") +
                                           std::string(std::string("ABS8.1")) + std::string("01#"));
        EXPECT_EQ(labelOf(gaz, SurveyLabel::Label33), "21700-3538010");
        EXPECT_EQ(labelOf(gaz, SurveyLabel::Label21), std::string("ABS8.1"));
        EXPECT_EQ(buttonOf(gaz, SurveyButton::SpeedButton11), Enabled);
        EXPECT_EQ(gaz.absGazVariant, true);
        const auto plain = parse(probed, Bytes{0x5A, 0x80} + std::string("21700-3538010") +
                                             std::string(std::string("ABS8.1")) + std::string("01 "));
        EXPECT_EQ(plain.absGazVariant, false);
        // An answer without a known type still writes a caption here, whereas the immobilizer's 5A
        // 91 record above writes nothing.
        const auto other = parse(probed, Bytes{0x5A, 0x90} + std::string("ANYTHING"));
        EXPECT_EQ(labelOf(other, SurveyLabel::Label21), std::string("Тип неизвестен"));
        EXPECT_FALSE(other.absGazVariant);
    }
}

TEST(ExtraUnits, AirbagPartNumbers)
{
    // The number arrives as packed digits, two to a byte, and is one digit short. 21 70 38 24 01
    // reads 2170382401 and is shown as 2170-3824010, with a final 0 added.
    const auto known = parse(0x2C, {0x61, 0x80, 0x21, 0x70, 0x38, 0x24, 0x01});
    EXPECT_EQ(labelOf(known, SurveyLabel::Label34), std::string("2170-3824010"));
    EXPECT_EQ(labelOf(known, SurveyLabel::Label22), std::string("Autoliv ACU3"));
    EXPECT_EQ(buttonOf(known, SurveyButton::SpeedButton12), Enabled);
    // Here the missing digit is a leading 1: 11 83 82 40 10 reads 1183824010 and becomes
    // 1118-3824010. Adding a 0 at the end, as for the number above, would give a wrong result.
    const auto kalina = parse(0x2C, {0x61, 0x80, 0x11, 0x83, 0x82, 0x40, 0x10});
    EXPECT_EQ(labelOf(kalina, SurveyLabel::Label34), std::string("1118-3824010"));
    // A number that is not known is shown as its plain hex digits in capitals, so the user can
    // still read what the unit sent.
    const auto other = parse(0x2C, {0x61, 0x80, 0xAB, 0xCD, 0xEF, 0x01, 0x23});
    EXPECT_EQ(labelOf(other, SurveyLabel::Label34), "ABCDEF0123");
    EXPECT_EQ(labelOf(other, SurveyLabel::Label22), std::string("Тип неизвестен"));
    EXPECT_EQ(buttonOf(other, SurveyButton::SpeedButton12), Unchanged);
}

TEST(ExtraUnits, CanAirbagAndAbs)
{
    const auto takata = parse(0x2C, Bytes{0x62, 0xE3, 0x05} + std::string("TK-0815"));
    EXPECT_EQ(labelOf(takata, SurveyLabel::Label22), std::string("ТАКАТА"));
    EXPECT_EQ(labelOf(takata, SurveyLabel::Label34), "TK-0815");
    // Nothing opens the CAN units' windows: their arrows say that nothing talks to them.
    EXPECT_EQ(buttonOf(takata, SurveyButton::SpeedButton12), NoExchange);
    // The CAN ABS answers the identifier the survey asks (F1 96) and the older F1 87.
    for (uint8_t id : {0x87, 0x96}) {
        // The text starts at byte 3, after 62 and the two identifier bytes, and goes to the label
        // whole.
        const auto abs = parse(0x22, Bytes{0x62, 0xF1, id} + std::string("ABS9-0265950"));
        EXPECT_EQ(labelOf(abs, SurveyLabel::Label21), std::string("ABS9.0CAN"));
        EXPECT_EQ(labelOf(abs, SurveyLabel::Label33), "ABS9-0265950");
        EXPECT_EQ(buttonOf(abs, SurveyButton::SpeedButton11), NoExchange);
    }
    EXPECT_TRUE(parse(0x22, Bytes{0x62, 0xF1, 0x90} + std::string("X")).empty());
}

// --- negative and StartCommunication answers, acceptance ----------------------------------------------

TEST(Answers, NegativeAnswerWritesOnlyTheStatusPanel)
{
    // Byte 1 repeats the service that was refused and byte 2 holds the reason, which chooses the
    // message. The engine label and button must stay empty even though the answer came from an
    // engine address.
    const auto w = parse(0x10, {0x7F, 0x1A, 0x12});
    EXPECT_EQ(w.status, std::string("ERROR 12: subFunctionNotSupported-invalidFormat"));
    EXPECT_TRUE(w.labels.empty());
    EXPECT_TRUE(w.buttons.empty());
    EXPECT_EQ(parse(0xB1, {0x7F, 0x1A, 0x10}).status, std::string("ERROR 10: generalReject"));
    // A reason missing from the table gets the general text, without its number.
    EXPECT_EQ(parse(0xB1, {0x7F, 0x1A, 0x01}).status, std::string("ERROR: неизвестная ошибка"));
}

TEST(Answers, PositiveStartCommunicationConnects)
{
    // C1 is the positive answer to the StartCommunication request 81, followed by two key bytes.
    // C2 is another service's answer and must not count as a connection.
    EXPECT_TRUE(parse(0xC0, {0xC1, 0xEF, 0x8F}).connected);
    EXPECT_FALSE(parse(0xC0, {0xC2}).connected);
}

TEST(Answers, OnlyTesterFramesFromSurveyedSourcesAreRead)
{
    const Bytes id = Bytes{0x5A, 0x9A} + std::string("M1x07");
    SurveyParseState state;
    Bytes wrongTarget = frame(0x10, id);
    // Changing the target leaves the checksum stale, but that is not why the frame is refused: the
    // long frame below carries no checksum and is still read.
    wrongTarget[1] = 0xF0;
    EXPECT_TRUE(ParseSurveyAnswer(wrongTarget, 0x10, state).empty());
    EXPECT_TRUE(ParseSurveyAnswer(frame(0x12, id), 0x10, state).empty());
    // The dispatch goes by the probed address, not by the source.
    EXPECT_TRUE(labelOf(ParseSurveyAnswer(frame(0x11, id), 0x10, state), SurveyLabel::Label11));
    // The same engine record, now while the climate unit is being probed. The engine rules are not
    // applied to it, so no label is filled in a row that was not asked about.
    EXPECT_TRUE(ParseSurveyAnswer(frame(0x10, id), 0xB1, state).empty());
    // A format byte below 0x80 carries no length: no frame.
    Bytes noLength = frame(0x10, id);
    // 07 is the true length of this payload, so only the missing high bit can make the parser
    // refuse it.
    noLength[0] = 0x07;
    EXPECT_TRUE(ParseSurveyAnswer(noLength, 0x10, state).empty());
    // The long format: length in byte 3.
    Bytes longFrame{0x80, 0xF1, 0x10, uint8_t(id.size())};
    longFrame.insert(longFrame.end(), id.begin(), id.end());
    EXPECT_EQ(labelOf(ParseSurveyAnswer(longFrame, 0x10, state), SurveyLabel::Label11),
              std::string("М1.5.4 R83"));
}

// A frame that claims more than arrived is read only as far as it came: the rest reads zero.
TEST(Answers, ShortFrameReadsNoStaleBytes)
{
    Bytes f = frame(0x10, Bytes{0x5A, 0x97} + std::string("LADA 110"));
    // Claims 60 payload bytes where ten and a checksum arrived. The checksum now falls inside the
    // claimed length and is read as text: the bytes add up to 440, so it is 40, the character @,
    // and the label reads LADA 110@. A different text could give a checksum above 7F, which
    // changes when converted to UTF-8 and would no longer match f.back().
    f[0] = 0x80 + 60;
    SurveyParseState state;
    EXPECT_EQ(labelOf(ParseSurveyAnswer(f, 0x10, state), SurveyLabel::Label9),
              std::string("LADA 110") + char(f.back()));
    // Leaves the header, 5A 97 and one letter. Anything more than L in the label would have come
    // from beyond the end of the frame.
    f.resize(6);
    EXPECT_EQ(labelOf(ParseSurveyAnswer(f, 0x10, state), SurveyLabel::Label9), "L");
    // Too short even to hold a source address; it must give an empty result without reading past
    // its two bytes.
    EXPECT_TRUE(ParseSurveyAnswer(Bytes{0x83, 0xF1}, 0x10, state).empty());
}

} // namespace
