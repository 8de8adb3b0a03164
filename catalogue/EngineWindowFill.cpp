/*
 * Copies the prepared profile state field by field into the engine window's own state, turning its
 * texts into Qt strings on the way. Data flows one way, and the profile is not changed, so the
 * copy has to be made again after each set-up for the window to follow it.
 */
#include "catalogue/EngineWindowFill.h"

#include "decode/EngineWindowState.h"
#include "platform/QtText.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Keeps the order and also the empty captions, so a list index remains the grid row.
QStringList rows(const std::vector<std::string_view>& captions)
{
    QStringList list;
    for (std::string_view c : captions)
        list << t(c);
    return list;
}

} // namespace

void fillEngineWindowState(const EngineProfileState& p, EngineWindowState& w)
{
    w.Caption = t(p.Caption);
    w.IniFileName = t(p.IniFileName);
    // Stops at the shorter of the two arrays. Empty names are copied too, which clears slots that
    // a previous unit had named.
    for (size_t k = 0; k < w.ParamName.size() && k < p.ParamName.size(); ++k) {
        w.ParamName[k] = t(p.ParamName[k]);
        w.ParamScale[k] = p.ParamScale[k];
    }
    w.ListSets = p.ListSets;
    w.GraphSets = p.GraphSets;
    w.GraphMode = p.GraphMode;
    w.ActuatorIds = p.ActuatorIds;
    // Splitting an empty text would give a list with one empty item, so no actuators is handled
    // apart as an empty list.
    w.ActuatorNames = p.ActuatorListText.empty() ? QStringList() : t(p.ActuatorListText).split(u'\n');

    w.Edit1MaxLength = p.Edit1MaxLength;
    w.Button15Visible = p.Button15Visible;
    w.LaunchControlsVisible = p.LaunchGroupVisible;
    w.Button4Caption = t(p.Button4Caption);
    w.TabSheet5Visible = p.TabSheet5Visible;
    w.TabSheet6Visible = p.TabSheet6Visible;
    w.PlotAxisY = p.ComboBox2Index;
    w.PlotAxisX = p.ComboBox3Index;
    w.StringGrid2Rows = rows(p.StringGrid2Rows);
    w.StringGrid4Rows = rows(p.StringGrid4Rows);
    w.StringGrid5Rows = rows(p.StringGrid5Rows);
    w.StringGrid9Rows = rows(p.StringGrid9Rows);
    w.StringGrid10Rows = rows(p.StringGrid10Rows);

    w.ComboList10 = t(p.ComboList10);
    w.ComboList9 = t(p.ComboList9);
    w.ComboList_label = t(p.ComboList_label);
    w.ComboListG_label = t(p.ComboListG_label);
    w.GHeight_label = t(p.GHeight_label);
    w.visio_label = t(p.visio_label);
    w.on_min_label = t(p.on_min_label);
    w.on_max_label = t(p.on_max_label);
    w.hh_min_label = t(p.hh_min_label);
    w.hh_max_label = t(p.hh_max_label);
    w.tr_min_label = t(p.tr_min_label);
    w.tr_max_label = t(p.tr_max_label);
}
