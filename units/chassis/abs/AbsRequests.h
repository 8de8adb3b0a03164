#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The requests the ABS polling thread builds from the window's choices: the 22-byte output control and
// the coding-data writes with their read-back.
namespace AbsRequests {

using Bytes = std::vector<uint8_t>;
using OutputRequest = std::array<uint8_t, 22>;

// Switches output item (of the unit's output list) on or off; empty for an item the unit does not have.
Bytes output(int unitCode, int item, bool on);

// The coding data chosen in the write group: the item of ComboBox1 (-1 none) and the speed limitation
// for diagnosis (SpeedLimitOn "Вкл.", SpeedLimitOff "Выкл.", or none).
struct Coding
{
    static constexpr int None = 0;
    static constexpr int SpeedLimitOn = 1;
    static constexpr int SpeedLimitOff = 2;
    int Choice = -1;
    int SpeedLimit = None;
};

// Whether every value the unit's write needs is chosen.
bool chosen(int unitCode, const Coding& coding);
// The writes of the unit's coding data, in order; none for a unit without a write.
std::vector<Bytes> writes(int unitCode, const Coding& coding);
// The reads that show the unit's coding data.
std::vector<Bytes> readBack(int unitCode);

} // namespace AbsRequests
