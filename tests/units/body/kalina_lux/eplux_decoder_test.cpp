// The Kalina Lux electropackage's answers, whole frames as its three addresses send them, and what the
// window is told to show of them on each page.
#include "answer/DecodeTexts.h"
#include "answer/EngineAnswerFrame.h"
#include "units/body/kalina_lux/EPLuxAnswerCheck.h"
#include "units/body/kalina_lux/EPLuxConfiguration.h"
#include "units/body/kalina_lux/EPLuxDecodeTexts.h"
#include "units/body/kalina_lux/EPLuxTroubleCodes.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace epluxdecodetexts;
using decodetexts::kNo;
using decodetexts::kYes;
using Bytes = std::vector<uint8_t>;
using Rows = std::vector<UnitCodeRow>;
constexpr EPLuxGrid G2 = EPLuxGrid::StringGrid2;
constexpr EPLuxGrid G3 = EPLuxGrid::StringGrid3;
constexpr EPLuxGrid G4 = EPLuxGrid::StringGrid4;
constexpr EPLuxGrid G5 = EPLuxGrid::StringGrid5;
constexpr EPLuxGrid G8 = EPLuxGrid::StringGrid8;
constexpr uint8_t C0 = 0xC0, A0 = 0xA0, A1 = 0xA1;
constexpr std::array<uint8_t, 3> kSources{C0, A0, A1};
enum Page { P0 = 0, P1 = 1, P2 = 2 };

// The frame the source sends to the tester (short format, checksum last), taken as the answer thread takes
// it.
AnswerPayload fromFrame(uint8_t source, const Bytes& payload)
{
    Bytes frame{static_cast<uint8_t>(0x80 | payload.size()), 0xF1, source};
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.push_back(static_cast<uint8_t>(std::accumulate(frame.begin(), frame.end(), 0u)));
    AnswerPayload p;
    const auto taken = EngineAnswerFrame::take(frame, frame.size(), p, kSources);
    EXPECT_EQ(taken, EngineAnswerFrame::Take::Accepted);
    return p;
}

EPLuxDecoded decode(uint8_t source, const Bytes& payload, int page)
{
    return EPLuxAnswerCheck::decode(fromFrame(source, payload), page);
}

EPLuxCell v(EPLuxGrid g, int row, const char* text)
{
    return {g, 1, row, text};
}

struct CellCase
{
    const char* name;
    uint8_t source;
    Bytes payload;
    int page;
    std::vector<EPLuxCell> cells; // every cell the answer writes, in order
};

std::ostream& operator<<(std::ostream& out, const CellCase& c)
{
    return out << c.name;
}

class EPLuxCells : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(EPLuxCells, AnswerWritesItsCells)
{
    const CellCase& c = GetParam();
    const EPLuxDecoded d = decode(c.source, c.payload, c.page);
    EXPECT_EQ(d.Cells, c.cells);
    EXPECT_EQ(d.shows(),
              !c.cells.empty() || d.Parametr1 || d.Parametr2 || !d.Indicators.empty() || d.Configuration);
    EXPECT_TRUE(d.Link.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EPLuxCells,
    ::testing::Values(
        // Status on page 0: a set bit means the system is not active, not disarmed.
        CellCase{"StatusE0Page0",
                 C0,
                 {0x61, 0x26, 0xE0, 0, 0, 0, 0, 0},
                 P0,
                 {v(G5, 0, kNo), v(G5, 1, kNo), v(G5, 2, kNo)}},
        CellCase{"Status00Page0",
                 C0,
                 {0x61, 0x26, 0x00, 0, 0, 0, 0, 0},
                 P0,
                 {v(G5, 0, kYes), v(G5, 1, kYes), v(G5, 2, kYes)}},
        // Inputs on page 1: doors closed but the boot, no extra sensor signal, heating on; byte 4 = 09: the
        // rear left lifter's down bit wins over its up bit; rear right up, front right stopped.
        CellCase{"InputsPage1",
                 A0,
                 {0x61, 0x34, 0x2E, 0x40, 0x29, 140},
                 P1,
                 {v(G2, 0, kOpen), v(G2, 1, kClosed), v(G2, 2, kClosed), v(G2, 3, kClosed), v(G2, 4, kNo),
                  v(G2, 5, decodetexts::kOn), v(G2, 6, kDown), v(G2, 7, kUp), v(G2, 8, kStop)}},
        CellCase{"InputsAllClear",
                 A0,
                 {0x61, 0x34, 0x00, 0x00, 0x00, 140},
                 P1,
                 {v(G2, 0, kOpen), v(G2, 1, kOpen), v(G2, 2, kOpen), v(G2, 3, kOpen),
                  v(G2, 4, decodetexts::kPresent), v(G2, 5, decodetexts::kOff), v(G2, 6, kStop),
                  v(G2, 7, kStop), v(G2, 8, kStop)}},
        // Parameters 33: overheating reached (bit 7 of byte 5).
        CellCase{"Overheat", A0, {0x61, 0x33, 0, 0, 25, 0x80}, P0, {v(G4, 2, kYes)}},
        // Zones 35: boot and passenger door, rear doors and power loss; 3 alarms, 120 s.
        CellCase{"Zones",
                 A0,
                 {0x61, 0x35, 0x90, 0x21, 3, 120},
                 P0,
                 {v(G5, 6, kYes), v(G5, 7, kNo), v(G5, 8, kNo), v(G5, 9, kYes), v(G5, 10, kYes),
                  v(G5, 11, kNo), v(G5, 12, kNo), v(G5, 13, kNo), v(G5, 14, kNo), v(G5, 15, kYes),
                  v(G5, 4, "3"), v(G5, 16, "120")}},
        // Identification: every byte after 5A 80 in hexadecimal, by the address that sent it.
        CellCase{"IdentificationController", A0, {0x5A, 0x80, 0x01, 0x2F}, P2, {v(G4, 0, "012F")}},
        CellCase{"IdentificationDoorModule", A1, {0x5A, 0x80, 0xAB, 0x00, 0x7C}, P1, {v(G4, 1, "AB007C")}},
        CellCase{"IdentificationStatusUnitNotShown", C0, {0x5A, 0x80, 0x01, 0x2F}, P0, {}},
        // LIN-bus error, from the door module on page 2 only.
        CellCase{"LinUnknown", A1, {0x61, 0x23, 12}, P2, {{G8, 0, 0, "0012"}, {G8, 1, 0, kUnknownLin}}},
        CellCase{"LinFromController", A0, {0x61, 0x23, 12}, P2, {}},
        CellCase{"LinOnPage0", A1, {0x61, 0x23, 12}, P0, {}},
        // Answers of a page not shown write nothing.
        CellCase{"ZonesOnPage1", A0, {0x61, 0x35, 0xFF, 0xFF, 3, 120}, P1, {}},
        CellCase{"StatusOnPage2", C0, {0x61, 0x26, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, P2, {}},
        CellCase{"OtherLocalIdentifier", A0, {0x61, 0x99, 1, 2, 3}, P0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The Kalina Norma answers at the controller's address too. Its identification, and the controller's, may be
// of any length and names no unit; the zones' record, of each unit's fixed length, tells them apart. A
// shorter one is no data and names none: its cells read "---".
TEST(EPLuxAnswerCheck, ControllerIsToldByItsZonesRecordNotByItsIdentification)
{
    for (const Bytes& id : {Bytes{0x5A, 0x80, 0x01, 0x2F}, Bytes{0x5A, 0x80, 0x11, 0x18, 0x20, 0x07},
                            Bytes{0x5A, 0x80, '1', '1', '1', '8', '-', '3', '7'}}) {
        const EPLuxDecoded d = decode(A0, id, P0);
        EXPECT_FALSE(d.OtherUnit) << id.size();
        EXPECT_EQ(d.Cells.size(), 1u) << id.size();
    }
    struct Case
    {
        Bytes zones;
        std::optional<std::string> named;
    };
    const std::vector<Case> cases = {
        {{0x61, 0x35, 0x90, 0x21, 3, 120}, ""},
        {{0x61, 0x35, 0x02, 0x81, 5, 12, 3}, "Электропакет Калина НОРМА"},
        {{0x61, 0x35, 0x90, 0x21, 3}, std::nullopt},
    };
    for (const Case& c : cases) {
        const EPLuxDecoded d = decode(A0, c.zones, P0);
        EXPECT_EQ(d.OtherUnit, c.named) << c.zones.size();
        EXPECT_EQ(d.Cells.empty(), c.named && !c.named->empty()) << c.zones.size();
    }
}

TEST(EPLuxAnswerCheck, StatusOnPage1LightsTheDoorModuleAndCarriesTheConfiguration)
{
    // Byte 2: PPdown, PPup; byte 3: ZLdown, the door-module bit, key-fob boot; byte 4: up, left and the
    // holding bit; byte 5: key, front left door closed; byte 6: dipped beam, ignition; byte 7: configuration.
    const EPLuxDecoded d = decode(C0, {0x61, 0x26, 0x05, 0x32, 0x32, 0x44, 0x22, 0x81}, P1);
    std::map<std::string, bool> lit;
    for (const auto& [name, visible] : d.Indicators)
        lit[name] = visible;
    EXPECT_EQ(lit.size(), 15u) << "every indicator but the lock";
    for (const char* on : {"PPdown", "PPup", "ZLdown", "up", "left", "key"})
        EXPECT_TRUE(lit.at(on)) << on;
    for (const char* off : {"ZPdown", "ZPup", "RGlass", "PLdown", "PLup", "ZLup", "LGlass", "right", "down"})
        EXPECT_FALSE(lit.at(off)) << off;
    EXPECT_FALSE(lit.contains("block"));
    EXPECT_TRUE(d.DoorOptionSet);
    EXPECT_EQ(d.Configuration, 0x81);
    EXPECT_EQ(d.Cells,
              (std::vector<EPLuxCell>{v(G3, 0, kYes), v(G3, 1, kNo), v(G3, 2, kNo), v(G3, 3, kYes),
                                      v(G2, 9, kYes), v(G2, 10, kNo), v(G2, 11, kNo), v(G2, 12, kYes),
                                      v(G2, 13, kNo), v(G2, 14, kNo), v(G2, 15, kNo), v(G2, 16, kYes)}));
    // A clear door-module bit asks for nothing.
    EXPECT_FALSE(decode(C0, {0x61, 0x26, 0, 0x20, 0, 0, 0, 0}, P1).DoorOptionSet);
    // On page 0 the status carries neither.
    const EPLuxDecoded page0 = decode(C0, {0x61, 0x26, 0, 0x10, 0, 0, 0, 0x81}, P0);
    EXPECT_FALSE(page0.DoorOptionSet);
    EXPECT_FALSE(page0.Configuration);
    EXPECT_TRUE(page0.Indicators.empty());
}

TEST(EPLuxAnswerCheck, DoorOptionShowsTheLockOnlyForItsTwoValues)
{
    // Names compared as text: two equal literals need not be one object.
    using Lock = std::vector<std::pair<std::string, bool>>;
    const auto indicators = [](const EPLuxDecoded& d) {
        return Lock(d.Indicators.begin(), d.Indicators.end());
    };
    for (int page : {P0, P1, P2}) {
        EXPECT_EQ(indicators(decode(A1, {0x61, 0x30, 0x55}, page)), (Lock{{"block", true}}));
        EXPECT_EQ(indicators(decode(A1, {0x61, 0x30, 0x00}, page)), (Lock{{"block", false}}));
        EXPECT_TRUE(decode(A1, {0x61, 0x30, 0x01}, page).Indicators.empty()) << "the lock stays as it was";
    }
    EXPECT_FALSE(decode(A1, {0x61, 0x30, 0x01}, P1).shows());
}

struct ShortCase
{
    const char* name;
    uint8_t source;
    Bytes whole;
    size_t cutTo; // payload bytes the short record keeps
    int page;
};

// A record cut short of its layout holds no data: it fills what the whole record fills, every cell and value
// with "---"; the marks it would set are hidden; it carries no configuration and asks for no door-module
// read; and it is incomplete.
TEST(EPLuxAnswerCheck, ShortRecordShowsNoValue)
{
    const std::vector<ShortCase> cases = {
        {"StatusPage0", C0, {0x61, 0x26, 0x00, 0, 0, 0, 0, 0}, 7, P0},
        {"StatusPage1", C0, {0x61, 0x26, 0x05, 0x32, 0x32, 0x44, 0x22, 0x81}, 5, P1},
        {"DoorOption", A1, {0x61, 0x30, 0x55}, 2, P0},
        {"Overheat", A0, {0x61, 0x33, 0, 0, 25, 0x80}, 5, P0},
        {"SupplyVoltage", A0, {0x61, 0x34, 0x2E, 0x40, 0x29, 140}, 5, P0},
        {"Inputs", A0, {0x61, 0x34, 0x2E, 0x40, 0x29, 140}, 5, P1},
        {"Zones", A0, {0x61, 0x35, 0x90, 0x21, 3, 120}, 4, P0},
        {"LinError", A1, {0x61, 0x23, 0x02}, 2, P2},
    };
    for (const ShortCase& c : cases) {
        const EPLuxDecoded whole = decode(c.source, c.whole, c.page);
        const EPLuxDecoded cut = decode(c.source, Bytes(c.whole.begin(), c.whole.begin() + c.cutTo), c.page);
        EXPECT_FALSE(whole.Incomplete) << c.name;
        EXPECT_TRUE(whole.shows()) << c.name;
        EXPECT_TRUE(cut.Incomplete) << c.name;
        EXPECT_FALSE(cut.OtherUnit && !cut.OtherUnit->empty()) << c.name;
        ASSERT_EQ(cut.Cells.size(), whole.Cells.size()) << c.name;
        for (size_t i = 0; i < cut.Cells.size(); ++i) {
            EXPECT_EQ(cut.Cells[i].Grid, whole.Cells[i].Grid) << c.name << " " << i;
            EXPECT_EQ(cut.Cells[i].Row, whole.Cells[i].Row) << c.name << " " << i;
            EXPECT_EQ(cut.Cells[i].Col, whole.Cells[i].Col) << c.name << " " << i;
            EXPECT_EQ(cut.Cells[i].Text, "---") << c.name << " " << i;
        }
        EXPECT_EQ(cut.Parametr1, whole.Parametr1 ? std::optional<std::string>("---") : std::nullopt)
            << c.name;
        EXPECT_EQ(cut.Parametr2, whole.Parametr2 ? std::optional<std::string>("---") : std::nullopt)
            << c.name;
        ASSERT_EQ(cut.Indicators.size(), whole.Indicators.size()) << c.name;
        for (size_t i = 0; i < cut.Indicators.size(); ++i) {
            EXPECT_STREQ(cut.Indicators[i].first, whole.Indicators[i].first) << c.name;
            EXPECT_FALSE(cut.Indicators[i].second) << c.name << " " << cut.Indicators[i].first;
        }
        EXPECT_FALSE(cut.Configuration) << c.name;
        EXPECT_FALSE(cut.DoorOptionSet) << c.name;
    }
}

TEST(EPLuxAnswerCheck, SupplyVoltageAndDriveTime)
{
    const EPLuxDecoded supply = decode(A0, {0x61, 0x34, 0, 0, 0, 140}, P0);
    EXPECT_EQ(supply.Parametr1, "12,2");
    EXPECT_TRUE(supply.Cells.empty()) << "the inputs belong to page 1";
    EXPECT_EQ(decode(A0, {0x61, 0x34, 0, 0, 0, 0}, P0).Parametr1, "5,2");
    EXPECT_EQ(decode(A0, {0x61, 0x34, 0, 0, 0, 255}, P0).Parametr1, "17,95");
    EXPECT_FALSE(decode(A0, {0x61, 0x34, 0, 0, 0, 140}, P1).Parametr1);
    EXPECT_EQ(decode(A0, {0x61, 0x33, 0, 0, 42, 0}, P0).Parametr2, "42");
}

struct CodeCase
{
    const char* name;
    uint8_t source;
    Bytes payload;
    std::optional<Rows> controller;
    std::optional<Rows> doorModule;
};

std::ostream& operator<<(std::ostream& out, const CodeCase& c)
{
    return out << c.name;
}

class EPLuxCodes : public ::testing::TestWithParam<CodeCase>
{
};

TEST_P(EPLuxCodes, GridOfTheSendingUnit)
{
    const CodeCase& c = GetParam();
    const EPLuxDecoded d = decode(c.source, c.payload, P2);
    EXPECT_EQ(d.ControllerCodes, c.controller);
    EXPECT_EQ(d.DoorModuleCodes, c.doorModule);
    // Trouble codes are read on page 2 only.
    for (int page : {P0, P1}) {
        const EPLuxDecoded other = decode(c.source, c.payload, page);
        EXPECT_FALSE(other.ControllerCodes || other.DoorModuleCodes) << page;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EPLuxCodes,
    ::testing::Values(CodeCase{"ControllerKnownAndUnknown",
                               A0,
                               {0x53, 2, 0x91, 0x57, 0x91, 0x58},
                               Rows{{"B1157", "Ошибка связи по LIN"}, {"9158", kUnknownCode}},
                               std::nullopt},
                      CodeCase{"DoorModuleTable",
                               A1,
                               {0x53, 2, 0x92, 0x30, 0x91, 0x57},
                               std::nullopt,
                               Rows{{"B1230", "Ошибка EEPROM"}, {"9157", kUnknownCode}}},
                      // A no-errors answer leaves one row without text.
                      CodeCase{"NoErrors", A0, {0x53, 0}, Rows{{kNoErrors, ""}}, std::nullopt},
                      // A count past the records received shows only the records there are.
                      CodeCase{"CountClamped",
                               A0,
                               {0x53, 3, 0x94, 0x00},
                               Rows{{"B1400", "Внутренние ошибуи контроллера электропакета"}},
                               std::nullopt},
                      CodeCase{"StatusUnitNotShown", C0, {0x53, 1, 0x91, 0x00}, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EPLuxAnswerCheck, WriteAnswersCountOnEveryPage)
{
    for (int page : {P0, P1, P2}) {
        EXPECT_EQ(decode(C0, {0x7B, 0x31}, page).Link.WriteAckAdded, 1);
        EXPECT_TRUE(decode(C0, {0x7F, 0x3B, 0x22}, page).Link.WriteAckReset);
    }
    EXPECT_TRUE(decode(C0, {0x7F, 0x21, 0x12}, P1).Link.empty());
}

TEST(EPLuxAnswerCheck, FramesOfOtherAddressesAreNotDecoded)
{
    const Bytes frame{0x82, 0xF1, 0xA2, 0x7B, 0x31, 0xC1};
    AnswerPayload p;
    EXPECT_EQ(EngineAnswerFrame::take(frame, frame.size(), p, kSources), EngineAnswerFrame::Take::NotForUs);
    // Handed over anyway, it asks for nothing.
    const EPLuxDecoded d = EPLuxAnswerCheck::decode(AnswerPayload({0x7B, 0x31}), P1);
    EXPECT_FALSE(d.shows());
    EXPECT_TRUE(d.Link.empty());
}

TEST(EPLuxTroubleCodes, LinErrors)
{
    const std::vector<std::pair<uint8_t, UnitCodeRow>> cases{
        {0, {kNoErrors, ""}},      {1, {"0001", "Ошибка кадра LIN"}}, {6, {"0006", "Превышение таймаута"}},
        {7, {"007", kUnknownLin}}, {255, {"00255", kUnknownLin}},
    };
    for (const auto& [p, row] : cases)
        EXPECT_EQ(epluxLinError(p), row) << int(p);
}

TEST(EPLuxConfiguration, CaptureLeavesOutRowsWithoutAFlagText)
{
    std::array<std::string, 8> values{"одновр.", "нет", "да", "---", "да", "нет", "нет", "сирена"};
    const EPLuxConfigurationWrite w = EPLuxConfigurationWrite::capture(values);
    EXPECT_EQ(w.Rows, 0xF7);
    EXPECT_EQ(w.Flags, 0x95);
    const auto back = EPLuxConfigurationWrite::unpack(w.pack());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Rows, w.Rows);
    EXPECT_EQ(back->Flags, w.Flags);

    values.fill("---");
    const EPLuxConfigurationWrite none = EPLuxConfigurationWrite::capture(values);
    EXPECT_EQ(none.Rows, 0);
    EXPECT_NE(none.pack(), 0) << "a write of no row is still asked for";
    EXPECT_FALSE(EPLuxConfigurationWrite::unpack(0));
    // Texts of another row do not count: row 0 has no "да".
    values[0] = "да";
    EXPECT_EQ(EPLuxConfigurationWrite::capture(values).Rows, 0);
}

TEST(EPLuxConfiguration, TextsOfEachFlag)
{
    EXPECT_STREQ(EPLuxConfigurationWrite::text(0, false), "ступен.");
    EXPECT_STREQ(EPLuxConfigurationWrite::text(0, true), "одновр.");
    EXPECT_STREQ(EPLuxConfigurationWrite::text(3, true), kYes);
    EXPECT_STREQ(EPLuxConfigurationWrite::text(3, false), kNo);
    EXPECT_STREQ(EPLuxConfigurationWrite::text(7, false), "сигнал");
    EXPECT_STREQ(EPLuxConfigurationWrite::text(7, true), "сирена");
}

} // namespace
