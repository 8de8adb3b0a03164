#pragma once

#include "tests/support/Sanitizer.h"

// How long a test waits for something it needs. A test waits for the event itself; these bounds only end a
// wait that would otherwise never end, so they are long, and longer again in a sanitizer build, which runs
// the program several times slower (tests/CMakeLists.txt gives its tests four times the time limit too).
namespace testtime {

inline constexpr int kSlowdown = QM_THREAD_SANITIZER || QM_ADDRESS_SANITIZER ? 4 : 1;

// A bound sized for this build: ms as a plain build needs it.
constexpr int scaled(int ms)
{
    return ms * kSlowdown;
}

// The suite's long limit: the bound of a wait for something that comes unless the program is broken.
inline constexpr int kLongMs = scaled(15000);

} // namespace testtime
