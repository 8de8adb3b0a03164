#pragma once

#include <span>
#include <string>
#include <utility>

// A scenario whose unit, with the flag "short" set, answers some requests with records cut short of their
// layouts: each cut (the scenario line it goes before, from the line break; the flagged line itself) is put
// before the first such line.
namespace shortrecords {

using Cut = std::pair<const char*, const char*>;

inline std::string withCuts(std::string scenario, std::span<const Cut> cuts)
{
    for (const auto& [line, cut] : cuts) {
        const size_t at = scenario.find(line);
        if (at != std::string::npos)
            scenario.insert(at + 1, cut);
    }
    return scenario;
}

} // namespace shortrecords
