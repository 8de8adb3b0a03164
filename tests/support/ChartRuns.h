#pragma once

#include "sim/Simulator.h"
#include "widgets/ChartModel.h"

#include <QElapsedTimer>
#include <QTest>

#include <vector>

// The points of a chart that start a new run of its trace (no line joins them to the point before).
inline std::vector<int> runStarts(const ChartModel& chart)
{
    std::vector<int> starts;
    for (int i = 0; i < chart.pointCount(); ++i)
        if (chart.point(i).Break)
            starts.push_back(i);
    return starts;
}

// The unit stays silent a while, the window's events going on, then answers again: the seconds it was silent.
inline double silentAWhile(Simulator& sim)
{
    QElapsedTimer silent;
    silent.start();
    QTest::qWait(1500);
    const double seconds = static_cast<double>(silent.elapsed()) / 1000;
    sim.control("clear");
    return seconds;
}
