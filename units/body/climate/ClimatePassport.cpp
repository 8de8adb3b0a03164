#include "units/body/climate/ClimatePassport.h"

#include "answer/PayloadFields.h"
#include "catalogue/CatalogueTree.h"
#include "frame/RecordNaming.h"
#include "link/TUnitCode.h"
#include "platform/NumberText.h"
#include "units/body/climate/ClimateTexts.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

struct PassportName
{
    uint8_t Code;
    const char* Text;
};

// Developers and makers of the units.
constexpr PassportName kMakers[] = {
    {0x02, "Уфа"},
    {0x21, "Чебоксары"},
    {0x40, "Калуга"},
};
// Unit types; 00 means the part number is written out in the record.
// clang-format off
constexpr PassportName kTypes[] = {
    {0x11, "21102-8121020"},
    {0x15, "21102-8121020"},
    {0x1F, "21103-8121020"},
    {0x65, "2110-8121020"},
    {0xB5, "11186-8121020"},
    {0x4E, "2170-8128020"},
    {0x6C, "2110-8128020"},
    {0x76, "2111-8128020"},
    {0x78, "21703-8128020"},
    {0xEE, "2123-8128020"},
};
// clang-format on

const char* find(std::span<const PassportName> names, uint8_t code)
{
    const auto it = std::ranges::find(names, code, &PassportName::Code);
    return it == names.end() ? nullptr : it->Text;
}

const char* maker(uint8_t code)
{
    const char* text = find(kMakers, code);
    return text ? text : climatetexts::kUnknownMaker;
}

constexpr uint8_t kWrittenOut = 0x00; // the type byte of a part number written out in the record
constexpr size_t kPartNumberAt = 10;
constexpr size_t kPartNumberLength = 17;
constexpr std::string_view kPanasonicPart = "21720";

// The unit's part number: its type's, or the one written out; none for a type the program does not know.
std::optional<std::string> partNumber(const AnswerPayload& p)
{
    if (p.byte(4) == kWrittenOut)
        return PayloadFields::text(p, kPartNumberAt, kPartNumberLength);
    if (const char* type = find(kTypes, p.byte(4)))
        return type;
    return std::nullopt;
}

bool panasonic(const AnswerPayload& p)
{
    return p.byte(4) == kWrittenOut &&
           PayloadFields::text(p, kPartNumberAt, kPanasonicPart.size()) == kPanasonicPart;
}

} // namespace

std::optional<std::string> climatePassportNaming(int unitCode, const AnswerPayload& payload)
{
    const bool panasonicWindow = unitCode == ucClimatePanasonicPriora;
    if (panasonic(payload) == panasonicWindow)
        return panasonicWindow ? std::optional<std::string>(std::string()) : std::nullopt;
    if (!panasonicWindow)
        return std::string(CatalogueTree::unitName(ucClimatePanasonicPriora));
    return partNumber(payload).value_or(RecordNaming::identificationBytes(payload));
}

std::vector<ClimateCell> climatePassport(const AnswerPayload& p)
{
    std::vector<ClimateCell> rows;
    rows.push_back({0, maker(p.byte(2))});
    rows.push_back({1, maker(p.byte(3))});
    if (std::optional<std::string> part = partNumber(p))
        rows.push_back({2, std::move(*part)});
    rows.push_back({3, PayloadFields::hex(p, 5, 1) + "." + PayloadFields::hex(p, 6, 1)});
    rows.push_back({4, NumberText::integer(p.byte(7))});
    rows.push_back({5, PayloadFields::hex(p, 8, 2)});
    rows.push_back({6, PayloadFields::text(p, 10, 10)});
    return rows;
}
