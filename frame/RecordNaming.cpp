/*
 * Compares a record's length with a table to tell which unit sent it, and writes identification
 * bytes as spaced hex.
 */
#include "frame/RecordNaming.h"

#include "catalogue/CatalogueTree.h"
#include "platform/NumberText.h"

#include <algorithm>

namespace RecordNaming {

namespace {

constexpr std::size_t kIdentificationStart = 2; // after the service and local identifiers

} // namespace

std::string identificationBytes(const AnswerPayload& payload)
{
    std::string out;
    const auto bytes = payload.bytes();
    for (std::size_t i = kIdentificationStart; i < bytes.size(); ++i)
        out += (out.empty() ? "" : " ") + NumberText::hex(bytes[i], 2);
    return out;
}

std::optional<std::string> of(const AnswerPayload& payload, int unitCode, std::span<const RecordLength> units)
{
    // The window's own length is tried first, so it wins where two units share one. With 10 for
    // the own unit and 8 for the only other, a size of 8 gives the other's name, 5 gives none and
    // 12 an empty string.
    const auto own = std::ranges::find(units, unitCode, &RecordLength::Code);
    if (own != units.end() && payload.size() == own->Length)
        return std::string();
    const auto other = std::ranges::find(units, payload.size(), &RecordLength::Length);
    if (other != units.end())
        return std::string(CatalogueTree::unitName(other->Code));
    if (own != units.end() && payload.size() < own->Length)
        return std::nullopt;
    return std::string();
}

} // namespace RecordNaming
