#pragma once

#include <atomic>

// Thread-safe mirror of the settings dialog's controls. The dialog (GUI thread) writes it whenever a
// control changes; the link, the searches and the polling threads read it while they run.
// A worker that must change a setting (port search, wake-up tuning) posts the change to the GUI thread,
// which sets the control and so this mirror.
struct LiveSettings
{
    std::atomic<bool> KLineAdapter{true};     // RadioButton3 "KL-Line" checked; else ELM327
    std::atomic<int> KLinePortIndex{0};       // ComboBox1: 0 "AUTO", 1..99 "COM1".."COM99"
    std::atomic<int> KLineBaudIndex{0};       // ComboBox2: 0 "10400"
    std::atomic<bool> UseDtr{false};          // CheckBox1
    std::atomic<bool> UseRts{false};          // CheckBox2
    std::atomic<bool> InitMethod1{true};      // RadioButton1 (else RadioButton2, method 2)
    std::atomic<int> InitCycle{1};            // Edit1, 0..10
    std::atomic<int> ConnectAttempts{3};      // Edit5, 1..100
    std::atomic<int> RequestInterval{200};    // Edit2, 100..1000
    std::atomic<int> P3Interval{55};          // Edit4, 55..1000
    std::atomic<int> TiniL{25};               // Edit3, whole ms 1..100
    std::atomic<int> ElmPortIndex{0};         // ComboBox4
    std::atomic<int> ElmBaudIndex{1};         // ComboBox3: 19200, 38400, 57600, 115200
    std::atomic<bool> ElmBluetooth{false};    // RadioButton6 (hidden, never stored)
    std::atomic<bool> AutoStart{true};        // CheckBox3
    std::atomic<bool> KLineTestMethod{false}; // CheckBox5
    std::atomic<bool> LogTiming{false};       // CheckBox4
    std::atomic<int> GraphPoints{300};

    int kLineBaud() const; // 10400
    int elmBaud() const;   // by ElmBaudIndex; 38400 when out of range
};

LiveSettings& Live();
