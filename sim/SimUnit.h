#pragma once

#include "sim/Scenario.h"

#include <chrono>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

// One control unit behind the adapter: its session, its security access and its scenario rules.
class SimUnit
{
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Frames = std::vector<std::vector<uint8_t>>;

    SimUnit(UnitDef def, TimePoint start, unsigned randomSeed);

    const UnitDef& def() const { return def_; }
    uint8_t address() const { return def_.address; }
    int p2Ms(int fallback) const { return def_.p2Ms >= 0 ? def_.p2Ms : fallback; }

    // The answer payloads to a request, in order; none when the unit stays silent.
    // woken: a wake-up preceded this request. needSession: the unit answers only inside a session
    // (a plain K-Line adapter); an ELM327 keeps the bus awake itself.
    Frames answer(const std::vector<uint8_t>& request, TimePoint now, bool woken, bool needSession);
    bool inSession(TimePoint now) const;
    // The flags its rules (or setFlag) have set, by name.
    const std::set<std::string>& flags() const { return flags_; }
    void endSession() { session_ = false; }
    // Sets or clears a flag of the scenario's rules, as an answer's "+NAME" / "-NAME" does.
    void setFlag(const std::string& name, bool set)
    {
        if (set)
            flags_.insert(name);
        else
            flags_.erase(name);
    }

  private:
    UnitDef def_;
    TimePoint start_;
    std::mt19937 rng_;
    bool session_ = false;
    TimePoint lastRequest_{};
    std::optional<uint32_t> seed_;
    std::set<std::string> flags_;

    Frames fromRules(const std::vector<uint8_t>& request, TimePoint now);
    Frames security(const std::vector<uint8_t>& request);
};

std::vector<uint8_t> negativeAnswer(uint8_t service, uint8_t code);
