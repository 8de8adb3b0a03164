#pragma once

#include "units/body/priora_electropackage/EPPrioraSlots.h"

#include <array>
#include <string>

// The overlays of the car picture, in this order: the four window lifters' up and down arrows (front left,
// front right, rear left, rear right), the mirror moves, the mirror heating on each side, the key and the
// locked doors.
enum class EPPrioraOverlay {
    PLup,
    PLdown,
    PPup,
    PPdown,
    ZLup,
    ZLdown,
    ZPup,
    ZPdown,
    up,
    down,
    left,
    right,
    LGlass,
    RGlass,
    key,
    block,
};
inline constexpr size_t EPPrioraOverlayCount = 16;

// Which overlays the status slots show. A window lifter moving up shows its up arrow only, moving down its
// down arrow only, stopped neither. The key shows while the driver's door lock reads closed.
struct EPPrioraPicture
{
    std::array<bool, EPPrioraOverlayCount> Shown{};

    bool shown(EPPrioraOverlay overlay) const { return Shown[static_cast<size_t>(overlay)]; }
    static EPPrioraPicture from(const std::array<std::string, EPPrioraSlotCount>& values);
};
