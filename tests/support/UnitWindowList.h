#pragma once

#include "frame/FrameTexts.h"
#include "frame/TIMForm.h"
#include "frame/UnitWindow.h"
#include "link/TUnitCode.h"
#include "tests/support/HeldAtRequest.h"
#include "units/body/climate/ClimateVariants.h"
#include "units/body/climate/TSAUO.h"
#include "units/body/kalina_lux/EPLuxDecodeTexts.h"
#include "units/body/kalina_lux/EPLuxTexts.h"
#include "units/body/kalina_lux/TEPLux.h"
#include "units/body/kalina_norma/EPNormaTexts.h"
#include "units/body/kalina_norma/TEPNormaForm.h"
#include "units/body/priora_electropackage/EPPrioraTexts.h"
#include "units/body/priora_electropackage/TEPPriora.h"
#include "units/body/wiper_light/BusoFormTexts.h"
#include "units/body/wiper_light/BusoTexts.h"
#include "units/body/wiper_light/TBUSO.h"
#include "units/chassis/abs/AbsRequests.h"
#include "units/chassis/abs/AbsTexts.h"
#include "units/chassis/abs/AbsVariants.h"
#include "units/chassis/abs/TABS.h"
#include "units/chassis/power_steering/TEMUR2Form.h"
#include "units/chassis/power_steering/TEMURForm.h"
#include "units/security/acu3/Acu3Texts.h"
#include "units/security/acu3/TPBForm.h"
#include "units/security/aps/Aps61Tables.h"
#include "units/security/aps/Aps6Tables.h"
#include "units/security/aps/TAPS6.h"
#include "units/security/aps/TAPS61.h"
#include "units/security/takata/TPBTakataForm.h"
#include "widgets/HotSpot.h"
#include "widgets/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Every unit window of the program, once, with what the frame-wide tables need to know of it (unitWindows()).
// Each of those tables draws its rows from here, so that a unit added here is tested by all of them.

// A part of the unit's identification that the window shows as it came (text or hex digits), with what
// another unit of the kind answers in its place.
struct UnitIdentification
{
    const char* answered = nullptr; // in the scenario
    const char* otherUnitAnswers = nullptr;
    const char* shown = nullptr;
    const char* otherUnitShown = nullptr;
};

// The buttons and picture spots whose only effect is a request to the unit.
struct RequestButtons
{
    std::vector<const char*> buttons;       // on once the unit is connected
    const char* lock = nullptr;             // the check box that opens the locked ones
    std::vector<const char*> lockedButtons; // on once connected and opened
};

// An output or a motion the window switches on, and what the unit receives for it.
struct UnitOutput
{
    const char* name;
    std::function<void(UnitWindow&)> switchOn; // after the start: page, choice, click
    uint8_t address;                           // where the output's requests go
    std::vector<uint8_t> on;
    std::vector<uint8_t> off;
    bool linkChecked; // the window notices a lost link
    bool elm;         // an ELM327 drives it too
    // What the window calls it, from the table it shows it from; none where it has no caption.
    const char* caption = nullptr;
};

// A motion the window sets going that ends by itself in the unit (a lock motor's run): nothing of it is left
// to undo, and the motion the other way goes out only when the user asks for it.
struct UnitMotion
{
    const char* name;
    std::function<void(UnitWindow&)> start; // after the start: page, choice, click
    uint8_t address;
    std::vector<uint8_t> request;
    std::vector<uint8_t> opposite;
    bool elm; // an ELM327 drives it too
};

// A write the user starts: what makes it possible, the click, and the requests it sends.
struct UnitWrite
{
    const char* name;
    int page;
    std::function<bool(UnitWindow&)> ready; // the write can be asked for
    std::function<void(UnitWindow&)> click;
    uint8_t address;
    std::vector<std::vector<uint8_t>> parts; // the write's requests, each by its first bytes, in order
    const char* slowFault;                   // keeps the write's exchange open long enough to be interrupted
    const char* lostFault;                   // the link fails inside the write
    const char* done;
    const char* failed;
    const char* notDone; // the write never went out
    // The parts before this one prepare the write (a session, a routine): a stop before the unit took them
    // keeps the write back, so the write has begun only once this part is on the line.
    size_t begun = 0;
};

// Another unit of the kind that answers at the window's address: its scenario, and the name the window gives
// it after "Подключен блок другого типа: " (its identification's or its record's).
struct ForeignUnit
{
    const char* scenario;
    const char* named;
    bool kLine = true; // it answers the window over a K-Line adapter too (not only over an ELM327)
    int movedTo = -1;  // the address its scenario's first unit answers at instead of its own (none: -1)
    const char* fault = nullptr; // armed in the simulator before the window starts ("negative=22 ...")
    // A scenario of the units beside it in its car that the window needs to reach it (none: nullptr), put
    // behind the adapter with it where it stands there without the window's own scenario.
    const char* beside = nullptr;
};

// The text of the other unit's scenario, its first unit moved to the address it answers the window at.
inline std::string foreignScenarioText(std::string text, const ForeignUnit& unit)
{
    if (unit.movedTo < 0)
        return text;
    static const char digits[] = "0123456789ABCDEF";
    const size_t line = text.find("\nunit ");
    if (line == std::string::npos)
        return text;
    const size_t at = line + 6;
    text[at] = digits[(unit.movedTo >> 4) & 0xF];
    text[at + 1] = digits[unit.movedTo & 0xF];
    return text;
}

// The other unit's scenario for an adapter without the window's unit: its text (foreignScenarioText), then
// the units beside it. read gives the text of a scenario shipped in sim/scenarios.
template <class Read> std::string otherUnitAlone(const ForeignUnit& unit, Read read)
{
    std::string text = foreignScenarioText(read(unit.scenario), unit);
    if (unit.beside)
        text += "\n" + read(unit.beside);
    return text;
}

// A request the window sends once the user has confirmed it in a box or a dialog, which may stay open while
// the link to the unit is lost.
struct ConfirmedRequest
{
    const char* name;
    const char* window;                       // the entry's name
    std::function<void(UnitWindow&)> prepare; // after the start: page, lock, choice
    // Opens the box or the dialog; whileOpen runs while it is open, then the user confirms.
    std::function<void(UnitWindow&, const std::function<void()>& whileOpen)> confirm;
    uint8_t address;
    std::vector<uint8_t> request; // what goes out for it, by its first bytes
    const char* notSent;          // what the window says when it was not sent
};

// A control whose click alone sends a request to the unit, without a box to confirm it.
struct PlainClick
{
    const char* name;
    const char* window;                       // the entry's name
    std::function<void(UnitWindow&)> prepare; // after the start: page, lock, choice
    const char* control;
    std::function<bool(UnitWindow&)> ready; // the click is taken (none: once the control is on)
    uint8_t address;
    std::vector<uint8_t> request; // what goes out for it, by its first bytes
    bool elm;                     // an ELM327 sends it too
    int key = 0;                  // the window's key that does what the control does (none: a mouse click)
};

// Makes a unit window prepared as the catalogue prepares it; held(gate) makes the same window with a polling
// thread the test can hold at one of its requests (HeldAtRequest).
class WindowMaker
{
  public:
    using Build = std::function<std::unique_ptr<UnitWindow>(RequestGate** gate)>;

    WindowMaker(Build build) : build_(std::move(build)) {}
    std::unique_ptr<UnitWindow> operator()() const { return build_(nullptr); }
    std::unique_ptr<UnitWindow> held(RequestGate*& gate) const { return build_(&gate); }

  private:
    Build build_;
};

// One unit window, with its facts for the tables; a fact the window has none of stays empty.
struct UnitWindowEntry
{
    const char* name;
    int code;
    const char* scenario; // its simulated unit; none: the program has no exchange with it
    // Where the window tells its unit from another: the address of the records whose answers name the unit
    // (none: 0). Windows whose units share it list each other's scenario among their foreignUnits.
    uint8_t address;
    // Prepared for its unit as the catalogue does, not shown.
    WindowMaker make;
    UnitIdentification identification;
    RequestButtons requestButtons;
    std::vector<const char*> listsResetOnClose; // the lists a close puts back to their first item
    std::vector<UnitOutput> outputs;
    std::vector<UnitWrite> writes;
    std::vector<ForeignUnit> foreignUnits = {};
    std::vector<UnitMotion> motions = {};

    bool talks() const { return scenario != nullptr; }
};

inline void PrintTo(const UnitWindowEntry& unit, std::ostream* os)
{
    *os << unit.name;
}

// The list's own helpers.
namespace unitwindowlist {

// The window, or the same one held at its requests, then prepared.
template <class Window> WindowMaker made(std::function<void(Window&)> prepare)
{
    return WindowMaker([prepare = std::move(prepare)](RequestGate** gate) -> std::unique_ptr<UnitWindow> {
        std::unique_ptr<Window> window;
        if (gate) {
            auto held = std::make_unique<HeldAtRequest<Window>>();
            *gate = &held->requests;
            window = std::move(held);
        } else {
            window = std::make_unique<Window>();
        }
        prepare(*window);
        return window;
    });
}

template <class Window> WindowMaker plain()
{
    return made<Window>([](Window&) {});
}

// A window serving several units, prepared for one as the set-up prepares it before showing it.
template <class Window> WindowMaker prepared(int code)
{
    return made<Window>([code](Window& window) { window.prepare(code); });
}

inline WindowMaker airbagWindow()
{
    return made<TPBForm>(
        [](TPBForm& window) { window.confirmAction = [](const QString&, const QString&) { return true; }; });
}

inline void showPage(UnitWindow& w, int page)
{
    w.ui.PageControl->setCurrentIndex(page);
}

// Chooses an item of the list, then clicks the button.
template <class Window>
std::function<void(UnitWindow&)> choose(int page, QComboBox* Window::*list, int item,
                                        QPushButton* Window::*button)
{
    return [=](UnitWindow& w) {
        auto& window = static_cast<Window&>(w);
        showPage(window, page);
        (window.*list)->setCurrentIndex(item);
        (window.*button)->click();
    };
}

// ---- Outputs ----------------------------------------------------------------------------------------------

inline std::vector<UnitOutput> prioraOutputs()
{
    return {
        {"PrioraWindowLifterHeld",
         [](UnitWindow& w) {
             auto& window = static_cast<TEPPriora&>(w);
             showPage(window, 1);
             QTest::mousePress(window.Mdv[0], Qt::LeftButton);
         },
         0x41,
         {0x31, 0x01, 0x02, 0x01, 0x00, 0x00, 0x00},
         {0x32, 0x01},
         false,
         true}, // a spot on the picture, without a caption
        {"PrioraSiren",
         choose<TEPPriora>(1, &TEPPriora::ComboBox6, 9, &TEPPriora::Button14),
         0x41,
         {0x31, 0x02, 0x02, 0x20},
         {0x32, 0x02},
         false,
         true,
         epprioratexts::kSwitchItems[9]},
        {"PrioraBootMotor",
         choose<TEPPriora>(1, &TEPPriora::ComboBox6, 2, &TEPPriora::Button14),
         0x41,
         {0x31, 0x01, 0x02, 0x00, 0x10, 0x00, 0x00},
         {0x31, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00},
         false,
         true,
         epprioratexts::kSwitchItems[2]},
    };
}

// Locking a door: the unlocking is the other item's switch-off.
inline std::vector<UnitMotion> prioraDoorLocks()
{
    return {
        {"PrioraDriverDoorLock",
         choose<TEPPriora>(1, &TEPPriora::ComboBox6, 0, &TEPPriora::Button14),
         0x41,
         {0x31, 0x01, 0x02, 0x00, 0x01, 0x00, 0x00},
         {0x31, 0x01, 0x02, 0x00, 0x02, 0x00, 0x00},
         true},
        {"PrioraPassengerDoorLock",
         choose<TEPPriora>(1, &TEPPriora::ComboBox6, 1, &TEPPriora::Button14),
         0x41,
         {0x31, 0x01, 0x02, 0x00, 0x04, 0x00, 0x00},
         {0x31, 0x01, 0x02, 0x00, 0x08, 0x00, 0x00},
         true},
    };
}

inline std::vector<UnitOutput> aps6Outputs()
{
    return {
        {"Aps6Buzzer",
         choose<TAPS6>(0, &TAPS6::ComboBox1, 2, &TAPS6::Button3),
         0xC0,
         {0x30, 0x57, 0x06, 0x03},
         {0x30, 0x57, 0x00},
         true,
         false,
         Aps6Outputs[2].Item},
        {"Aps6Indicator",
         choose<TAPS6>(0, &TAPS6::ComboBox1, 3, &TAPS6::Button3),
         0xC0,
         {0x30, 0x61, 0x06, 0x01},
         {0x30, 0x61, 0x06, 0x00},
         true,
         false,
         Aps6Outputs[3].Item},
    };
}

inline void switchClimateFlapMotorOn(UnitWindow& w)
{
    auto& window = static_cast<TSAUO&>(w);
    showPage(window, 0);
    window.CheckBox1->click();
    window.ComboBox6->setCurrentIndex(0);
    window.Button13->click();
}

// The pump relay (item 2): the ABS 9.0 switches it off by its own request, the others release every output.
inline UnitOutput absPumpRelay(const char* name, int code)
{
    return {name,
            [](UnitWindow& w) {
                auto& window = static_cast<TABS&>(w);
                showPage(window, 0);
                window.CheckBox1->click();
                window.ComboBox2->setCurrentIndex(2);
                window.Button4->click();
            },
            0x22,
            AbsRequests::output(code, 2, true),
            code == ucAbs90 ? AbsRequests::output(code, 2, false) : std::vector<uint8_t>{0x31, 0xFB, 0xFF},
            true,
            false,
            absVariant(code)->Outputs[2].Text};
}

// ---- Writes -----------------------------------------------------------------------------------------------

inline UnitWrite kalinaLuxConfiguration()
{
    return {"KalinaLuxConfiguration",
            1,
            [](UnitWindow& w) {
                auto& window = static_cast<TEPLux&>(w);
                return window.ValueListEditor1->cell(1, 7) != QStringLiteral("---") &&
                       window.BitBtn1->isEnabled();
            },
            [](UnitWindow& w) { static_cast<TEPLux&>(w).BitBtn1->click(); },
            0xC0,
            {{0x3B, 0x31},
             {0x3B, 0x32},
             {0x3B, 0x33},
             {0x3B, 0x34},
             {0x3B, 0x35},
             {0x3B, 0x36},
             {0x3B, 0x37},
             {0x3B, 0x38}},
            nullptr,
            "fault noanswer always when 3B 38",
            epluxdecodetexts::kWriteDone,
            epluxdecodetexts::kWriteFailed,
            epluxdecodetexts::kWriteFailed};
}

inline UnitWrite prioraConfiguration()
{
    return {"PrioraConfiguration",
            1,
            [](UnitWindow& w) { return static_cast<TEPPriora&>(w).BitBtn1->isEnabled(); },
            [](UnitWindow& w) {
                // Every row on its first item: "да", and "люкс" in the last row (flags BF).
                auto& window = static_cast<TEPPriora&>(w);
                for (QComboBox* row : window.ConfigValue)
                    row->setCurrentIndex(0);
                window.BitBtn1->click();
            },
            0x41,
            {{0x31, 0x04, 0x00, 0x00}, {0x31, 0x04, 0x00, 0xBF}},
            "fault pending=2 count 1 when 31 04 00 BF",
            "fault noanswer always when 31 04 00",
            epprioratexts::kWriteDone,
            epprioratexts::kWriteFailed,
            epprioratexts::kWriteFailed,
            1};
}

inline UnitWrite wiperHeadlightLevel()
{
    return {"WiperHeadlightLevel",
            0,
            [](UnitWindow&) { return true; },
            [](UnitWindow& w) {
                auto& window = static_cast<TBUSO&>(w);
                window.ComboBox2->setCurrentIndex(2);
                window.Button4->click();
            },
            0xA5,
            {{0x31, 0x34, 0x20}},
            "fault pending=2 count 1 when 31 34",
            "fault noanswer always when 31 34",
            busotexts::kWriteDone,
            busotexts::kWriteFailed,
            busotexts::kWriteFailed};
}

inline UnitWrite kalinaNormaSwitchOn()
{
    return {"KalinaNormaSwitchOn",
            0,
            [](UnitWindow& w) { return static_cast<TEPNormaForm&>(w).Button14->isEnabled(); },
            [](UnitWindow& w) {
                auto& window = static_cast<TEPNormaForm&>(w);
                window.ComboBox6->setCurrentIndex(0);
                window.Button14->click();
            },
            0xA0,
            {{0x3B, 0x31}},
            "fault pending=2 count 1 when 3B 31",
            "fault noanswer always when 3B 31",
            epnormatexts::kWriteDone,
            epnormatexts::kWriteFailed,
            epnormatexts::kWriteFailed};
}

inline void writeAirbagData(UnitWindow& w)
{
    auto& window = static_cast<TPBForm&>(w);
    window.Edit3->setText(QStringLiteral("ABCDEFGH123456789"));
    const std::array<const char*, 3> production = {"05", "11", "07"};
    const std::array<const char*, 3> service = {"01", "02", "08"};
    for (size_t i = 0; i < 3; ++i) {
        window.ProductionDate[i]->setText(QString::fromLatin1(production[i]));
        window.ServiceDate[i]->setText(QString::fromLatin1(service[i]));
    }
    window.Button7->click();
}

inline UnitWrite airbagVinAndDates()
{
    return {"AirbagVinAndDates",
            2,
            [](UnitWindow& w) { return static_cast<TPBForm&>(w).Button7->isEnabled(); },
            writeAirbagData,
            0x2C,
            {{0x10, 0xC0}, {0x3B, 0x81}, {0x3B, 0xB0}, {0x3B, 0xC0}},
            "fault pending=2 count 1 when 3B 81",
            "fault noanswer always when 3B C0",
            acu3texts::kWriteDone,
            acu3texts::kWriteFailed,
            acu3texts::kWriteFailed,
            1};
}

inline UnitWrite absCoding()
{
    return {"AbsCoding",
            0,
            [](UnitWindow& w) {
                auto& window = static_cast<TABS&>(w);
                return window.SessionAccepted.load() == 1 && window.BitBtn3->isEnabled();
            },
            [](UnitWindow& w) {
                auto& window = static_cast<TABS&>(w);
                window.ComboBox1->setCurrentIndex(0);
                window.RadioButton1->setChecked(true);
                window.BitBtn3->click();
            },
            0x22,
            {{0x3B, 0x01}, {0x3B, 0x68}},
            "fault pending=2 count 1 when 3B 01",
            "fault noanswer always when 3B 68",
            abstexts::kWriteDone,
            abstexts::kSomeWritesFailed,
            abstexts::kWriteFailed};
}

// ---- Confirmed requests (confirmedRequests())
// -------------------------------------------------------------------------------------

// The airbag unit's lock controls opened on the status page; the button's question answered "Да".
inline ConfirmedRequest airbagAction(const char* name, QPushButton* TPBForm::*button,
                                     std::vector<uint8_t> request)
{
    return {name,
            "Acu3",
            [](UnitWindow& w) {
                auto& window = static_cast<TPBForm&>(w);
                showPage(window, 0);
                window.CheckBox1->click();
            },
            [button](UnitWindow& w, const std::function<void()>& whileOpen) {
                auto& window = static_cast<TPBForm&>(w);
                const auto asked = window.confirmAction;
                window.confirmAction = [&](const QString&, const QString&) {
                    whileOpen();
                    return true;
                };
                (window.*button)->click();
                window.confirmAction = asked;
            },
            0x2C,
            std::move(request),
            frametexts::kRequestNotSent};
}

// The fan voltage of the Panasonic climate unit, entered in the value-entry dialog.
inline ConfirmedRequest climateFanVoltage()
{
    return {"ClimateFanVoltage",
            "ClimatePanasonic",
            [](UnitWindow& w) {
                auto& window = static_cast<TSAUO&>(w);
                window.prepareShown(); // the actuator list, as the set-up fills it once the window shows
                showPage(window, 0);
                window.CheckBox1->click();
                window.ComboBox6->setCurrentIndex(4);
            },
            [](UnitWindow& w, const std::function<void()>& whileOpen) {
                auto& window = static_cast<TSAUO&>(w);
                const auto show = window.showValueEntry;
                window.showValueEntry = [&] {
                    whileOpen();
                    TIMForm::instance()->ui.Edit1->setText(QStringLiteral("5"));
                    TIMForm::instance()->Button2Click();
                };
                window.BitBtn3->click();
                window.showValueEntry = show;
            },
            0xB1,
            {0x30, 0x10, 0x06},
            frametexts::kRequestNotSent};
}

// ---- Plain clicks (plainClicks())
// ----------------------------------------------------------------------------

// The ABS 8.1 window on its page, with the output lock opened and the pump relay chosen.
inline std::function<void(UnitWindow&)> absOnPage(int page)
{
    return [page](UnitWindow& w) {
        auto& window = static_cast<TABS&>(w);
        showPage(window, page);
        if (page != 0)
            return;
        window.CheckBox1->click();
        window.ComboBox2->setCurrentIndex(2);
        window.ComboBox1->setCurrentIndex(0);
        window.RadioButton1->setChecked(true);
    };
}

// ---- The windows ------------------------------------------------------------------------------------------

inline const RequestButtons kHeaterButtons{{"Button1", "Button2"}, "CheckBox1", {"Button6", "Button7"}};
inline const RequestButtons kAbs81Buttons{
    {"Button1", "BitBtn3", "BitBtn1", "BitBtn2"}, "CheckBox1", {"Button3", "Button4"}};
inline const UnitIdentification kAbs81Identification{"\"P0123\"", "\"P0999\"", "P0123", "P0999"};

inline std::vector<UnitWindowEntry> entries()
{
    return {
        {"KalinaLux",
         ucEpKalinaLux,
         "kalina_lux.txt",
         0xA0,
         plain<TEPLux>(),
         {"5A 80 11 18 20 07", "5A 80 11 18 20 99", "11182007", "11182099"},
         {{"Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button13", "BitBtn1", "mdv1"},
          nullptr,
          {}},
         {"ComboBox6"},
         {{"KalinaLuxBuzzer",
           choose<TEPLux>(1, &TEPLux::ComboBox6, 3, &TEPLux::Button13),
           0xC0,
           {0x31, 0x57},
           {0x32, 0x57},
           false,
           true,
           epluxtexts::kIndicatorTests[3]}},
         {kalinaLuxConfiguration()},
         // Its controller needs a wake-up of its own on K-Line, which the window does not send. The window
         // wakes the electropackage at the status unit's address, where the Norma's car has its immobilizer.
         {{"kalina_norma.txt", "Электропакет Калина НОРМА", false, -1, nullptr, "aps6.txt"}}},
        {"KalinaNorma",
         ucEpKalinaNorma,
         "kalina_norma.txt",
         0xA0,
         plain<TEPNormaForm>(),
         {"\"1118-37\"", "\"1118-99\"", "1118-37", "1118-99"},
         {{"Button1", "Button2", "Button13", "Button14"}, nullptr, {}},
         {"ComboBox6"},
         {},
         {kalinaNormaSwitchOn()},
         {{"kalina_lux.txt", "11 18 20 07"}}},
        {"Priora",
         ucEpPriora,
         "priora_ep.txt",
         0x41,
         plain<TEPPriora>(),
         {"\"EPP0312\"", "\"EPP0999\"", "EPP0312", "EPP0999"},
         {{"Button1", "Button2", "Button13", "Button14", "mdv1", "mdv2", "mdv3", "mdv4", "mdv5", "mdv6",
           "mdv7", "mdv8"},
          nullptr,
          {}},
         {"ComboBox6"},
         prioraOutputs(),
         {prioraConfiguration()},
         {{"kalina_norma.txt", "Электропакет Калина НОРМА", true, 0x41}},
         prioraDoorLocks()},
        {"Heater2110",
         ucHeater2110Kalina,
         "climate20.txt",
         0xB1,
         prepared<TSAUO>(ucHeater2110Kalina),
         {"\"0001234567\"", "\"0007654321\"", "0001234567", "0007654321"},
         kHeaterButtons,
         {},
         {{"ClimateFlapMotor",
           switchClimateFlapMotorOn,
           0xB1,
           {0x30, 0x01, 0x06, 0x01},
           {0x30, 0x01, 0x00},
           true,
           false,
           climateVariant(ucHeater2110Kalina)->Actuators[0].Text}},
         {},
         {{"climate23.txt", "Климат VIS, Halla (Приора)"},
          {"climate21.txt", "Отопитель (Приора)"},
          // Its status read refused: only its identification tells it.
          {"climate22.txt", "Климат Panasonic (Приора)", true, -1, "negative=22 always when 21 01"}}},
        {"HeaterPriora",
         ucHeaterPriora,
         "climate21.txt",
         0xB1,
         prepared<TSAUO>(ucHeaterPriora),
         {"\"0007654321\"", "\"0001234567\"", "0007654321", "0001234567"},
         kHeaterButtons,
         {},
         {},
         {},
         {{"climate20.txt", "Отопитель/Климат (2110, Калина)"},
          {"climate22.txt", "Климат Panasonic (Приора)"},
          {"climate23.txt", "Климат VIS, Halla (Приора)"}}},
        {"ClimatePanasonic",
         ucClimatePanasonicPriora,
         "climate22.txt",
         0xB1,
         prepared<TSAUO>(ucClimatePanasonicPriora),
         {"\"21720-8121020-010\"", "\"21720-8121020-099\"", "21720-8121020-010", "21720-8121020-099"},
         {{"Button1", "Button2"}, "CheckBox2", {"Button3", "Button5"}},
         {},
         {},
         {},
         {{"climate23.txt", "Климат VIS, Halla (Приора)"},
          {"climate21.txt", "Отопитель (Приора)"},
          // Its status read refused: its identification gives its part number.
          {"climate20.txt", "11186-8121020", true, -1, "negative=22 always when 21 01"}}},
        {"ClimateVisHalla",
         ucClimateVisHallaPriora,
         "climate23.txt",
         0xB1,
         prepared<TSAUO>(ucClimateVisHallaPriora),
         {"\"0005550001\"", "\"0005559999\"", "0005550001", "0005559999"},
         kHeaterButtons,
         {},
         {},
         {},
         {{"climate20.txt", "Отопитель/Климат (2110, Калина)"},
          {"climate21.txt", "Отопитель (Приора)"},
          {"climate22.txt", "Климат Panasonic (Приора)"}}},
        {"Wiper",
         ucBusoPriora,
         "buso.txt",
         0xA5,
         plain<TBUSO>(),
         {"5A \"B5\"", "5A \"C7\"", "B5", "C7"},
         {{"Button1", "Button3", "Button4"}, nullptr, {}},
         {},
         {{"WiperIndicatorTest",
           choose<TBUSO>(0, &TBUSO::ComboBox1, 0, &TBUSO::Button3),
           0xA5,
           {0x31, 0x30},
           {0x32, 0x30},
           true,
           false,
           busoformtexts::kTestItems[0]}},
         {wiperHeadlightLevel()},
         // Its status record, of its own fixed length, names it; its identification read is refused.
         {{"kalina_lux.txt", "Электропакет Калина ЛЮКС", true, 0xA5}}},
        {"Aps6",
         ucAps6,
         "aps6.txt",
         0xC0,
         plain<TAPS6>(),
         {"61 53 5A 3C", "61 53 7E 3C", "5A3C", "7E3C"},
         {{"Button1", "Button2", "Button3"}, nullptr, {}},
         {"ComboBox1", "ComboBox2"},
         aps6Outputs(),
         {},
         {{"aps61.txt", "АПС 6.1"}}},
        {"Aps61",
         ucAps61,
         "aps61.txt",
         0xC0,
         plain<TAPS61>(),
         {"61 53 6B 21", "61 53 7E 21", "6B21", "7E21"},
         {{"Button1", "Button3"}, nullptr, {}},
         {"ComboBox1"},
         {{"Aps61Indicator",
           choose<TAPS61>(0, &TAPS61::ComboBox1, 0, &TAPS61::Button3),
           0xC0,
           {0x31, 0x61},
           {0x32, 0x61},
           true,
           false,
           Aps61Outputs[0].Item}},
         {},
         {{"aps6.txt", "АПС 6"}}},
        {"Acu3",
         ucPbAcu3,
         "acu3.txt",
         0x2C,
         airbagWindow(),
         {"\"12345\"", "\"67890\"", "12345", "67890"},
         {{"Button1", "Button2", "Button7"}, "CheckBox1", {"Button3", "Button4", "Button5", "Button6"}},
         {},
         {},
         {airbagVinAndDates()},
         {}},
        {"Takata", ucPbTakata, nullptr, 0, plain<TPBTakataForm>(), {}, {}, {}, {}, {}, {}},
        {"Emur",
         ucEmur,
         "emur.txt",
         0x30,
         plain<TEMURForm>(),
         {"\"K1EPS-01\"", "\"K1EPS-99\"", "K1EPS-01", "K1EPS-99"},
         {{"Button1", "Button2"}, nullptr, {}},
         {},
         {},
         {},
         {}},
        {"Mando",
         ucEmurMando,
         "mando.txt",
         0x04,
         plain<TEMUR2Form>(),
         {"\"MDO5630\"", "\"MDO9999\"", "MDO5630", "MDO9999"},
         {{"Button1"}, nullptr, {}},
         {},
         {},
         {},
         {}},
        {"Abs81",
         ucAbs81,
         "abs81.txt",
         0x22,
         prepared<TABS>(ucAbs81),
         kAbs81Identification,
         kAbs81Buttons,
         {},
         {absPumpRelay("AbsPumpRelay", ucAbs81)},
         {absCoding()},
         {{"abs90.txt", "ABS9.0"}}},
        {"Abs81Gaz",
         ucAbs81Gaz,
         "abs81.txt",
         0x22,
         prepared<TABS>(ucAbs81Gaz),
         {"\"P0123\"", "\"P7893\"", "012", "789"}, // its program code is one byte on, three long
         kAbs81Buttons,
         {},
         {},
         {},
         {{"abs90.txt", "ABS9.0"}}},
        {"Abs80",
         ucAbs80,
         "abs81.txt",
         0x22,
         prepared<TABS>(ucAbs80),
         kAbs81Identification,
         kAbs81Buttons,
         {},
         {},
         {},
         {{"abs90.txt", "ABS9.0"}}},
        {"Abs53",
         ucAbs53,
         "abs53.txt",
         0x28,
         prepared<TABS>(ucAbs53),
         {"\"P0053\"", "\"P0999\"", "P0053", "P0999"},
         {{"Button1"}, nullptr, {}},
         {},
         {},
         {},
         {}},
        {"Abs90",
         ucAbs90,
         "abs90.txt",
         0x22,
         prepared<TABS>(ucAbs90),
         {"\"P0901\"", "\"P0999\"", "P0901", "P0999"},
         {{"Button1", "BitBtn1", "BitBtn2"}, "CheckBox1", {"Button3", "Button4"}},
         {},
         {absPumpRelay("Abs90PumpRelay", ucAbs90)},
         {},
         {{"abs81.txt", "ABS8.1"}}},
        {"Abs90Can", ucAbs90Can, nullptr, 0, prepared<TABS>(ucAbs90Can), {}, {}, {}, {}, {}, {}},
    };
}

} // namespace unitwindowlist

inline const std::vector<UnitWindowEntry>& unitWindows()
{
    static const std::vector<UnitWindowEntry> list = unitwindowlist::entries();
    return list;
}

inline const UnitWindowEntry& unitWindow(std::string_view name)
{
    const auto& list = unitWindows();
    const auto it =
        std::find_if(list.begin(), list.end(), [name](const UnitWindowEntry& e) { return e.name == name; });
    if (it == list.end())
        throw std::out_of_range("no unit window " + std::string(name));
    return *it;
}

// The windows whose unit the program talks to.
inline std::vector<const UnitWindowEntry*> talkingUnitWindows()
{
    std::vector<const UnitWindowEntry*> out;
    for (const UnitWindowEntry& e : unitWindows())
        if (e.talks())
            out.push_back(&e);
    return out;
}

// Every request a unit window sends once it is confirmed in a box or a dialog.
inline const std::vector<ConfirmedRequest>& confirmedRequests()
{
    static const std::vector<ConfirmedRequest> list = {
        unitwindowlist::airbagAction("AirbagLock", &TPBForm::Button3, {0x3B, 0xE0}),
        unitwindowlist::airbagAction("AirbagPassengerOff", &TPBForm::Button6, {0x3B, 0xD7, 0x19}),
        unitwindowlist::climateFanVoltage(),
    };
    return list;
}

// Every kind of request a unit window sends on a click alone: an output switched on, trouble codes cleared, a
// unit reset, a write.
inline const std::vector<PlainClick>& plainClicks()
{
    using unitwindowlist::absOnPage;
    static const std::vector<PlainClick> list = {
        {"AbsPumpRelayOn",
         "Abs81",
         absOnPage(0),
         "Button4",
         {},
         0x22,
         AbsRequests::output(ucAbs81, 2, true),
         false},
        {"AbsClearCodes", "Abs81", absOnPage(1), "Button1", {}, 0x22, {0x14, 0xFF, 0x00}, true},
        {"AbsCoding",
         "Abs81",
         absOnPage(0),
         "BitBtn3",
         [](UnitWindow& w) { return static_cast<TABS&>(w).SessionAccepted.load() == 1; },
         0x22,
         {0x3B, 0x01},
         true},
        {"AirbagReset",
         "Acu3",
         [](UnitWindow& w) { unitwindowlist::showPage(w, 1); },
         "Button2",
         {},
         0x2C,
         {0x11, 0x01},
         true},
        {"Aps6BuzzerByKey",
         "Aps6",
         [](UnitWindow& w) {
             unitwindowlist::showPage(w, 0);
             static_cast<TAPS6&>(w).ComboBox1->setCurrentIndex(2);
         },
         "Button3",
         {},
         0xC0,
         {0x30, 0x57, 0x06, 0x03},
         false,
         Qt::Key_D},
    };
    return list;
}
