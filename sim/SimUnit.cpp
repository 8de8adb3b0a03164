/*
 * Works out what one control unit replies to one request. answer() first applies the session gate,
 * then passes the request either to the seed and key exchange or to the scenario's rules with a
 * few built-in replies behind them, and at the end reads the result to open or close the session.
 * The session, the time of the last accepted request, the outstanding seed and the rule flags live
 * on between calls, so the same bytes can get different replies. Nothing here waits or sends: the
 * time comes in as a parameter.
 */
#include "sim/SimUnit.h"

#include "decode/SeedKey.h"

#include <algorithm>

namespace {

constexpr uint8_t StartCommunication = 0x81;
constexpr uint8_t StopCommunication = 0x82;
constexpr uint8_t SecurityAccess = 0x27;
constexpr uint8_t TesterPresent = 0x3E;

// Negative response codes.
constexpr uint8_t ServiceNotSupported = 0x11;
constexpr uint8_t SubFunctionNotSupported = 0x12;
constexpr uint8_t SequenceError = 0x24;
constexpr uint8_t InvalidKey = 0x35;

} // namespace

std::vector<uint8_t> negativeAnswer(uint8_t service, uint8_t code)
{
    return {0x7F, service, code};
}

SimUnit::SimUnit(UnitDef def, TimePoint start, unsigned randomSeed)
    : def_(std::move(def)), start_(start), rng_(randomSeed)
{
}

bool SimUnit::inSession(TimePoint now) const
{
    if (!session_)
        return false;
    // A time-out of 0 or less means the session never expires. The limit itself still counts as
    // inside: with 5000 ms, a request exactly 5000 ms after the last one is accepted.
    return def_.sessionTimeoutMs <= 0 ||
           now - lastRequest_ <= std::chrono::milliseconds(def_.sessionTimeoutMs);
}

SimUnit::Frames SimUnit::answer(const std::vector<uint8_t>& request, TimePoint now, bool woken,
                                bool needSession)
{
    if (request.empty())
        return {};
    const uint8_t service = request[0];
    const bool strict = needSession && def_.strictSession;
    if (service == StartCommunication) {
        // A session still running can be started again without a new wake-up.
        if (strict && !woken && !inSession(now))
            return {};
    } else if (strict && !inSession(now) && service != StopCommunication) {
        // StopCommunication is acknowledged also outside a session, so that a connect that first ends
        // any old session does not wait out a time-out.
        session_ = false;
        return {};
    }
    // Set only for requests that passed the gate, so a refused one does not prolong a session; one
    // that gets a negative answer does.
    lastRequest_ = now;

    Frames frames;
    if (service == SecurityAccess && def_.security)
        frames = security(request);
    else
        frames = fromRules(request, now);

    // The last frame decides, as response-pending frames may come before it. A positive answer
    // carries the service with bit 0x40 set: 0x81 gives 0xC1, 0x82 gives 0xC2.
    const bool positive = !frames.empty() && !frames.back().empty() && frames.back()[0] == (service | 0x40);
    if (service == StartCommunication && positive)
        session_ = true;
    if (service == StopCommunication && positive)
        session_ = false;
    return frames;
}

SimUnit::Frames SimUnit::fromRules(const std::vector<uint8_t>& request, TimePoint now)
{
    const double t = std::chrono::duration<double>(now - start_).count();
    for (const Rule& rule : def_.rules) {
        if (!rule.matches(request))
            continue;
        const auto holds = [this](const auto& need) {
            // count() is 0 or 1, so a flag that was never set satisfies a rule that needs it
            // cleared.
            return flags_.count(need.first) == size_t{need.second};
        };
        if (!std::all_of(rule.needFlags.begin(), rule.needFlags.end(), holds))
            continue;
        // The first rule that matches and whose flags hold wins, so the order in the scenario
        // matters. Its flags change even if it has no answers.
        for (const auto& [flag, set] : rule.setFlags)
            setFlag(flag, set);
        Frames frames;
        for (const AnswerTemplate& a : rule.answers)
            frames.push_back(Scenario::render(a, request, t, rng_));
        return frames;
    }
    // Common services answer without a rule, so a scenario only lists what is special about its unit.
    switch (request[0]) {
    case StartCommunication:
        return {{0xC1, 0xEF, 0x8F}};
    case StopCommunication:
        return {{0xC2}};
    case TesterPresent:
        return {{0x7E}};
    default:
        break;
    }
    if (def_.silentUnknown)
        return {};
    // With a rule for 21 01 only, a request 21 05 gets 7F 21 12; with no rule for 21 at all it
    // gets 7F 21 11. A negative first pattern element stands for any service.
    bool serviceKnown = std::any_of(def_.rules.begin(), def_.rules.end(), [&](const Rule& r) {
        return r.pattern[0] < 0 || r.pattern[0] == request[0];
    });
    return {negativeAnswer(request[0], serviceKnown ? SubFunctionNotSupported : ServiceNotSupported)};
}

// Seed request [27 01 r code...]: the access code bytes that came must be the unit's; key request
// [27 02 k1 k2 k3 k4] must carry the key of the last seed, most significant byte first.
SimUnit::Frames SimUnit::security(const std::vector<uint8_t>& request)
{
    const SecurityDef& sec = *def_.security;
    const uint8_t level = request.size() > 1 ? request[1] : 0;
    if (level == 0x01) {
        uint8_t code[8];
        SeedKey::accessCodeBytes(sec.accessCode, code);
        // Counts the code bytes from index 3 on, at most 8: a request of 5 bytes has 2 compared.
        // Without the size check below, a request with none would pass, as an empty range always
        // compares equal.
        size_t sent = std::min<size_t>(request.size() > 3 ? request.size() - 3 : 0, 8);
        if (request.size() < 4 || !std::equal(code, code + sent, request.begin() + 3)) {
            seed_.reset();
            return {negativeAnswer(SecurityAccess, InvalidKey)};
        }
        seed_ = sec.fixedSeed ? *sec.fixedSeed : uint32_t(rng_());
        uint32_t s = *seed_;
        return {{0x67, 0x01, uint8_t(s >> 24), uint8_t(s >> 16), uint8_t(s >> 8), uint8_t(s)}};
    }
    if (level == 0x02) {
        if (!seed_)
            return {negativeAnswer(SecurityAccess, SequenceError)};
        auto key = SeedKey::computeKey(sec.algorithm, sec.accessCode, *seed_);
        // A seed serves one key request, right or wrong: another try without a new seed gets 7F 27
        // 24. The key has to be computed before this line.
        seed_.reset();
        if (request.size() != 6 || !key)
            return {negativeAnswer(SecurityAccess, InvalidKey)};
        uint32_t got =
            uint32_t(request[2]) << 24 | uint32_t(request[3]) << 16 | uint32_t(request[4]) << 8 | request[5];
        if (got != *key)
            return {negativeAnswer(SecurityAccess, InvalidKey)};
        return {{0x67, 0x02, 0x34}};
    }
    return {negativeAnswer(SecurityAccess, SubFunctionNotSupported)};
}
