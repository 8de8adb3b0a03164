// A restored link is a start again: the unit that answers may be another one, put behind the adapter while
// the link was lost, or before the next start. What is due to the unit the window left an output on in goes
// out only once the identification (with the record that names the unit, where only that one does) has been
// read and did not name another unit; to another unit it is held back, kept due, and the window says that the
// output may still be on. Every unit window with an output and another unit of its kind, with each adapter
// that drives the output.
#include "frame/FrameTexts.h"
#include "frame/ReleaseRunner.h"
#include "frame/ReleaseTexts.h"
#include "platform/QtText.h"
#include "tests/support/TestTime.h"
#include "tests/support/UnitSimFixture.h"
#include "tests/support/UnitWindowList.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct RestoredCase
{
    const UnitWindowEntry* window;
    const UnitOutput* output;
    ForeignUnit other;
    SimMode mode;
};

std::string caseName(const RestoredCase& c)
{
    std::string other = c.other.scenario;
    other = other.substr(0, other.find('.'));
    return std::string(c.output->name) + "_Then_" + other + (c.mode == SimMode::KLine ? "_KLine" : "_Elm327");
}

void PrintTo(const RestoredCase& c, std::ostream* os)
{
    *os << caseName(c);
}

std::vector<RestoredCase> cases()
{
    std::vector<RestoredCase> out;
    for (const UnitWindowEntry* w : talkingUnitWindows())
        for (const UnitOutput& output : w->outputs)
            for (const ForeignUnit& other : w->foreignUnits)
                for (SimMode mode : {SimMode::KLine, SimMode::Elm327})
                    if (output.linkChecked && (mode == SimMode::KLine || output.elm))
                        out.push_back({w, &output, other, mode});
    return out;
}

} // namespace

class RestoredOtherUnit : public UnitSimFixture<UnitWindow>,
                          public ::testing::WithParamInterface<RestoredCase>
{
  protected:
    const UnitOutput& output() const { return *GetParam().output; }

    size_t offs() const
    {
        const std::vector<SimRequest> all = sim->requests();
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [this](const SimRequest& r) {
            return r.unit == output().address && r.payload == output().off;
        }));
    }

    bool switchedOn() const
    {
        const std::vector<SimRequest> all = sim->requests();
        return std::any_of(all.begin(), all.end(), [this](const SimRequest& r) {
            return r.unit == output().address && r.payload == output().on;
        });
    }

    // Polling is under way once a request repeats three times.
    bool polling() const
    {
        std::map<std::pair<int, Bytes>, int> asked;
        for (const SimRequest& r : sim->requests())
            if (++asked[{r.unit, r.payload}] == 3)
                return true;
        return false;
    }

    qsizetype toldMayBeOn() const { return warnings.count(t(releasetexts::kOutputMayBeOn)); }

    // The window's own unit behind the adapter, the window started.
    void startedWithOwnUnit(const std::string& path)
    {
        const RestoredCase& c = GetParam();
        startSim(c.mode, shippedScenario(c.window->scenario), path);
        showWindow(c.window->make());
        ASSERT_TRUE(startAndConnect());
    }

    // The window's own unit started with its output on, then silent: nothing of it answers any more.
    void outputOnThenSilent(const std::string& path)
    {
        ASSERT_NO_FATAL_FAILURE(startedWithOwnUnit(path));
        output().switchOn(*window);
        ASSERT_TRUE(waitFor([this] { return switchedOn(); })) << logText();
        sim->control("fault noanswer always");
    }

    // Another unit of the kind behind the same adapter, named as such once the window has read it.
    void otherUnitBehind(const std::string& path)
    {
        sim->stop();
        const ForeignUnit& other = GetParam().other;
        startSim(GetParam().mode, otherUnitAlone(other, shippedScenario), path);
        if (other.fault) {
            ASSERT_EQ(sim->control(std::string("fault ") + other.fault).rfind("ok", 0), 0u) << other.fault;
        }
    }

    QString otherNamed() const
    {
        return t(frametexts::kOtherUnit) + QString::fromUtf8(GetParam().other.named);
    }
};

TEST_P(RestoredOtherUnit, GetsNothingOfTheOutputLeftOn)
{
    const std::string path = simlink::ownPath({}).linkPath;
    ASSERT_NO_FATAL_FAILURE(startedWithOwnUnit(path));
    output().switchOn(*window);
    ASSERT_TRUE(waitFor([this] { return switchedOn(); })) << logText();
    // Silent with the output on: the link is given up for lost, its release gone out unheard.
    const size_t before = offs();
    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([&] { return !window->unitConnected() && offs() > before; }, testtime::scaled(20000)))
        << logText();

    // Another unit of the kind behind the same adapter: the reconnection wakes it.
    ASSERT_NO_FATAL_FAILURE(otherUnitBehind(path));
    const QString other = otherNamed();
    ASSERT_TRUE(
        waitFor([&] { return window->unitConnected() && panel(1) == other; }, testtime::scaled(20000)))
        << panel(1).toStdString() << "\n"
        << logText();
    ASSERT_TRUE(waitFor([this] { return polling(); })) << logText();
    EXPECT_EQ(offs(), 0u) << "the release went to another unit\n" << whatHappened();
    // Said through the window's queue, which may not have taken it when the polling is seen on the line.
    EXPECT_TRUE(waitFor([this] { return toldMayBeOn() >= 1; }))
        << "held back without a word: " << warnings.join(u'|').toStdString();

    stopDiagnosis();
    EXPECT_EQ(offs(), 0u) << "the release went to another unit at the stop\n" << whatHappened();
    EXPECT_EQ(panel(1), t(releasetexts::kOutputMayBeOn));
}

// The output's release gone out unheard at the stop (the unit silent): at the next start another unit of the
// kind is behind the adapter, and gets nothing of it.
TEST_P(RestoredOtherUnit, AtTheNextStartGetsNothingOfTheOutputLeftOn)
{
    const std::string path = simlink::ownPath({}).linkPath;
    ASSERT_NO_FATAL_FAILURE(outputOnThenSilent(path));
    stopDiagnosis();
    ASSERT_FALSE(window->diagnosisRunning());
    ASSERT_GT(offs(), 0u) << "nothing went out at the stop\n" << whatHappened();
    const qsizetype told = toldMayBeOn();
    ASSERT_GE(told, 1) << warnings.join(u'|').toStdString();

    ASSERT_NO_FATAL_FAILURE(otherUnitBehind(path));
    window->SpeedButton1Click();
    const QString other = otherNamed();
    ASSERT_TRUE(waitFor([&] { return panel(1) == other; })) << panel(1).toStdString() << "\n" << logText();
    ASSERT_TRUE(waitFor([this] { return polling(); })) << logText();
    EXPECT_EQ(offs(), 0u) << "the release went to another unit\n" << whatHappened();
    EXPECT_TRUE(waitFor([&] { return toldMayBeOn() > told; }))
        << "held back without a word: " << warnings.join(u'|').toStdString();
    // Beside the other unit's name, for as long as it is held: about the window's own unit.
    EXPECT_TRUE(waitFor([&] { return panel(2) == heldWarning(); })) << panel(2).toStdString();

    stopDiagnosis();
    EXPECT_EQ(offs(), 0u) << "the release went to another unit at the stop\n" << whatHappened();
    EXPECT_EQ(panel(1), t(releasetexts::kOutputMayBeOn));
}

// The window's own unit back behind the adapter in the same diagnosis: it takes its release, and from then on
// the window no longer says beside the status that its output may still be on.
TEST_P(RestoredOtherUnit, TheWarningBesideGoesOnceTheOwnUnitTakesItsRelease)
{
    const std::string path = simlink::ownPath({}).linkPath;
    ASSERT_NO_FATAL_FAILURE(outputOnThenSilent(path));
    ASSERT_TRUE(waitFor([&] { return !window->unitConnected(); }, testtime::scaled(20000))) << logText();
    ASSERT_NO_FATAL_FAILURE(otherUnitBehind(path));
    ASSERT_TRUE(waitFor([&] { return panel(2) == heldWarning(); })) << panel(2).toStdString();

    sim->stop();
    startSim(GetParam().mode, shippedScenario(GetParam().window->scenario), path);
    ASSERT_TRUE(waitFor([this] { return offs() == 1 && polling(); }, testtime::scaled(30000)))
        << whatHappened();
    ASSERT_TRUE(waitFor([this] { return panel(1) == t(frametexts::kDataReceived); }))
        << panel(1).toStdString();
    EXPECT_NE(panel(2).toStdString(), heldWarning().toStdString());
}

INSTANTIATE_TEST_SUITE_P(EveryOutput, RestoredOtherUnit, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<RestoredCase>& info) {
                             return caseName(info.param);
                         });

// Another unit of the window's own kind, told from the first only by its identification (another VIN, another
// program), behind the adapter at the next start: the release due to the first unit is held back from it,
// and goes out once the first unit is back. For as long as it is held, the window says that the output may
// still be on; once the release is taken, it no longer does. Every unit window with an output, with each
// adapter that drives it.
namespace {

struct OwnKindCase
{
    const UnitWindowEntry* window;
    const UnitOutput* output;
    SimMode mode;
};

std::string ownKindName(const OwnKindCase& c)
{
    return std::string(c.output->name) + (c.mode == SimMode::KLine ? "_KLine" : "_Elm327");
}

void PrintTo(const OwnKindCase& c, std::ostream* os)
{
    *os << ownKindName(c);
}

std::vector<OwnKindCase> ownKindCases()
{
    std::vector<OwnKindCase> out;
    for (const UnitWindowEntry* w : talkingUnitWindows())
        for (const UnitOutput& output : w->outputs)
            for (SimMode mode : {SimMode::KLine, SimMode::Elm327})
                if (w->identification.answered && (mode == SimMode::KLine || output.elm))
                    out.push_back({w, &output, mode});
    return out;
}

} // namespace

class AnotherOfItsKind : public UnitSimFixture<UnitWindow>, public ::testing::WithParamInterface<OwnKindCase>
{
  protected:
    const UnitOutput& output() const { return *GetParam().output; }

    size_t offsSince(size_t from) const
    {
        const std::vector<SimRequest> all = sim->requests();
        return static_cast<size_t>(std::count_if(
            all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end(),
            [this](const SimRequest& r) { return r.unit == output().address && r.payload == output().off; }));
    }

    bool pollingSince(size_t from) const
    {
        const std::vector<SimRequest> all = sim->requests();
        std::map<std::pair<int, Bytes>, int> asked;
        for (size_t i = from; i < all.size(); ++i)
            if (++asked[{all[i].unit, all[i].payload}] == 3)
                return true;
        return false;
    }

    std::string scenario(bool other) const
    {
        std::string text = shippedScenario(GetParam().window->scenario);
        const UnitIdentification& id = GetParam().window->identification;
        const size_t at = text.find(id.answered);
        if (other && at != std::string::npos)
            text.replace(at, std::string(id.answered).size(), id.otherUnitAnswers);
        return text;
    }

    void behindTheAdapter(bool other, const std::string& path)
    {
        if (sim)
            sim->stop();
        startSim(GetParam().mode, scenario(other), path);
    }

    // A start that has read the unit and polls it.
    void startedAndPolling()
    {
        const size_t from = sim->requests().size();
        window->SpeedButton1Click();
        ASSERT_TRUE(waitFor([&] { return pollingSince(from) || !window->diagnosisRunning(); })) << logText();
        ASSERT_TRUE(window->diagnosisRunning()) << logText();
    }

    // The output switched on in the first unit, silent at the stop: its release went out unheard, and is due.
    void leftOnInTheFirst(const std::string& path)
    {
        ASSERT_NO_FATAL_FAILURE(behindTheAdapter(false, path));
        ASSERT_NE(scenario(true), scenario(false)) << "the identification is not in the scenario";
        showWindow(GetParam().window->make());
        ASSERT_TRUE(startAndConnect()) << logText();
        for (const SimRequest& r : sim->requests())
            if (!r.payload.empty() && r.payload[0] == 0x10)
                sessionOpening = r.payload;
        output().switchOn(*window);
        ASSERT_TRUE(waitFor([this] {
            const std::vector<SimRequest> all = sim->requests();
            return std::any_of(all.begin(), all.end(), [this](const SimRequest& r) {
                return r.unit == output().address && r.payload == output().on;
            });
        })) << logText();
        sim->control("fault noanswer always");
        stopDiagnosis();
        ASSERT_GT(offsSince(0), 0u) << whatHappened();
    }

    // The other unit read and polled: the window says, and keeps saying over its passes, that the first
    // unit's output may still be on.
    void saysTheHeldReleaseWhilePolling()
    {
        const QString warning = heldWarning();
        ASSERT_TRUE(waitFor([&] { return panel(1) == warning; }))
            << "said only for a moment: " << panel(1).toStdString() << "\n"
            << whatHappened();
        ASSERT_NO_FATAL_FAILURE(morePasses());
        EXPECT_EQ(panel(1), warning) << "said only for a moment";
    }

    void morePasses()
    {
        const size_t from = sim->requests().size();
        ASSERT_TRUE(waitFor([&] { return pollingSince(from); })) << logText();
    }

    // The request that opened the first unit's diagnostic session at its start (none: it has none).
    Bytes sessionOpening;

    // The program's end: what is still due to a unit goes out once more by the start of the window that
    // reached it, each try run to its end.
    void programEnds()
    {
        for (const ReleaseLedger::Due& due : releases.due()) {
            ASSERT_TRUE(due.Where.Runner->startReleaseRun(due.Where)) << logText();
            ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); })) << logText();
        }
    }

    std::vector<SimRequest> requestsFrom(size_t from) const
    {
        const std::vector<SimRequest> all = sim->requests();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }

    // The end's requests (a simulator started anew for it) to a unit not read yet: nothing before the wake-up
    // (the K-Line adapter's StartCommunication; the ELM327 wakes with a command of its own), and
    // StopCommunication only last, closing the session the end opened.
    void expectNothingBeforeTheWakeUp() const
    {
        const std::vector<SimRequest> all = sim->requests();
        ASSERT_FALSE(all.empty()) << "the unit behind the adapter was not asked";
        if (GetParam().mode == SimMode::KLine) {
            EXPECT_EQ(all.front().payload, Bytes{0x81}) << whatHappened();
        }
        const auto stops = std::count_if(all.begin(), all.end(),
                                         [](const SimRequest& r) { return r.payload == Bytes{0x82}; });
        EXPECT_EQ(stops, 1) << whatHappened();
        EXPECT_EQ(all.back().payload, Bytes{0x82}) << whatHappened();
    }

    // The wake-ups the unit received since: K-Line StartCommunication requests, or the ELM327's own.
    size_t wakeUpsSince(size_t from, size_t commandsFrom) const
    {
        const std::vector<SimRequest> asked = requestsFrom(from);
        const std::vector<std::string> commands = sim->commands();
        return static_cast<size_t>(
            std::count_if(asked.begin(), asked.end(),
                          [](const SimRequest& r) { return r.payload == Bytes{0x81}; }) +
            std::count(commands.begin() +
                           static_cast<std::ptrdiff_t>(std::min(commandsFrom, commands.size())),
                       commands.end(), std::string("ATFI")));
    }
};

TEST_P(AnotherOfItsKind, GetsNothingOfTheOutputLeftOnInTheFirst)
{
    const std::string path = simlink::ownPath({}).linkPath;
    ASSERT_NO_FATAL_FAILURE(leftOnInTheFirst(path));
    const qsizetype told = warnings.count(t(releasetexts::kOutputMayBeOn));

    ASSERT_NO_FATAL_FAILURE(behindTheAdapter(true, path));
    ASSERT_NO_FATAL_FAILURE(startedAndPolling());
    EXPECT_EQ(offsSince(0), 0u) << "the release went to another unit\n" << whatHappened();
    // Said through the window's queue, which may not have taken it when the polling is seen on the line.
    EXPECT_TRUE(waitFor([&] { return warnings.count(t(releasetexts::kOutputMayBeOn)) > told; }))
        << "held back without a word: " << warnings.join(u'|').toStdString();
    ASSERT_NO_FATAL_FAILURE(saysTheHeldReleaseWhilePolling());
    stopDiagnosis();
    EXPECT_EQ(offsSince(0), 0u) << "the release went to another unit at the stop\n" << whatHappened();
    EXPECT_EQ(panel(1), t(releasetexts::kOutputMayBeOn));

    // Held back, not dropped: the first unit gets it at its next start.
    ASSERT_NO_FATAL_FAILURE(behindTheAdapter(false, path));
    ASSERT_NO_FATAL_FAILURE(startedAndPolling());
    EXPECT_EQ(offsSince(0), 1u) << whatHappened();
}

// The first unit comes back in the same diagnosis (the adapter pulled out and plugged in with it behind): its
// release is taken, and the window no longer says that the output may be on, neither while it polls nor
// after the stop.
TEST_P(AnotherOfItsKind, SaysTheHeldReleaseUntilTheFirstTakesIt)
{
    const std::string path = simlink::ownPath({}).linkPath;
    ASSERT_NO_FATAL_FAILURE(leftOnInTheFirst(path));
    ASSERT_NO_FATAL_FAILURE(behindTheAdapter(true, path));
    ASSERT_NO_FATAL_FAILURE(startedAndPolling());
    ASSERT_NO_FATAL_FAILURE(saysTheHeldReleaseWhilePolling());
    ASSERT_EQ(offsSince(0), 0u) << whatHappened();

    // A simulator of its own: its requests are the first unit's alone.
    ASSERT_NO_FATAL_FAILURE(behindTheAdapter(false, path));
    ASSERT_TRUE(waitFor([&] { return offsSince(0) == 1 && pollingSince(0); }, testtime::scaled(30000)))
        << whatHappened();
    const QString received = t(frametexts::kDataReceived);
    EXPECT_TRUE(waitFor([&] { return panel(1) == received; })) << panel(1).toStdString();
    ASSERT_NO_FATAL_FAILURE(morePasses());
    EXPECT_EQ(panel(1), received);
    stopDiagnosis();
    EXPECT_EQ(panel(1), t(frametexts::kDiagnosisEnded));
}

// At the program's end the release goes out as the window's start would send it: the unit woken once, read as
// the start reads it and put into its session, then the release, then the session closed.
TEST_P(AnotherOfItsKind, AtTheProgramsEndTheUnitItIsDueToTakesItInItsSession)
{
    const std::string path = simlink::ownPath({}).linkPath;
    ASSERT_NO_FATAL_FAILURE(leftOnInTheFirst(path));
    ASSERT_NO_FATAL_FAILURE(behindTheAdapter(false, path));
    ASSERT_NO_FATAL_FAILURE(programEnds());
    const std::vector<SimRequest> all = sim->requests();
    const auto off = std::find_if(all.begin(), all.end(), [this](const SimRequest& r) {
        return r.unit == output().address && r.payload == output().off;
    });
    ASSERT_NE(off, all.end()) << "the release did not go out at the end\n" << whatHappened();
    EXPECT_TRUE(off->answered);
    EXPECT_EQ(offsSince(0), 1u) << whatHappened();
    const std::vector<SimRequest> before(all.begin(), off);
    EXPECT_TRUE(
        std::any_of(before.begin(), before.end(),
                    [](const SimRequest& r) { return r.payload != Bytes{0x81} && r.payload != Bytes{0x82}; }))
        << "released before the unit was read\n"
        << whatHappened();
    if (!sessionOpening.empty()) {
        EXPECT_TRUE(std::any_of(before.begin(), before.end(),
                                [this](const SimRequest& r) { return r.payload == sessionOpening; }))
            << "released outside the session it needs\n"
            << whatHappened();
    }
    EXPECT_NO_FATAL_FAILURE(expectNothingBeforeTheWakeUp());
    EXPECT_TRUE(releases.due().empty());
}

// Another unit of the kind behind the adapter at the program's end (the adapter moved to the next car): it is
// woken and read before anything else goes to it, gets nothing, its session is closed, and the release stays
// due to the first.
TEST_P(AnotherOfItsKind, AtTheProgramsEndGetsNothingEither)
{
    const std::string path = simlink::ownPath({}).linkPath;
    ASSERT_NO_FATAL_FAILURE(leftOnInTheFirst(path));
    ASSERT_NO_FATAL_FAILURE(behindTheAdapter(true, path));
    ASSERT_NO_FATAL_FAILURE(programEnds());
    EXPECT_EQ(offsSince(0), 0u) << "the release went to another unit\n" << whatHappened();
    EXPECT_NO_FATAL_FAILURE(expectNothingBeforeTheWakeUp());
    EXPECT_FALSE(releases.due().empty());
}

// The unit silent at the program's end: it is woken once, not with a whole connection's attempts, and the
// release stays due.
TEST_P(AnotherOfItsKind, AtTheProgramsEndASilentUnitIsWokenOnce)
{
    const std::string path = simlink::ownPath({}).linkPath;
    ASSERT_NO_FATAL_FAILURE(leftOnInTheFirst(path));
    const size_t from = sim->requests().size();
    const size_t commandsFrom = sim->commands().size();
    ASSERT_NO_FATAL_FAILURE(programEnds());
    EXPECT_EQ(wakeUpsSince(from, commandsFrom), 1u) << whatHappened();
    EXPECT_EQ(offsSince(from), 0u) << whatHappened();
    EXPECT_FALSE(releases.due().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryOutput, AnotherOfItsKind, ::testing::ValuesIn(ownKindCases()),
                         [](const ::testing::TestParamInfo<OwnKindCase>& info) {
                             return ownKindName(info.param);
                         });
