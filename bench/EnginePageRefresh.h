#pragma once

// The engine window as a page-refresh benchmark opens it, and the timed loop every such benchmark runs:
// fresh values, then the window's own refresh path (TECU::ShowParameters) with its status text, and the
// paint of what changed, through the event loop.
#include "RefreshTimes.h"

#include "engine/TECU.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"

#include <QTabWidget>

#include <benchmark/benchmark.h>

namespace enginepagebench {

// Names the first `count` parameters and gives each the scale; no polling starts by itself.
inline void nameParams(TECU& ecu, int count, const TParamScale& scale)
{
    Live().AutoStart = false;
    Hub().ToleranceIndication = 1;
    for (int k = 0; k < count; ++k) {
        ecu.ParamName[static_cast<size_t>(k)] = QStringLiteral("Параметр %1").arg(k);
        ecu.ParamScale[static_cast<size_t>(k)] = scale;
    }
}

// The window at the size it opens with, on screen.
inline void open(TECU& ecu)
{
    ecu.resize(1110, 680);
    ecu.show();
}

// Each iteration: `next` gives fresh values untimed, the pause is slept, then one refresh with its queued
// events and paint is timed.
template <class Next>
void timeRefreshes(benchmark::State& state, TECU& ecu, std::chrono::milliseconds pause, Next&& next)
{
    timePageRefreshes(state, ecu, pause, next, [&] { ecu.ShowParameters(); });
}

// A January 5.1 polling cycle at line rate: a request every 124 ms.
inline constexpr int LinePaceMs = 124;

} // namespace enginepagebench
