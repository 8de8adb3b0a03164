/*
 * Turns an engine code into a filled window state and freshly laid out grids. prepare checks that
 * a family claims the code, writes the headings and per-code controls, lets the family's profile
 * write its part, then lays out the passport and service grids. The state outlives each call, so a
 * field that no step writes keeps the previous unit's value. Steps that run after the profile win
 * over what it put in the same field.
 */
#include "catalogue/EngineSetup.h"

#include "catalogue/EngineProfileJanuary.h"
#include "catalogue/EngineProfileM797.h"
#include "catalogue/EngineProfileME1797.h"
#include "catalogue/EngineProfileME1797Gaz.h"
#include "catalogue/EngineProfileMP70.h"
#include "catalogue/EngineProfileMikas10.h"
#include "catalogue/EngineProfileMikas11.h"
#include "catalogue/EngineSetupTexts.h"
#include "catalogue/ProfileSteps.h"
#include "link/TUnitCode.h"

#include <vector>

namespace {

using namespace setuptexts;

constexpr UnitCodeSet kJanuaryCodes{1, 2, 7, 8, 9, 11, 12};
constexpr UnitCodeSet kLaunchGroup{4, 5, 6};
constexpr UnitCodeSet kConfigurationE2{2, 8, 9, 12};
constexpr UnitCodeSet kServicePage{5, 6, 9, 10, 13, 14, 27, 28, 30, 31, 32, 42};
// A subset of kServicePage: the remaining service codes 27, 28, 30, 31, 32 and 42 get the knock
// text in row 8 instead.
constexpr UnitCodeSet kServiceRowIgnition{5, 6, 9, 10, 13, 14};

void showControlsByCode(int code, EngineProfileState& s)
{
    s.Edit1MaxLength = kJanuaryCodes.contains(code) ? 19 : 17;
    s.Button15Visible = code == ucBoschME1797 || code == ucItelmaM75;
    s.Button4Caption =
        std::string(code == ucMikas103 || code == ucMikas103Zaz ? kResetAdaptation : kResetWithInit);
    s.LaunchGroupVisible = kLaunchGroup.contains(code);
}

int rowHeight(int design, float scaleX)
{
    // Divides in double and cuts off the fraction. On a screen 1280 wide scaleX is 0.8, so 19
    // gives 23.75 and returns 23. A zero scale would break the division, which is why prepare
    // refuses it first.
    return static_cast<int>(design / static_cast<double>(scaleX));
}

void writePassports(int code, float scaleX, EngineProfileState& s, EngineData& d)
{
    using profilesteps::writeGridRows;
    // Sized and emptied for every code, even the MP7.0 ones that hide this grid, so no values of
    // the previous unit stay in it.
    d.StringGrid5.setRowCount(static_cast<int>(std::size(kVehiclePassportRows)));
    d.StringGrid5.fill(enginemodel::kNoValue);

    const bool mp70 = code == ucBoschMP70E2 || code == ucBoschMP70E3;
    const bool variantB = code == ucItelmaM74Can || code == ucItelmaM75;
    // Both tables must have the same number of rows: the two spans carry their length in the type,
    // and the conditional does not compile if the lengths differ.
    writeGridRows(variantB ? std::span(kPassportRowsB) : std::span(kPassportRowsA), s.StringGrid4Rows,
                  d.StringGrid4);
    if (mp70) {
        s.VehiclePassportVisible = false;
        s.ConfigBlockVisible = false;
        return;
    }
    s.VehiclePassportVisible = true;
    writeGridRows(kVehiclePassportRows, s.StringGrid5Rows, d.StringGrid5);

    std::vector<std::string_view> rows;
    int design = 24;
    if (variantB) {
        s.StaticText12Caption = std::string(kImmobilizerHeading);
        rows.assign(std::begin(kImmobilizerRows), std::end(kImmobilizerRows));
        // Goes in at index 1, between the checksum and the password, so the M75 shows nine rows
        // and the M74 on CAN eight.
        if (code == ucItelmaM75)
            rows.insert(rows.begin() + 1, kAbsEspRow);
    } else if (kJanuaryCodes.contains(code)) {
        s.StaticText12Caption = std::string(kConfigurationHeading);
        rows.assign(std::begin(kConfigurationRows), std::end(kConfigurationRows));
        if (kConfigurationE2.contains(code)) {
            // The E2 units have 12 + 3 + 1 blank = 16 rows at 19 each, 304 in all, against 13 rows
            // at 24, or 312, for R83. The smaller height keeps the block about the same size.
            rows.insert(rows.end(), std::begin(kConfigurationRowsE2), std::end(kConfigurationRowsE2));
            design = 19;
        }
        rows.push_back({}); // the last row has no caption
    } else {
        // Only the flag changes here; the captions, heading and row height of an earlier unit may
        // still be in the state.
        s.ConfigBlockVisible = false;
        return;
    }
    s.ConfigBlockVisible = true;
    writeGridRows(rows, s.StringGrid9Rows, d.StringGrid9);
    s.StringGrid9RowHeight = rowHeight(design, scaleX);
}

void writeServiceRecords(int code, EngineProfileState& s, EngineData& d)
{
    s.TabSheet6Visible = kServicePage.contains(code);
    if (!s.TabSheet6Visible)
        return;
    std::vector<std::string_view> rows(std::begin(kServiceRecordRows), std::end(kServiceRecordRows));
    // Index 8 falls after the coolant temperature row and before the start attempts. The 20 fixed
    // rows become 21, and those from the old index 8 on move down by one.
    rows.insert(rows.begin() + 8,
                kServiceRowIgnition.contains(code) ? kServiceRow8Ignition : kServiceRow8Knock);
    profilesteps::writeGridRows(rows, s.StringGrid10Rows, d.StringGrid10);
}

// Each engine family's profile, in the order they are tried.
struct Family
{
    bool (*covers)(int code);
    void (*apply)(int code, const std::string& programDir, EngineProfileState& state, EngineData& data);
};

// clang-format off
constexpr Family kFamilies[] = {
    {januaryprofile::covers, januaryprofile::apply},
    {mp70profile::covers, mp70profile::apply},
    {m797profile::covers, m797profile::apply},
    {me1797profile::covers, me1797profile::apply},
    {me1797gazprofile::covers, me1797gazprofile::apply},
    {mikas10profile::covers, mikas10profile::apply},
    {mikas11profile::covers, mikas11profile::apply},
};
// clang-format on

const Family* familyOf(int code)
{
    // The first family that claims the code wins, so the table order decides if two ever claim the
    // same one.
    for (const Family& family : kFamilies)
        if (family.covers(code))
            return &family;
    return nullptr;
}

bool applyProfile(int code, const std::string& programDir, EngineProfileState& s, EngineData& d)
{
    const Family* family = familyOf(code);
    if (!family)
        return false;
    family->apply(code, programDir, s, d);
    return true;
}

} // namespace

namespace EngineSetup {

bool canPrepare(int code)
{
    return familyOf(code) != nullptr;
}

bool prepare(int code, const std::string& programDir, float scaleX, EngineProfileState& s, EngineData& d)
{
    // Tested before the first write, so a refused call leaves state and data untouched. Written as
    // a negated comparison, the scale test also turns away NaN, which a plain "scaleX <= 0" would
    // let through.
    if (!canPrepare(code) || !(scaleX > 0.0f))
        return false;
    s.PropStorageActive = true;
    profilesteps::clearLabels(s);
    s.TabSheet5Caption = std::string(kExtraPageCaption);
    s.StaticText14Caption = std::string(kMisfireHeading);
    s.StaticText15Caption = std::string(kKnockHeading);
    for (auto& group : s.GraphMode)
        group.fill(0);
    showControlsByCode(code, s);
    // The previous unit's ADC, misfire and knock texts must not show beside the new unit's rows.
    d.resetGridStores();
    // The result can be dropped: canPrepare has already found a family through the same lookup.
    applyProfile(code, programDir, s, d);
    writePassports(code, scaleX, s, d);
    writeServiceRecords(code, s, d);
    return true;
}

} // namespace EngineSetup
