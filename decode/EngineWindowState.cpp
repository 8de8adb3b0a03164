/*
 * Rebuilds the window's sets, chart modes, tolerances and flags from label texts, then cleans the
 * numbers used as indices. rebuildFromLabels hands the texts to the HiddenLabels parsers and ends
 * with sanitizeStoredValues. ParamName must be filled before that, because the cleaning drops
 * parameters at or beyond paramCount. limits() then copies the tolerances and flags into a
 * snapshot for publishing.
 */
#include "decode/EngineWindowState.h"

#include <algorithm>
#include <limits>

using namespace enginewindow;

EngineWindowState::EngineWindowState()
{
    for (auto& condition : Tolerance)
        for (auto& bound : condition)
            bound.fill(std::numeric_limits<float>::quiet_NaN());
}

int EngineWindowState::paramCount() const
{
    // A gap ends the list: with names in slots 0, 1 and 3 the count is 2, and slot 3 is not
    // counted.
    for (int k = 0; k < kShownParams; ++k)
        if (ParamName[static_cast<size_t>(k)].isEmpty())
            return k;
    return kShownParams;
}

QString& EngineWindowState::limitLabel(int condition, int bound)
{
    QString* labels[3][2] = {
        {&on_min_label, &on_max_label}, {&hh_min_label, &hh_max_label}, {&tr_min_label, &tr_max_label}};
    // Indices outside the table are clamped, so condition 5 with bound 0 yields tr_min_label.
    return *labels[std::clamp(condition, 0, 2)][std::clamp(bound, 0, 1)];
}

void EngineWindowState::rebuildFromLabels()
{
    HiddenLabels::parsePlainRow(ComboList9, GraphSets[kUserGraphSet]);
    HiddenLabels::parsePlainRow(ComboList10, ListSets[kUserListSet]);
    // The rows lie contiguously, so one span covers the nine built-in sets and stops before the
    // user row filled above.
    HiddenLabels::parseGroupedRows(ComboList_label,
                                   {ListSets[0].data(), kBuiltInSets * HiddenLabels::kSetEntries},
                                   HiddenLabels::kSetEntries);
    HiddenLabels::parseGroupedRows(GHeight_label, {GraphMode[0].data(), kModeGroups * kPanels}, kPanels);
    HiddenLabels::parseGroupedRows(ComboListG_label,
                                   {GraphSets[0].data(), kBuiltInSets * HiddenLabels::kSetEntries},
                                   HiddenLabels::kSetEntries);
    for (int condition = 0; condition < enginemodel::kConditions; ++condition)
        for (int bound = 0; bound < 2; ++bound)
            HiddenLabels::parseLimits(limitLabel(condition, bound),
                                      Tolerance[static_cast<size_t>(condition)][static_cast<size_t>(bound)]);
    HiddenLabels::parseFlags(visio_label, ToleranceFlag);
    sanitizeStoredValues();
}

ToleranceLimits EngineWindowState::limits() const
{
    ToleranceLimits limits;
    limits.Tolerance = Tolerance;
    limits.ToleranceFlag = ToleranceFlag;
    return limits;
}

void EngineWindowState::sanitizeSet(HiddenLabels::SetRow& row, int paramCount, int maxEntries)
{
    // Entry 0 holds the count. With 50 parameters, {4, 7, 7, 120, 3} becomes {2, 7, 3, 120, 3}:
    // the repeated 7 and the unknown 120 are skipped, and what lies past the new count is left
    // over.
    const int claimed = std::clamp<int>(row[0], 0, HiddenLabels::kSetEntries - 1);
    std::array<bool, enginemodel::kParamSlots> seen{};
    int kept = 0;
    for (int i = 1; i <= claimed && kept < maxEntries; ++i) {
        const int k = row[static_cast<size_t>(i)];
        if (k < 0 || k >= paramCount || seen[static_cast<size_t>(k)])
            continue;
        seen[static_cast<size_t>(k)] = true;
        // kept never overtakes i, so compacting in place cannot overwrite an entry still to be
        // read.
        row[static_cast<size_t>(++kept)] = k;
    }
    row[0] = kept;
}

void EngineWindowState::sanitizeStoredValues()
{
    // Without parameter names n is 0, and the sets cleaned below end up with a count of 0.
    const int n = paramCount();
    sanitizeSet(ListSets[kUserListSet], n, kMaxUserList);
    sanitizeSet(GraphSets[kUserGraphSet], n, kMaxUserGraphs);
    for (int s = 0; s < kBuiltInSets; ++s) {
        sanitizeSet(ListSets[static_cast<size_t>(s)], n, kMaxUserList);
        sanitizeSet(GraphSets[static_cast<size_t>(s)], n, kMaxUserGraphs);
    }
    for (auto& group : GraphMode)
        for (auto& mode : group)
            if (mode < 0 || mode > 2)
                mode = 0;
}
