#include "frame/RecordNaming.h"

#include "catalogue/CatalogueTree.h"
#include "platform/NumberText.h"

#include <algorithm>

namespace RecordNaming {

std::string spacedBytes(const AnswerPayload& payload)
{
    std::string out;
    for (const uint8_t b : payload.bytes())
        out += (out.empty() ? "" : " ") + NumberText::hex(b, 2);
    return out;
}

std::string of(const AnswerPayload& payload, int unitCode, std::span<const RecordLength> units)
{
    const auto own = std::ranges::find(units, unitCode, &RecordLength::Code);
    if (own != units.end() && payload.size() == own->Length)
        return {};
    const auto other = std::ranges::find(units, payload.size(), &RecordLength::Length);
    if (other != units.end())
        return std::string(CatalogueTree::unitName(other->Code));
    if (own != units.end() && payload.size() < own->Length)
        return spacedBytes(payload);
    return {};
}

} // namespace RecordNaming
