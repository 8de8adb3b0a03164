#include "units/body/kalina_lux/EPLuxConfiguration.h"

// Row by row: the text of flag 0, of flag 1, and whether the pick list offers flag 1 first.
const std::array<EPLuxConfigurationRow, 8> EPLuxConfigurationRows = {{
    {"ступен.", "одновр.", false},
    {"нет", "да", true},
    {"нет", "да", true},
    {"нет", "да", true},
    {"нет", "да", true},
    {"нет", "да", true},
    {"нет", "да", true},
    {"сигнал", "сирена", false},
}};
