#pragma once

#include "widgets/ChartModel.h"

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
