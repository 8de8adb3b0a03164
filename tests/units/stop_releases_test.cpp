// Whatever way a diagnosis ends, nothing the window switched on or set moving keeps running in the unit:
// every unit window with outputs or motions, against its simulated unit, switches one on, then the
// diagnosis ends in each way a user (or the link) can end it. The unit's record must show the output's off
// or stop request, byte for byte and at the unit's address, after the switch-on and before the requests
// that close the session.
#include "frame/EngineHooks.h"
#include "frame/FrameTexts.h"
#include "frame/HexText.h"
#include "frame/ReleaseTexts.h"
#include "link/LiveSettings.h"
#include "link/PortSearch.h"
#include "link/TCOMPortFunc.h"
#include "platform/QtText.h"
#include "platform/WorkerThread.h"
#include "tests/support/RestoredSession.h"
#include "tests/support/UnitSimFixture.h"
#include "tests/support/UnitWindowList.h"
#include "units/security/aps/TAPS6.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

namespace {

using Bytes = std::vector<uint8_t>;

// One unit window's output or motion, with the window (prepared for its unit, not shown).
struct OutputCase : UnitOutput
{
    const char* scenario;
    std::function<std::unique_ptr<UnitWindow>()> make;
    int code; // the window's unit
};

// Every output of every unit window.
const std::vector<OutputCase>& outputCases()
{
    static const std::vector<OutputCase> cases = [] {
        std::vector<OutputCase> out;
        for (const UnitWindowEntry* unit : talkingUnitWindows())
            for (const UnitOutput& output : unit->outputs)
                out.push_back({output, unit->scenario, unit->make, unit->code});
        return out;
    }();
    return cases;
}

enum class Ending { StopButton, Esc, AltF4, WindowClose, WindowDestroyed, LinkLost };

const char* endingName(Ending e)
{
    switch (e) {
    case Ending::StopButton:
        return "StopButton";
    case Ending::Esc:
        return "Esc";
    case Ending::AltF4:
        return "AltF4";
    case Ending::WindowClose:
        return "WindowClose";
    case Ending::WindowDestroyed:
        return "WindowDestroyed";
    case Ending::LinkLost:
        return "LinkLost";
    }
    return "";
}

struct Row
{
    size_t unit;
    Ending ending;
    SimMode mode = SimMode::KLine;
    bool searched = false; // the port list on AUTO: the program's own port search finds the adapter
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << outputCases()[row.unit].name << "_" << endingName(row.ending);
}

// The Priora siren stopped by Esc, with either adapter.
std::vector<Row> prioraSirenOnBothAdapters()
{
    std::vector<Row> out;
    for (size_t u = 0; u < outputCases().size(); ++u)
        if (std::string_view(outputCases()[u].name) == "PrioraSiren")
            for (SimMode mode : {SimMode::KLine, SimMode::Elm327})
                out.push_back({u, Ending::Esc, mode});
    return out;
}

std::string adapterName(const ::testing::TestParamInfo<Row>& info)
{
    return info.param.mode == SimMode::KLine ? "KLine" : "Elm327";
}

// Every unit with every way of ending; a lost link where the window notices it.
std::vector<Row> rows()
{
    std::vector<Row> out;
    for (size_t u = 0; u < outputCases().size(); ++u)
        for (Ending e : {Ending::StopButton, Ending::Esc, Ending::AltF4, Ending::WindowClose,
                         Ending::WindowDestroyed, Ending::LinkLost})
            if (e != Ending::LinkLost || outputCases()[u].linkChecked)
                out.push_back({u, e});
    return out;
}

// Requests that end a session (StopDiagnosticSession, StopCommunication) or start a new one after a lost
// link (StartCommunication).
bool closesSession(const Bytes& payload)
{
    return payload == Bytes{0x82} || payload == Bytes{0x20} || payload == Bytes{0x81};
}

// A session's requests past its opening: the unit's diagnostic session (StartDiagnosticSession), which the
// releases of a unit that has one need.
std::vector<SimRequest> pastOpening(std::vector<SimRequest> session)
{
    const auto opening = [](const SimRequest& r) { return !r.payload.empty() && r.payload[0] == 0x10; };
    session.erase(session.begin(), std::find_if_not(session.begin(), session.end(), opening));
    return session;
}

// Polling is under way once a request repeats; before that the identification is read.
bool pollingIn(const std::vector<SimRequest>& session)
{
    std::set<std::pair<int, std::vector<uint8_t>>> seen;
    for (const SimRequest& r : session)
        if (!seen.insert({r.unit, r.payload}).second)
            return true;
    return false;
}

} // namespace

class OutputsReleased : public UnitSimFixture<UnitWindow>, public ::testing::WithParamInterface<Row>
{
  protected:
    const OutputCase& unit() const { return outputCases()[GetParam().unit]; }

    void open(SimMode mode = SimMode::KLine)
    {
        startSim(mode, shippedScenario(unit().scenario));
        showWindow(unit().make());
    }

    // The position of the last switch-on in the unit's record.
    std::optional<size_t> lastOn(const std::vector<SimRequest>& all) const
    {
        std::optional<size_t> at;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].unit == unit().address && all[i].payload == unit().on)
                at = i;
        return at;
    }

    bool switchedOn() const { return lastOn(sim->requests()).has_value(); }

    // After the switch-on: the position of its off request at the unit's address, and of the first request
    // that closes the session (at any address).
    struct After
    {
        std::optional<size_t> off;
        std::optional<size_t> closing;
    };
    After afterOn() const
    {
        const std::vector<SimRequest> all = sim->requests();
        After after;
        const std::optional<size_t> on = lastOn(all);
        if (!on)
            return after;
        for (size_t i = *on + 1; i < all.size(); ++i) {
            if (!after.off && all[i].unit == unit().address && all[i].payload == unit().off)
                after.off = i;
            if (!after.closing && closesSession(all[i].payload))
                after.closing = i;
        }
        return after;
    }

    void end(Ending ending)
    {
        switch (ending) {
        case Ending::StopButton:
            window->SpeedButton2Click();
            break;
        case Ending::Esc:
            QTest::keyClick(window.get(), Qt::Key_Escape);
            break;
        case Ending::AltF4:
            QTest::keyClick(window.get(), Qt::Key_F4, Qt::AltModifier);
            break;
        case Ending::WindowClose:
            window->close();
            break;
        case Ending::WindowDestroyed:
            window.reset(); // as at the program's end: the thread is stopped and joined
            return;
        case Ending::LinkLost:
            sim->control("fault noanswer always");
            ASSERT_TRUE(waitFor([this] { return afterOn().closing.has_value(); }));
            return;
        }
        ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    }
};

TEST_P(OutputsReleased, OffRequestGoesOutBeforeTheSessionCloses)
{
    open();
    ASSERT_TRUE(startAndConnect());
    unit().switchOn(*window);
    ASSERT_TRUE(waitFor([this] { return switchedOn(); }));
    ASSERT_NO_FATAL_FAILURE(end(GetParam().ending));
    const After after = afterOn();
    ASSERT_TRUE(after.off.has_value()) << "no off request after the switch-on";
    ASSERT_TRUE(after.closing.has_value()) << "the session was not closed";
    EXPECT_LT(*after.off, *after.closing);
    if (GetParam().ending == Ending::LinkLost)
        sim->clearFaults();
}

INSTANTIATE_TEST_SUITE_P(EveryUnitEveryEnding, OutputsReleased, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::ostringstream name;
                             name << info.param;
                             return name.str();
                         });

// Only what is still on is switched off at the end, each off request once: an output the user switched off
// again is left alone.
class Aps6OutputsAtTheEnd : public UnitSimFixture<TAPS6>
{
};

TEST_F(Aps6OutputsAtTheEnd, OnlyWhatIsStillOnIsSwitchedOff)
{
    startSim(SimMode::KLine, shippedScenario("aps6.txt"));
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    const Bytes buzzerOff{0x30, 0x57, 0x00};
    const Bytes indicatorOff{0x30, 0x61, 0x06, 0x00};
    for (int item : {2, 3, 2}) {
        window->ComboBox1->setCurrentIndex(item);
        window->Button3->click();
        ASSERT_TRUE(waitFor([this] { return window->CommandCode.load() == 0; }));
    }
    window->ComboBox1->setCurrentIndex(3);
    window->Button2->click();
    ASSERT_TRUE(waitForCountTo(0xC0, indicatorOff, 1));
    // Its exchange over: the pass has gone on to the trouble codes.
    ASSERT_TRUE(waitFor([&] {
        const std::vector<Bytes> all = payloadsTo(0xC0);
        const auto off = std::find(all.begin(), all.end(), indicatorOff);
        return std::find(off, all.end(), Bytes{0x18, 0x00}) != all.end();
    }));
    stopDiagnosis();
    const std::vector<Bytes> all = payloadsTo(0xC0);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), (Bytes{0x82}));
    EXPECT_EQ(all[all.size() - 2], buzzerOff);
    EXPECT_EQ(countTo(0xC0, buzzerOff), 1u);
    EXPECT_EQ(countTo(0xC0, indicatorOff), 1u);
}

// An off request the unit did not hear (it fell silent with the output on) is not forgotten: once the unit
// answers again, it goes out in the restored session as soon as the unit has been read again (the unit behind
// the adapter may be another one now), before any polling request, and once it was answered it does not go
// out again, not even when the diagnosis ends.
class ReleasedAgainAfterALostLink : public OutputsReleased
{
  protected:
    size_t silentFrom = 0; // the requests before the unit fell silent

    // The requests after the wake-up that restored the link; none before.
    std::vector<SimRequest> restoredSession() const { return ::restoredSession(sim->requests(), silentFrom); }

    // The output switched on, then the unit silent until the link is lost and the off request has gone out
    // into the silence, then answering again (unless it is to stay silent).
    void silencedWithTheOutputOn(SimMode mode, bool answerAgain = true)
    {
        open(mode);
        ASSERT_TRUE(startAndConnect());
        unit().switchOn(*window);
        ASSERT_TRUE(waitFor([this] { return switchedOn(); }));
        // Counted once the silence holds: a poll answered just before it is no answer after it.
        sim->control("fault noanswer always");
        silentFrom = sim->requests().size();
        ASSERT_TRUE(waitFor([this] {
            const std::vector<SimRequest> all = sim->requests();
            return !window->unitConnected() &&
                   offsIn({all.begin() + static_cast<std::ptrdiff_t>(silentFrom), all.end()}) > 0;
        })) << logText();
        if (answerAgain)
            sim->clearFaults();
    }

    bool pollingAgain() const { return pollingIn(restoredSession()); }

    size_t offsIn(const std::vector<SimRequest>& requests) const
    {
        return static_cast<size_t>(
            std::count_if(requests.begin(), requests.end(), [this](const SimRequest& r) {
                return r.unit == unit().address && r.payload == unit().off;
            }));
    }
};

TEST_P(ReleasedAgainAfterALostLink, UnheardOffRequestGoesOutBeforeThePollingOnceTheUnitAnswers)
{
    ASSERT_NO_FATAL_FAILURE(silencedWithTheOutputOn(SimMode::KLine));
    // Polling is under way again once a request repeats; before that the identification is read again.
    ASSERT_TRUE(waitFor([this] { return pollingAgain(); })) << logText();

    // In the unit's session, when it has one.
    const std::vector<SimRequest> restored = pastOpening(restoredSession());
    const auto off = std::find_if(restored.begin(), restored.end(), [this](const SimRequest& r) {
        return r.unit == unit().address && r.payload == unit().off;
    });
    ASSERT_NE(off, restored.end()) << logText();
    EXPECT_FALSE(pollingIn({restored.begin(), off})) << "polled before the release\n" << logText();
    EXPECT_EQ(offsIn(restored), 1u);

    stopDiagnosis();
    EXPECT_EQ(offsIn(restoredSession()), 1u) << "an answered off request went out again";
    EXPECT_EQ(restoredSession().back().payload, (Bytes{0x82})) << logText();
}

// The ELM327 answers "NO DATA" for a silent unit: that is no acknowledgement of the off request, which goes
// out again, before the polling, once the unit answers.
class ReleasedAgainWithTheElm327 : public ReleasedAgainAfterALostLink
{
};

TEST_P(ReleasedAgainWithTheElm327, NoDataIsNoAcknowledgement)
{
    ASSERT_NO_FATAL_FAILURE(silencedWithTheOutputOn(SimMode::Elm327));
    const auto answeredAfterSilence = [this] {
        const std::vector<SimRequest> all = sim->requests();
        std::vector<SimRequest> out;
        std::copy_if(all.begin() + static_cast<std::ptrdiff_t>(silentFrom), all.end(),
                     std::back_inserter(out), [](const SimRequest& r) { return r.answered; });
        return out;
    };
    ASSERT_TRUE(waitFor([&] { return pollingIn(answeredAfterSilence()); })) << logText();
    const std::vector<SimRequest> answered = answeredAfterSilence();
    const auto off = std::find_if(answered.begin(), answered.end(), [this](const SimRequest& r) {
        return r.unit == unit().address && r.payload == unit().off;
    });
    ASSERT_NE(off, answered.end()) << logText();
    EXPECT_FALSE(pollingIn({answered.begin(), off})) << "polled before the release\n" << logText();
    EXPECT_EQ(offsIn(answered), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryUnit, ReleasedAgainAfterALostLink, ::testing::ValuesIn([] {
                             std::vector<Row> out;
                             for (size_t u = 0; u < outputCases().size(); ++u)
                                 out.push_back({u, Ending::LinkLost});
                             return out;
                         }()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(outputCases()[info.param.unit].name);
                         });

// The units whose outputs an ELM327 drives.
INSTANTIATE_TEST_SUITE_P(ElmUnits, ReleasedAgainWithTheElm327, ::testing::ValuesIn([] {
                             std::vector<Row> out;
                             for (size_t u = 0; u < outputCases().size(); ++u)
                                 if (outputCases()[u].elm)
                                     out.push_back({u, Ending::LinkLost});
                             return out;
                         }()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(outputCases()[info.param.unit].name);
                         });

// The user stops while the link is lost, the off request gone out unheard into the silence: it goes out once
// more at the stop, the window says that the output may still be on, and at the next start of the unit the
// off request goes out once the identification has told the unit is the window's own, before anything is
// polled; once the unit took it, nothing more is said. Also when the window is gone meanwhile, and the unit
// is started from a new one.
class ReleasedAtTheNextStart : public ReleasedAgainAfterALostLink
{
  protected:
    std::vector<SimRequest> since(size_t from) const
    {
        const std::vector<SimRequest> all = sim->requests();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }

    // A start's requests after its wake-up.
    std::vector<SimRequest> startedSession(size_t from) const
    {
        std::vector<SimRequest> session = since(from);
        std::erase_if(session, [](const SimRequest& r) {
            return r.payload == Bytes{0x81} || r.payload == Bytes{0x82};
        });
        return session;
    }

    qsizetype toldMayBeOn() const { return warnings.count(t(releasetexts::kOutputMayBeOn)); }
};

TEST_P(ReleasedAtTheNextStart, UnheardAtTheStopItGoesOutFirstAtTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(silencedWithTheOutputOn(GetParam().mode, /*answerAgain=*/false));
    const size_t stopFrom = sim->requests().size();
    if (GetParam().ending == Ending::WindowDestroyed) {
        window.reset();
    } else {
        QTest::keyClick(window.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    }
    EXPECT_GT(offsIn(since(stopFrom)), 0u) << "nothing went out at the stop";
    if (window) {
        EXPECT_EQ(toldMayBeOn(), 1) << warnings.join(u'|').toStdString();
        EXPECT_EQ(panel(1), t(releasetexts::kOutputMayBeOn)) << "the warning did not stay";
    }

    sim->clearFaults();
    if (!window)
        showWindow(unit().make());
    const size_t startFrom = sim->requests().size();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([&] { return pollingIn(startedSession(startFrom)); })) << whatHappened();
    const std::vector<SimRequest> started = pastOpening(startedSession(startFrom));
    const auto off = std::find_if(started.begin(), started.end(), [this](const SimRequest& r) {
        return r.unit == unit().address && r.payload == unit().off;
    });
    ASSERT_NE(off, started.end()) << logText();
    EXPECT_FALSE(pollingIn({started.begin(), off})) << "polled before the release\n" << logText();
    EXPECT_EQ(offsIn(started), 1u);

    stopDiagnosis();
    EXPECT_EQ(offsIn(startedSession(startFrom)), 1u) << "a release taken went out again";
    EXPECT_LE(toldMayBeOn(), 1);
}

// Every window with outputs with the K-Line adapter, and with the ELM327 those whose outputs it drives; the
// window closed for good during the outage once.
// A start while the unit is still silent ends with the same warning: the release still waits for the unit.
class StillUnheard : public ReleasedAtTheNextStart
{
};

TEST_P(StillUnheard, AStartThatNeverReachesTheUnitSaysItToo)
{
    ASSERT_NO_FATAL_FAILURE(silencedWithTheOutputOn(GetParam().mode, /*answerAgain=*/false));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    ASSERT_EQ(panel(1), t(releasetexts::kOutputMayBeOn));

    window->SpeedButton1Click();
    ASSERT_TRUE(window->diagnosisRunning());
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    EXPECT_EQ(panel(1), t(releasetexts::kOutputMayBeOn)) << logText();
    EXPECT_EQ(toldMayBeOn(), 2);
}

INSTANTIATE_TEST_SUITE_P(PrioraSiren, StillUnheard, ::testing::ValuesIn(prioraSirenOnBothAdapters()),
                         adapterName);

INSTANTIATE_TEST_SUITE_P(EveryWindow, ReleasedAtTheNextStart, ::testing::ValuesIn([] {
                             std::vector<Row> out;
                             for (size_t u = 0; u < outputCases().size(); ++u) {
                                 const std::string_view name = outputCases()[u].name;
                                 out.push_back({u, Ending::Esc, SimMode::KLine});
                                 if (name.starts_with("Priora") || name == "KalinaLuxBuzzer")
                                     out.push_back({u, Ending::Esc, SimMode::Elm327});
                                 if (name == "PrioraSiren")
                                     out.push_back({u, Ending::WindowDestroyed, SimMode::KLine});
                             }
                             return out;
                         }()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name = outputCases()[info.param.unit].name;
                             name += info.param.mode == SimMode::KLine ? "_KLine" : "_Elm327";
                             if (info.param.ending == Ending::WindowDestroyed)
                                 name += "_WindowGone";
                             return name;
                         });

// A release is due until the unit it is due to has taken it. The unit refuses it three times in a running
// diagnosis: the user is told once, and it is not sent again while the diagnosis runs; but it goes out again
// at the stop, before the requests that close the session, and, refused once more there, the window says that
// the output may still be on, and the next start sends it again, after the identification and before the
// polling. The stops of tests that may end by themselves are among them: refused, nothing tells that the test
// has ended.
class RefusedReleaseStaysDue : public ReleasedAtTheNextStart
{
  protected:
    QStringList notes; // the boxes that stay until closed: caption|text

    qsizetype toldRefused() const
    {
        return std::count_if(notes.begin(), notes.end(), [](const QString& note) {
            return note.startsWith(t(releasetexts::kReleaseRefusedCaption) + QLatin1Char('|') +
                                   t(releasetexts::kReleaseRefused));
        });
    }

    void recordBoxes()
    {
        window->errorBox = [this](const QString& caption, const QString& text, bool) {
            notes << caption + QLatin1Char('|') + text;
        };
    }

    // The position of the first request that closes the session at or after from, in one look.
    static std::optional<size_t> firstClosing(const std::vector<SimRequest>& requests)
    {
        for (size_t i = 0; i < requests.size(); ++i)
            if (closesSession(requests[i].payload))
                return i;
        return std::nullopt;
    }
};

TEST_P(RefusedReleaseStaysDue, RefusedInTheDiagnosisItGoesOutAtTheStopAndTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(silencedWithTheOutputOn(GetParam().mode, /*answerAgain=*/false));
    recordBoxes();
    sim->clearFaults();
    // Three refusals in the restored diagnosis, one at the stop; the unit takes the one after.
    sim->control("fault negative=22 count 4 when " + hexText(unit().off));
    ASSERT_TRUE(waitFor([this] { return toldRefused() == 1; })) << logText();
    const size_t toldAt = sim->requests().size();
    // Passes go on without it.
    ASSERT_TRUE(waitFor([&] { return pollingIn(since(toldAt)) && since(toldAt).size() >= 8; })) << logText();
    EXPECT_EQ(offsIn(since(toldAt)), 0u) << "refused three times, it still went out in the diagnosis";

    const size_t stopFrom = sim->requests().size();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    const std::vector<SimRequest> stop = since(stopFrom);
    const auto off = std::find_if(stop.begin(), stop.end(), [this](const SimRequest& r) {
        return r.unit == unit().address && r.payload == unit().off;
    });
    ASSERT_NE(off, stop.end()) << "the release due did not go out at the stop\n" << logText();
    const std::optional<size_t> closing = firstClosing(stop);
    ASSERT_TRUE(closing.has_value()) << logText();
    EXPECT_LT(static_cast<size_t>(off - stop.begin()), *closing);
    EXPECT_EQ(panel(1), t(releasetexts::kOutputMayBeOn)) << "refused at the stop, nothing was said";
    EXPECT_EQ(toldRefused(), 1);

    const size_t startFrom = sim->requests().size();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([&] { return pollingIn(startedSession(startFrom)); })) << logText();
    EXPECT_EQ(offsIn(startedSession(startFrom)), 1u) << logText();
    stopDiagnosis();
    EXPECT_EQ(offsIn(startedSession(startFrom)), 1u) << "a release taken went out again";
    EXPECT_NE(panel(1), t(releasetexts::kOutputMayBeOn));
}

// The box that said the unit refuses the release goes once the unit has taken it: here at the stop, after the
// refusals of the diagnosis.
TEST_P(RefusedReleaseStaysDue, TheBoxGoesOnceTheUnitTakesIt)
{
    ASSERT_NO_FATAL_FAILURE(silencedWithTheOutputOn(GetParam().mode, /*answerAgain=*/false));
    sim->clearFaults();
    sim->control("fault negative=22 count 3 when " + hexText(unit().off));
    const QString caption = t(releasetexts::kReleaseRefusedCaption);
    const auto boxOnShow = [&] {
        const QList<QMessageBox*> boxes = window->findChildren<QMessageBox*>();
        return std::any_of(boxes.begin(), boxes.end(), [&](const QMessageBox* box) {
            return box->isVisible() && box->windowTitle() == caption;
        });
    };
    ASSERT_TRUE(waitFor(boxOnShow)) << logText();
    const size_t toldAt = sim->requests().size();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    ASSERT_EQ(offsIn(since(toldAt)), 1u) << "the release due did not go out at the stop\n" << logText();
    EXPECT_TRUE(waitFor([&] { return !boxOnShow(); })) << "the box outlived the refusal";
    EXPECT_NE(panel(1), t(releasetexts::kOutputMayBeOn));
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, RefusedReleaseStaysDue, ::testing::ValuesIn([] {
                             std::vector<Row> out;
                             for (size_t u = 0; u < outputCases().size(); ++u) {
                                 out.push_back({u, Ending::Esc, SimMode::KLine});
                                 if (outputCases()[u].elm)
                                     out.push_back({u, Ending::Esc, SimMode::Elm327});
                             }
                             return out;
                         }()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name = outputCases()[info.param.unit].name;
                             return name + (info.param.mode == SimMode::KLine ? "_KLine" : "_Elm327");
                         });

// A switch-on the unit refused switched nothing on: nothing is released for it at the stop, and nothing is
// said of it. Every output of every window.
class RefusedSwitchOn : public ReleasedAtTheNextStart
{
};

TEST_P(RefusedSwitchOn, LeavesNothingDue)
{
    open(GetParam().mode);
    ASSERT_TRUE(startAndConnect());
    std::string on;
    for (uint8_t b : unit().on)
        on += QString::asprintf("%02X ", b).toStdString();
    on.pop_back();
    sim->control("fault negative=22 always when " + on);
    unit().switchOn(*window);
    ASSERT_TRUE(waitFor([this] {
        const std::vector<SimRequest> all = sim->requests();
        return std::any_of(all.begin(), all.end(), [this](const SimRequest& r) {
            return r.unit == unit().address && r.payload == unit().on && r.answered;
        });
    })) << logText();
    const size_t from = sim->requests().size();
    ASSERT_TRUE(waitFor([&] { return since(from).size() >= 2; })); // its answer handled
    stopDiagnosis();
    const std::vector<SimRequest> all = sim->requests();
    const std::vector<SimRequest> afterOn(all.begin() + static_cast<std::ptrdiff_t>(*lastOn(all)) + 1,
                                          all.end());
    EXPECT_EQ(offsIn(afterOn), 0u) << "a refused switch-on was released\n" << logText();
    EXPECT_EQ(toldMayBeOn(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryOutput, RefusedSwitchOn, ::testing::ValuesIn([] {
                             std::vector<Row> out;
                             for (size_t u = 0; u < outputCases().size(); ++u)
                                 out.push_back({u, Ending::StopButton, SimMode::KLine});
                             return out;
                         }()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(outputCases()[info.param.unit].name);
                         });

// The user stops while a port search is waking the unit: the unit answered its wake-up, so it gets what is
// due to it and the closing StopCommunication, as after any stop of a connected unit.
class StoppedDuringTheWakeUp : public ReleasedAtTheNextStart
{
  protected:
    // A search that wakes the unit, then has the user press "Стоп" and waits until the stop has come.
    void searchThatIsStopped()
    {
        const uint8_t address = unit().address;
        UnitWindow* shown = window.get();
        // The port list on AUTO: the start searches.
        Live().KLinePortIndex = 0;
        Live().ElmPortIndex = 0;
        EngineServices().searchPort = [address, shown](std::stop_token stop) {
            Live().KLinePortIndex = 1;
            Live().ElmPortIndex = 1;
            COMPortFunc.OpenPort();
            Live().KLinePortIndex = 0;
            Live().ElmPortIndex = 0;
            const bool kLine = COMPortFunc.OpenAdapter() == TCOMPortFunc::Adapter::KLine;
            if (kLine)
                COMPortFunc.KLineFastInit(address, {});
            else if (COMPortFunc.ElmInitKLine({}))
                COMPortFunc.ElmFastInit(address, {});
            // Through the program's own queue to the window, as a worker posts there.
            WorkerThread::post([shown] { shown->SpeedButton2Click(); }, shown);
            for (int i = 0; i < 1000 && !stop.stop_requested(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return COMPortFunc.PortOpen();
        };
    }
};

TEST_P(StoppedDuringTheWakeUp, TheUnitThatAnsweredGetsItsReleaseAndTheClosing)
{
    ASSERT_NO_FATAL_FAILURE(silencedWithTheOutputOn(GetParam().mode, /*answerAgain=*/false));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    sim->clearFaults();
    searchThatIsStopped();
    const size_t startFrom = sim->requests().size();
    window->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); })) << logText();
    const std::vector<SimRequest> started = since(startFrom);
    const auto off = std::find_if(started.begin(), started.end(), [this](const SimRequest& r) {
        return r.unit == unit().address && r.payload == unit().off;
    });
    ASSERT_NE(off, started.end()) << "the release due did not go out\n" << logText();
    EXPECT_TRUE(std::any_of(off, started.end(), [](const SimRequest& r) { return r.payload == Bytes{0x82}; }))
        << "the session was left open\n"
        << logText();
}

INSTANTIATE_TEST_SUITE_P(PrioraSiren, StoppedDuringTheWakeUp,
                         ::testing::ValuesIn(prioraSirenOnBothAdapters()), adapterName);

// The stop lands while the answer to the unit's wake-up is on its way: the simulator holds the answer back
// until the stop has been asked for. The unit answered, so it gets what is due to it and the closing
// StopCommunication, after the wake-up's answer.
class StoppedWhileTheWakeUpIsAnswered : public ReleasedAtTheNextStart
{
  protected:
    // The port list on AUTO: the program's own port search finds the simulator on COM1, the only port there,
    // and wakes the unit; the stop lands in the answer to the search's wake-up.
    void searchOnAuto()
    {
        Hub().UnitType = unit().code;
        folder.mapOthersAbsent();
        ASSERT_TRUE(folder.writeMap());
        Live().KLinePortIndex = 0;
        Live().ElmPortIndex = 0;
        EngineServices().searchPort = [](std::stop_token stop) { return PortSearch::searchSilently(stop); };
    }

    // The K-Line adapter's StartCommunication, or the ELM327's wake-up command, went out since
    // `commandsFrom`: the position in `started` of the first request after the wake-up's answer.
    std::optional<size_t> afterTheWakeUp(const std::vector<SimRequest>& started, size_t commandsFrom) const
    {
        if (GetParam().mode == SimMode::Elm327) {
            const std::vector<std::string> commands = sim->commands();
            const bool woken = std::find(commands.begin() + static_cast<std::ptrdiff_t>(commandsFrom),
                                         commands.end(), "ATFI") != commands.end();
            return woken ? std::optional<size_t>(0) : std::nullopt;
        }
        const auto wakeUp = std::find_if(started.begin(), started.end(), [](const SimRequest& r) {
            return r.payload == Bytes{0x81} && r.answered;
        });
        if (wakeUp == started.end())
            return std::nullopt;
        return static_cast<size_t>(wakeUp - started.begin()) + 1;
    }
};

TEST_P(StoppedWhileTheWakeUpIsAnswered, TheUnitThatAnsweredGetsItsReleaseAndTheClosing)
{
    ASSERT_NO_FATAL_FAILURE(silencedWithTheOutputOn(GetParam().mode, /*answerAgain=*/false));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    sim->clearFaults();
    ASSERT_EQ(sim->control("fault hold when 81"), "ok: hold");
    const size_t startFrom = sim->requests().size();
    const size_t commandsFrom = sim->commands().size();
    if (GetParam().searched) {
        ASSERT_NO_FATAL_FAILURE(searchOnAuto());
    }
    window->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return sim->stats().held > 0; })) << "no wake-up went out\n" << logText();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_EQ(sim->control("release"), "ok");
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); })) << logText();

    const std::vector<SimRequest> started = since(startFrom);
    const std::optional<size_t> from = afterTheWakeUp(started, commandsFrom);
    ASSERT_TRUE(from.has_value()) << "the wake-up was not answered\n" << whatHappened();
    const std::vector<SimRequest> session(started.begin() + static_cast<std::ptrdiff_t>(*from),
                                          started.end());
    ASSERT_FALSE(session.empty()) << "nothing went out after the wake-up\n" << whatHappened();
    EXPECT_EQ(session.back().payload, Bytes{0x82}) << "the session was left open\n" << whatHappened();
    EXPECT_EQ(offsIn(session), 1u) << "the release due did not go out\n" << whatHappened();
}

// With either adapter on COM1, and found by a search (the K-Line adapter's search wakes the unit itself).
INSTANTIATE_TEST_SUITE_P(PrioraSiren, StoppedWhileTheWakeUpIsAnswered, ::testing::ValuesIn([] {
                             std::vector<Row> rows = prioraSirenOnBothAdapters();
                             for (Row searched : prioraSirenOnBothAdapters()) {
                                 searched.searched = true;
                                 rows.push_back(searched);
                             }
                             return rows;
                         }()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return adapterName(info) + (info.param.searched ? "_FoundBySearch" : "");
                         });
