#pragma once

#include "tests/support/HeldAtRequest.h"
#include "tests/support/UnitSimFixture.h"
#include "units/chassis/abs/AbsProcedure.h"
#include "units/chassis/abs/TABS.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The ABS window against the simulated ABS units (sim/scenarios/abs81.txt, abs90.txt, abs53.txt): what the
// unit received, without its wake-ups.
class AbsWindow : public UnitSimFixture<TABS>
{
  protected:
    uint8_t address = 0x22;
    bool held = false; // open() makes a window whose requests the test can hold (gate)
    RequestGate* gate = nullptr;

    // Without a scenario, the ABS 9.0 talks to its own unit and the others to the ABS 8.1. With linkPath the
    // adapter can be pulled out and plugged back in (startSim).
    void open(int code, const char* scenario = nullptr, SimMode mode = SimMode::KLine,
              const std::string& linkPath = {})
    {
        openWith(code,
                 shippedScenario(scenario     ? scenario
                                 : code == 39 ? "abs90.txt"
                                              : "abs81.txt"),
                 mode, linkPath);
    }

    // The same with a scenario's text.
    void openWith(int code, const std::string& scenarioText, SimMode mode = SimMode::KLine,
                  const std::string& linkPath = {})
    {
        address = code == 38 ? 0x28 : 0x22;
        startSim(mode, scenarioText, linkPath);
        if (held) {
            auto made = std::make_unique<HeldAtRequest<TABS>>();
            gate = &made->requests;
            takeWindow(std::move(made));
        } else {
            makeWindow();
        }
        window->prepare(code);
        window->show();
    }

    // Payloads the unit received, in order, without the wake-ups (the first one's StopCommunication
    // included).
    std::vector<Bytes> sent() const
    {
        std::vector<Bytes> out;
        for (const SimRequest& r : sim->requests()) {
            const bool wakeUp = r.payload == Bytes{0x81} || (out.empty() && r.payload == Bytes{0x82});
            if (r.unit == address && !wakeUp)
                out.push_back(r.payload);
        }
        return out;
    }

    size_t count(const Bytes& body) const
    {
        const std::vector<Bytes> all = sent();
        return static_cast<size_t>(std::count(all.begin(), all.end(), body));
    }

    bool waitForCount(const Bytes& body, size_t n)
    {
        return waitFor([&] { return count(body) >= n; });
    }

    // The index of the first payload equal to body at or after from; the end when none.
    size_t find(const Bytes& body, size_t from = 0) const
    {
        const std::vector<Bytes> all = sent();
        return static_cast<size_t>(findIn(all, body, from) - all.begin());
    }

    size_t sentCount() const { return sent().size(); }

    // Whether `body` went out at or after `from`, judged on one look at the requests (find() against a later
    // sentCount() counts a request that came between the two looks as a find).
    bool sentFrom(const Bytes& body, size_t from) const
    {
        const std::vector<Bytes> all = sent();
        return findIn(all, body, from) != all.end();
    }

    // Whether `body` went out at or after `from` and `then` after it, judged on one look at the requests.
    bool sentThen(const Bytes& body, const Bytes& then, size_t from = 0) const
    {
        const std::vector<Bytes> all = sent();
        const auto it = findIn(all, body, from);
        return it != all.end() && std::find(it + 1, all.end(), then) != all.end();
    }

    using Requests = std::vector<Bytes>;
    static Requests::const_iterator findIn(const Requests& all, const Bytes& body, size_t from)
    {
        const auto start = all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size()));
        return std::find(start, all.end(), body);
    }

    // Opens the bleeding (AbsProcedure::kBleeding) or the filling dialog, the filling's pause 15 s.
    AbsProcedureDialog* openProcedure(int mode)
    {
        if (mode == AbsProcedure::kBleeding) {
            window->BitBtn1->click();
            return window->ProkABS;
        }
        window->BitBtn2->click();
        if (window->ZapABS)
            window->ZapABS->Edit1->setText(QStringLiteral("15"));
        return window->ZapABS;
    }

    // Unlocks the output group and chooses an output.
    void chooseOutput(int item)
    {
        window->CheckBox1->click();
        window->ComboBox2->setCurrentIndex(item);
    }
};
