#pragma once

#include "decode/TParamScale.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engineprofile {
constexpr int kSlots = 300;
constexpr int kSetRows = 11;
constexpr int kSetEntries = 200;
constexpr int kBlockEntries = 100; // the set-up writes entries 0..99 of each set row
constexpr int kBuiltInSets = 9;
constexpr int kModeGroups = 10;
constexpr int kPanels = 8;
constexpr int kActuatorIds = 36;
constexpr int kActuatorTable = 30; // the profile's actuator table covers the first 30 identifiers
} // namespace engineprofile

// What the unit set-up writes into the engine window, as plain data, kept for the whole run: every set-up
// overwrites what its steps name and leaves the rest as the previous unit left it. The engine window lays
// this out on its controls when it is shown; names follow the window's members and controls.
struct EngineProfileState
{
    using SetRow = std::array<int32_t, engineprofile::kSetEntries>;

    // Window.
    std::string Caption;
    std::string IniFileName; // program folder + "INI/" + the unit's file name
    bool PropStorageActive = false;

    // Parameters (ParamName empty = no parameter; ParamLine is the short line of the same slot).
    std::array<std::string_view, engineprofile::kSlots> ParamName{};
    std::array<std::string_view, engineprofile::kSlots> ParamLine{};
    std::array<TParamScale, engineprofile::kSlots> ParamScale{};

    // Check lists CheckParamList, CheckParamList1 and the plot axes ComboBox2 (y), ComboBox3 (x): one text,
    // the short lines separated by newlines.
    std::string ParamListText;
    int ComboBox2Index = 0;
    int ComboBox3Index = 0;

    // Sets and chart modes.
    std::array<SetRow, engineprofile::kSetRows> ListSets{};
    std::array<SetRow, engineprofile::kSetRows> GraphSets{};
    std::array<std::array<int32_t, engineprofile::kPanels>, engineprofile::kModeGroups> GraphMode{};
    int ComboBox4Index = 0; // list set chosen
    int ComboBox5Index = 0; // graph set chosen
    bool StringGrid1Visible = true;

    // Actuators: ComboBox1 (list page) and ComboBox6 (graph page) carry the same items.
    std::string ActuatorListText;
    int ComboBox1Index = 0;
    int ComboBox1DropDown = 0;
    int ComboBox6Index = 0;
    int ComboBox6DropDown = 0;
    std::array<uint8_t, engineprofile::kActuatorIds> ActuatorIds{};
    bool ActuatorButtonsVisible = true; // Button1, Button11, Button13, Button14
    bool ValueButtonsVisible = true;    // BitBtn1 .. BitBtn6
    bool ActuatorGroupsEnabled = true;  // the actuator controls of the list and the graph page

    // Hidden label texts.
    std::string visio_label;
    std::string on_min_label, on_max_label, hh_min_label, hh_max_label, tr_min_label, tr_max_label;
    std::string ComboList_label, ComboListG_label, GHeight_label;
    std::string ComboList9, ComboList10;

    // Pages and controls.
    bool TabSheet5Visible = true; // "Доп. параметры"
    bool TabSheet6Visible = true; // "Сервисные записи"
    std::string TabSheet5Caption;
    std::string StaticText14Caption; // misfire grid heading
    std::string StaticText15Caption; // knock grid heading
    bool KnockPartVisible = true;    // StaticText15, StringGrid7, Shape13
    bool IdentWriteVisible = true;   // Edit1..Edit5, Label9..Label13, StaticText1, Shape15, Button3
    int Edit1MaxLength = 0;
    bool Button15Visible = true;
    bool ResetButtonsVisible = true; // Button8, Button12, Button4, Button15 beside Button2
    std::string Button4Caption;
    bool LaunchGroupVisible = true;     // Label16, Shape17, RadioButton1, RadioButton2, Button16
    bool VehiclePassportVisible = true; // StringGrid5, StaticText11, Shape9
    bool ConfigBlockVisible = true;     // StringGrid9, StaticText12, Shape10
    std::string StaticText12Caption;
    int StringGrid9RowHeight = 0;

    // Column 0 captions of the grids the set-up lays out (their value cells are in the engine model).
    std::vector<std::string_view> StringGrid2Rows, StringGrid4Rows, StringGrid5Rows, StringGrid6Rows,
        StringGrid7Rows, StringGrid9Rows, StringGrid10Rows;

    // Number of named slots from 0 (the parameter lists end at the first slot without a name).
    int paramCount() const;
};
