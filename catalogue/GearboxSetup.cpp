#include "catalogue/GearboxSetup.h"

#include "catalogue/GearboxProfile.h"
#include "catalogue/ProfileSteps.h"

namespace {

// What the gearbox does not offer: the identification write, the configuration block, the launch
// characteristic, the vehicle passport, every reset but the plain one, the two extra pages and the
// actuator tests.
void hideUnofferedControls(EngineProfileState& s)
{
    s.IdentWriteVisible = false;
    s.ConfigBlockVisible = false;
    s.LaunchGroupVisible = false;
    s.VehiclePassportVisible = false;
    s.ResetButtonsVisible = false;
    s.Button15Visible = false;
    s.TabSheet5Visible = false;
    s.TabSheet6Visible = false;
    s.ActuatorGroupsEnabled = false;
}

} // namespace

namespace GearboxSetup {

void prepare(const std::string& programDir, EngineProfileState& s, EngineData& d)
{
    using namespace profilesteps;
    using namespace gearboxprofile;
    s.PropStorageActive = true;
    clearLabels(s);
    for (auto& group : s.GraphMode)
        group.fill(0);
    hideUnofferedControls(s);
    setWindowNames(kCaption, kIniFile, programDir, s);
    clearParamNames(s);
    writeParams(kParams, s);
    writeParamLists(s, kAxisY, kAxisX);
    writeSets(kSets, s);
    writeToleranceLabels({}, kParamCount, s);
    finishLabels(s);
    writeGridRows(kIdentRows, s.StringGrid4Rows, d.StringGrid4);
}

} // namespace GearboxSetup
