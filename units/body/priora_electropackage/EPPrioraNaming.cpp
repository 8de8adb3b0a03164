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
constexpr uint8_t kStatus = 0x01;

std::size_t statusLength()
{
    return FieldTable::length(std::ranges::find(EPPrioraRecords, kStatus, &FieldRecord::Lid)->Rows);
}

} // namespace

namespace EPPrioraNaming {

std::optional<std::string> of(const AnswerPayload& p)
{
    if (p.sid() == 0x5A && p.lid() == kIdentification) {
        if (p.size() == EPNormaIdentificationAt + EPNormaIdentificationLength)
            return std::string(CatalogueTree::unitName(ucEpKalinaNorma));
        return std::nullopt;
    }
    if (p.sid() == 0x61 && p.lid() == kStatus) {
        static const std::array<RecordLength, 1> kLengths = {{{ucEpPriora, statusLength()}}};
        return RecordNaming::of(p, ucEpPriora, kLengths);
    }
    return std::nullopt;
}

} // namespace EPPrioraNaming
