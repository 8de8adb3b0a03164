#include "units/security/aps/ApsIdentification.h"

#include "units/security/aps/ApsTexts.h"

namespace ApsIdentification {

const char* keyType(uint32_t value)
{
    const char* type = nullptr;
    if (value == 0)
        type = apstexts::kKeyTraining;
    if (value & 0x02)
        type = apstexts::kKeyUndefined;
    if (value & 0x04)
        type = apstexts::kKeyWorking;
    return type;
}

} // namespace ApsIdentification
