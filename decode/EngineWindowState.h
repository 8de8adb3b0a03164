#pragma once

#include "decode/EngineModel.h"
#include "decode/HiddenLabels.h"
#include "decode/TParamScale.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace enginewindow {
constexpr int kSetRows = 11;     // list and graph set tables
constexpr int kUserListSet = 10; // ComboBox4 item 9
constexpr int kUserGraphSet = 9; // ComboBox5 item 9
constexpr int kBuiltInSets = 9;
constexpr int kModeGroups = 10; // graph sets 0..9
constexpr int kPanels = 8;
constexpr int kMaxUserGraphs = 8;
constexpr int kMaxUserList = 99;
constexpr int kShownParams = 100; // readers use at most the first 100 names
constexpr int kPages = 6;
} // namespace enginewindow

// What the engine window keeps besides its controls, as plain data: the unit's profile (names, scales,
// sets, tolerances, actuators, page layout) that the unit set-up writes, and the hidden label texts from
// which every showing rebuilds the sets, chart modes, tolerances and flags. GUI thread only; the window
// publishes the tolerances to the engine model for the answer thread.
//
// Entry point for the unit set-up: write the profile fields and the labels, then show the window.
struct EngineWindowState
{
    using SetTable = std::array<HiddenLabels::SetRow, enginewindow::kSetRows>;
    using ModeTable = std::array<std::array<int32_t, enginewindow::kPanels>, enginewindow::kModeGroups>;

    // Profile.
    std::array<QString, enginemodel::kParamSlots> ParamName; // empty = none; the list ends at the first
    std::array<TParamScale, enginemodel::kParamSlots> ParamScale{};
    SetTable ListSets{};   // rows 0..8 built in, row 10 the user set
    SetTable GraphSets{};  // rows 0..8 built in, row 9 the user set
    ModeTable GraphMode{}; // 0 chart, 1 enlarged chart, 2 gauge
    std::array<ToleranceLimits::Bounds, enginemodel::kConditions> Tolerance;
    std::array<uint8_t, enginemodel::kParamSlots> ToleranceFlag{};
    std::array<uint8_t, enginemodel::kActuatorIds> ActuatorIds{};
    QStringList ActuatorNames; // items of ComboBox1 and ComboBox6

    // Window layout the set-up chooses.
    QString Caption;
    QString IniFileName; // ProgramDir + "INI/" + the type's file name
    int Edit1MaxLength = 17;
    bool Button15Visible = false;
    bool LaunchControlsVisible = false; // RadioButton1, RadioButton2, Shape17, Label16, Button16
    QString Button4Caption;
    bool TabSheet5Visible = true;
    bool TabSheet6Visible = true;
    int PlotAxisY = 0; // default items of ComboBox2 and ComboBox3
    int PlotAxisX = 0;
    // Column 0 of the grids whose rows the set-up lays out; their value cells live in the engine model.
    QStringList StringGrid2Rows, StringGrid4Rows, StringGrid5Rows, StringGrid9Rows, StringGrid10Rows;

    // Hidden label texts.
    QString ComboList10;      // user list set (stored in the INI file)
    QString ComboList9;       // user graph set (stored)
    QString ComboList_label;  // list sets 0..8
    QString ComboListG_label; // graph sets 0..8
    QString GHeight_label;    // chart modes (stored)
    QString visio_label;      // tolerance flags
    QString on_min_label, on_max_label, hh_min_label, hh_max_label, tr_min_label, tr_max_label;

    EngineWindowState();

    // Number of named parameters (index of the first missing name, at most 100).
    int paramCount() const;
    // Rebuilds the sets, modes, tolerances and flags from the label texts, as every showing does.
    void rebuildFromLabels();
    ToleranceLimits limits() const;

    // Keeps a set to known, distinct parameters and at most maxEntries of them.
    static void sanitizeSet(HiddenLabels::SetRow& row, int paramCount, int maxEntries);
    // Values read back from the INI file: user sets and chart modes made safe to index with.
    void sanitizeStoredValues();

    QString& limitLabel(int condition, int bound);
};
