/*
 * Judges from the answers of one diagnosis which unit is at the address. The single flag it keeps
 * links an identification to the later answer that settles it, so answers must be passed in the
 * order they arrive.
 */
#include "units/body/priora_electropackage/EPPrioraNaming.h"

#include "catalogue/CatalogueTree.h"
#include "frame/RecordNaming.h"
#include "link/TUnitCode.h"
#include "units/body/kalina_norma/EPNormaEntries.h"
#include "units/body/priora_electropackage/EPPrioraSlots.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint8_t kIdentification = 0x80;
constexpr uint8_t kModuleIdentification = 0xE0;
constexpr uint8_t kStatus = 0x01;
constexpr std::array<uint8_t, 3> kReads = {0x1A, 0x21, 0x13}; // identifications, records, trouble codes

std::size_t statusLength()
{
    // The length follows the slot table. The search result is used unchecked, so EPPrioraRecords
    // must keep its 01 record.
    return FieldTable::length(std::ranges::find(EPPrioraRecords, kStatus, &FieldRecord::Lid)->Rows);
}

std::optional<std::string> statusNaming(const AnswerPayload& p)
{
    // Built at the first call, when EPPrioraRecords, defined in another source file, is already
    // initialised.
    static const std::array<RecordLength, 1> kLengths = {{{ucEpPriora, statusLength()}}};
    return RecordNaming::of(p, ucEpPriora, kLengths);
}

bool refusedRead(const AnswerPayload& p)
{
    // In a refusal the second byte is the refused service, hence the comparison of lid() with
    // services.
    return p.sid() == 0x7F && std::ranges::find(kReads, p.lid()) != kReads.end();
}

} // namespace

std::optional<std::string> EPPrioraNaming::of(const AnswerPayload& p)
{
    std::optional<std::string> said;
    if (p.sid() == 0x5A && p.lid() == kIdentification)
        normaLayout_ = p.size() == EPNormaIdentificationAt + EPNormaIdentificationLength;
    else if (p.sid() == 0x5A && p.lid() == kModuleIdentification)
        said = std::string();
    else if (p.sid() == 0x61 && p.lid() == kStatus)
        said = statusNaming(p);
    else if (refusedRead(p) && normaLayout_)
        return std::string(CatalogueTree::unitName(ucEpKalinaNorma));
    // Only an answer of the window's own unit clears the flag here. The refusal above returns
    // before this, so later refused reads name the Norma again.
    if (said && said->empty())
        normaLayout_ = false;
    return said;
}
