#pragma once

#include "catalogue/EngineProfile.h"
#include "catalogue/EngineProfileState.h"
#include "decode/EngineModel.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The steps every engine profile takes, each with the family's own values.
namespace profilesteps {

// Window caption and the settings file of the code (program folder + "INI/...").
void setWindowNames(int code, const std::string& programDir, EngineProfileState& state);
void setWindowNames(std::string_view caption, std::string_view iniFile, const std::string& programDir,
                    EngineProfileState& state);
// The hidden labels emptied: tolerance flags and limits, built-in sets, chart modes.
void clearLabels(EngineProfileState& state);
// No slot has a name any more; scales stay as they are.
void clearParamNames(EngineProfileState& state);
// Names, lines and scale records of the rows' slots.
void writeParams(std::span<const ProfileParam> params, EngineProfileState& state);
// The check lists and plot axes from the named slots' lines, with the axes' default items.
void writeParamLists(EngineProfileState& state, int axisY, int axisX);
// Column 0 captions of a grid and "---" in every value cell.
void writeGridRows(std::span<const std::string_view> rows, std::vector<std::string_view>& captions,
                   GridColumn& values);
// The knock grid's rows like writeGridRows, shown with its heading and frame.
void showKnockGrid(std::span<const std::string_view> rows, EngineProfileState& state, EngineData& data);
// The nine built-in blocks into list and graph sets 0..8; sets 9 and 10 emptied (entries 0..99).
void writeSets(std::span<const SetList> sets, EngineProfileState& state);
// Actuator list items, identifiers (table of 30, past the list 0), choices and drop-down lengths, buttons.
void writeActuators(std::span<const ProfileActuator> actuators, int dropDown, EngineProfileState& state);
// Flag and limit label texts, one entry per slot for `entries` slots: "0" and "<" where no row names it.
void writeToleranceLabels(std::span<const ProfileTolerance> rows, int entries, EngineProfileState& state);
// User sets emptied, first list and graph set chosen, the list grid hidden until it is filled.
void finishLabels(EngineProfileState& state);

// What a family's profile lays out, as its tables; what a family leaves empty here it lays out itself.
struct Layout
{
    bool IdentWrite = false; // the identification can be written
    bool Page5 = false;
    bool Page6 = false;
    // The parameter parts in order, later ones over earlier ones; none: the family names the slots itself.
    std::array<std::span<const ProfileParam>, 2> Params{};
    int AxisY = 0;
    int AxisX = 0;
    std::span<const std::string_view> AdcRows{};
    std::span<const std::string_view> MisfireRows{};
    std::span<const std::string_view> KnockRows{}; // none: the knock grid is left as it is
    std::span<const SetList> Sets{};
    std::span<const ProfileActuator> Actuators{};
    int ActuatorDropDown = 0;
    std::span<const ProfileTolerance> Tolerances{};
    int ToleranceEntries = 0;
    bool FlagLabelOneLonger = false; // one more flag entry than limit entries
};

// Every step above, in order, from the layout.
void apply(const Layout& layout, int code, const std::string& programDir, EngineProfileState& state,
           EngineData& data);

} // namespace profilesteps
