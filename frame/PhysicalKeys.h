#pragma once

#include <Qt>

// Letter keys matched by their place on the keyboard: the Latin letter, or the Cyrillic letter the Russian
// layout puts on the same key, so that a window's letter keys work whichever layout is active.
namespace physicalkeys {

inline constexpr int kCyrillicVe = 0x0412;   // on D
inline constexpr int kCyrillicYeru = 0x042B; // on S

inline bool isD(int key)
{
    return key == Qt::Key_D || key == kCyrillicVe;
}

inline bool isS(int key)
{
    return key == Qt::Key_S || key == kCyrillicYeru;
}

} // namespace physicalkeys
