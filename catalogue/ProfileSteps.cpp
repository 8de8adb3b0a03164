/*
 * Provides the steps that profiles are built from, and apply, which runs them in order for a whole
 * Layout. Each step overwrites its own part of the shared state, and some lean on earlier ones:
 * old names are cleared before new ones are written, and the list text is built only once the
 * names are in place. Names, short lines and grid captions are kept as views, so the profile
 * tables behind them must outlive the state.
 */
#include "catalogue/ProfileSteps.h"

#include "catalogue/EngineSetupTexts.h"
#include "catalogue/EngineUnitNames.h"

namespace profilesteps {

using namespace engineprofile;

void setWindowNames(int code, const std::string& programDir, EngineProfileState& state)
{
    const EngineUnitNames* names = engineUnitNames(code);
    // An unknown code leaves the caption and settings file of the previous unit in place.
    if (!names)
        return;
    setWindowNames(names->Caption, names->IniFile, programDir, state);
}

void setWindowNames(std::string_view caption, std::string_view iniFile, const std::string& programDir,
                    EngineProfileState& state)
{
    state.Caption = std::string(caption);
    state.IniFileName = programDir + std::string(iniFile);
}

// ComboList9 and ComboList10 are not among these; finishLabels empties them.
void clearLabels(EngineProfileState& s)
{
    for (std::string* label :
         {&s.visio_label, &s.on_min_label, &s.on_max_label, &s.hh_min_label, &s.hh_max_label, &s.tr_min_label,
          &s.tr_max_label, &s.ComboList_label, &s.ComboListG_label, &s.GHeight_label})
        label->clear();
}

// Needed because writeParams touches just the slots it is given. Going from 69 parameters to 60
// without this, slots 60 to 68 would keep their names and paramCount would still return 69. Scales
// stay as they were, since a slot without a name does not count.
void clearParamNames(EngineProfileState& state)
{
    state.ParamName.fill({});
    state.ParamLine.fill({});
}

void writeParams(std::span<const ProfileParam> params, EngineProfileState& state)
{
    for (const ProfileParam& p : params) {
        // A slot outside 0 to 299 is skipped. If a slot comes twice, the later entry replaces the
        // earlier one.
        if (p.Slot < 0 || p.Slot >= kSlots)
            continue;
        const auto k = static_cast<size_t>(p.Slot);
        state.ParamName[k] = p.Name;
        state.ParamLine[k] = p.Line;
        state.ParamScale[k] = p.Scale;
    }
}

// Must run after the names are written, as paramCount stops at the first gap: with slots 0, 1 and
// 3 named, the text holds two lines. A named slot with an empty short line still gets its own
// line, which keeps list positions equal to slot numbers.
void writeParamLists(EngineProfileState& state, int axisY, int axisX)
{
    std::string text;
    const int n = state.paramCount();
    for (int k = 0; k < n; ++k) {
        if (k > 0)
            text += '\n';
        text += state.ParamLine[static_cast<size_t>(k)];
    }
    state.ParamListText = std::move(text);
    state.ComboBox2Index = axisY;
    state.ComboBox3Index = axisX;
}

// Captions and values are resized together so that both columns have the same rows, and the old
// values are wiped.
void writeGridRows(std::span<const std::string_view> rows, std::vector<std::string_view>& captions,
                   GridColumn& values)
{
    captions.assign(rows.begin(), rows.end());
    values.setRowCount(static_cast<int>(rows.size()));
    values.fill(enginemodel::kNoValue);
}

void showKnockGrid(std::span<const std::string_view> rows, EngineProfileState& state, EngineData& data)
{
    writeGridRows(rows, state.StringGrid7Rows, data.StringGrid7);
    state.StaticText15Caption = std::string(setuptexts::kKnockHeading);
    state.KnockPartVisible = true;
}

namespace {

void writeBlock(const SetList* set, EngineProfileState::SetRow& row)
{
    // Clears entries 0 to 99 only; 100 to 199 keep their contents. Without this, a shorter set
    // would leave the tail of a longer one behind it.
    for (int i = 0; i < kBlockEntries; ++i)
        row[static_cast<size_t>(i)] = 0;
    if (!set)
        return;
    // The count goes first and the slots after it: a set of slots 3 and 8 is stored as 2, 3, 8, 0
    // and so on. With at most 24 slots, a set fills no more than 25 entries.
    row[0] = set->Count;
    for (int i = 0; i < set->Count; ++i)
        row[static_cast<size_t>(i + 1)] = set->Slots[i];
}

} // namespace

void writeSets(std::span<const SetList> sets, EngineProfileState& state)
{
    for (int s = 0; s < kSetRows; ++s) {
        // Rows 9 and 10 lie beyond the built-in sets and get a null set, as does any row the
        // profile has no set for; writeBlock then leaves zeros.
        const SetList* set = s < kBuiltInSets && static_cast<size_t>(s) < sets.size()
                                 ? &sets[static_cast<size_t>(s)]
                                 : nullptr;
        writeBlock(set, state.ListSets[static_cast<size_t>(s)]);
        writeBlock(set, state.GraphSets[static_cast<size_t>(s)]);
    }
}

void writeActuators(std::span<const ProfileActuator> actuators, int dropDown, EngineProfileState& state)
{
    std::string text;
    for (size_t i = 0; i < actuators.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += actuators[i].Name;
    }
    state.ActuatorListText = std::move(text);
    state.ComboBox1Index = 0;
    state.ComboBox1DropDown = dropDown;
    state.ComboBox6DropDown = dropDown;
    // The identifier at index i belongs to list item i. The first 30 entries are rewritten, with 0
    // where there is no item, and entries 30 to 35 are left alone. An item past the 30th would
    // appear in the list without its identifier being stored.
    for (size_t i = 0; i < static_cast<size_t>(kActuatorTable); ++i)
        state.ActuatorIds[i] = i < actuators.size() ? actuators[i].Id : 0;
    state.ActuatorButtonsVisible = true;
    state.ComboBox6Index = 0;
    state.ValueButtonsVisible = false;
}

void writeToleranceLabels(std::span<const ProfileTolerance> rows, int entries, EngineProfileState& state)
{
    // The order must match that of texts further down, since both are walked with the same index.
    std::string* labels[] = {&state.visio_label,  &state.on_min_label, &state.on_max_label,
                             &state.hh_min_label, &state.hh_max_label, &state.tr_min_label,
                             &state.tr_max_label};
    for (std::string* label : labels)
        label->clear();
    // Every slot gets a field, so a position in the text is a slot number. A slot without a row
    // gets "0" as flag and "<" as limits: three entries with only slot 1 flagged "1" give
    // "0:1:0:". If two rows name one slot, the later one is used.
    for (int k = 0; k < entries; ++k) {
        const ProfileTolerance* row = nullptr;
        for (const ProfileTolerance& r : rows)
            if (r.Slot == k)
                row = &r;
        const std::string_view texts[] = {
            row ? row->Flag : "0",  row ? row->OnMin : "<", row ? row->OnMax : "<", row ? row->HhMin : "<",
            row ? row->HhMax : "<", row ? row->TrMin : "<", row ? row->TrMax : "<"};
        for (size_t i = 0; i < std::size(labels); ++i) {
            labels[i]->append(texts[i]);
            labels[i]->push_back(':');
        }
    }
}

// Chooses the first list set and the first graph set, so a selection made for the previous unit
// does not carry over.
void finishLabels(EngineProfileState& state)
{
    state.ComboList9.clear();
    state.ComboList10.clear();
    state.ComboBox4Index = 0;
    state.ComboBox5Index = 0;
    state.StringGrid1Visible = false;
}

void apply(const Layout& layout, int code, const std::string& programDir, EngineProfileState& state,
           EngineData& data)
{
    state.IdentWriteVisible = layout.IdentWrite;
    state.TabSheet5Visible = layout.Page5;
    state.TabSheet6Visible = layout.Page6;
    setWindowNames(code, programDir, state);

    // An empty first part means the layout brings no parameters, and the names, scales, list text
    // and axes stay as they are. Otherwise the parts are written in turn, so a later part can
    // replace slots of an earlier one.
    if (!layout.Params[0].empty()) {
        clearParamNames(state);
        for (std::span<const ProfileParam> part : layout.Params)
            writeParams(part, state);
        writeParamLists(state, layout.AxisY, layout.AxisX);
    }

    // Grids without rows in the layout are skipped, not emptied, and keep their earlier captions.
    if (!layout.AdcRows.empty())
        writeGridRows(layout.AdcRows, state.StringGrid2Rows, data.StringGrid2);
    if (!layout.MisfireRows.empty())
        writeGridRows(layout.MisfireRows, state.StringGrid6Rows, data.StringGrid6);
    if (!layout.KnockRows.empty())
        showKnockGrid(layout.KnockRows, state, data);

    writeSets(layout.Sets, state);
    writeActuators(layout.Actuators, layout.ActuatorDropDown, state);
    writeToleranceLabels(layout.Tolerances, layout.ToleranceEntries, state);
    // Has to come after writeToleranceLabels, which empties the label first. With 60 entries, the
    // flag text then has 61 fields while the six limit texts have 60.
    if (layout.FlagLabelOneLonger)
        state.visio_label += "0:";
    finishLabels(state);
}

} // namespace profilesteps
