// What the user asks of a unit never waits out a lost link: while the link is lost the buttons that send a
// request are off, and a request confirmed in a box or a dialog that stayed open across the loss is refused
// at once, said not sent, and never goes out, neither once the link is back nor at the next start.
#include "frame/FrameTexts.h"
#include "platform/QtText.h"
#include "tests/support/LossGap.h"
#include "tests/support/TestTime.h"
#include "tests/support/UnitSimFixture.h"
#include "tests/support/UnitWindowList.h"

#include <QCheckBox>
#include <QProgressBar>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

bool startsWith(const Bytes& payload, const Bytes& prefix)
{
    return payload.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), payload.begin());
}

std::string modeName(SimMode mode)
{
    return mode == SimMode::KLine ? "_KLine" : "_Elm327";
}

// How the diagnosis goes on after the loss: the link comes back, or the user stops in the outage and starts
// again once the unit answers.
enum class Then { Restored, EscAndStartAgain };

struct ControlsCase
{
    const UnitWindowEntry* window;
    SimMode mode;
};

struct ConfirmedCase
{
    const ConfirmedRequest* request;
    SimMode mode;
    Then then;

    const ConfirmedRequest& confirmed() const { return *request; }
    const UnitWindowEntry& window() const { return unitWindow(request->window); }
};

} // namespace

// One unit window against its simulated unit, which falls silent.
class OutageWindow : public UnitSimFixture<UnitWindow>
{
  protected:
    void open(const UnitWindowEntry& entry, SimMode mode)
    {
        startSim(mode, shippedScenario(entry.scenario));
        showWindow(entry.make());
        ASSERT_TRUE(startAndConnect());
        ASSERT_TRUE(waitFor([this] { return window->unitAskable(); }));
    }

    void fallSilent()
    {
        sim->control("fault noanswer always");
        ASSERT_TRUE(waitFor([this] { return restoring(); }, testtime::scaled(20000)))
            << panel(1).toStdString() << "\n"
            << logText();
    }

    // The unit answers again, and a whole pass has run since: some request asked three times.
    void answersAgain()
    {
        const size_t from = sim->requests().size();
        sim->clearFaults();
        ASSERT_TRUE(waitFor([this] {
            return window->unitConnected() && panel(1) == t(frametexts::kDataReceived);
        })) << panel(1).toStdString()
            << "\n"
            << logText();
        ASSERT_TRUE(waitFor([&] {
            const std::vector<SimRequest> all = sim->requests();
            std::map<Bytes, int> asked;
            for (size_t i = from; i < all.size(); ++i)
                if (++asked[all[i].payload] == 3)
                    return true;
            return false;
        })) << logText();
    }

    QWidget* control(const char* name) const
    {
        return window->findChild<QWidget*>(QString::fromLatin1(name));
    }
};

class OutageControls : public OutageWindow, public ::testing::WithParamInterface<ControlsCase>
{
};

// The buttons the unit's answer turned on go off once the loss is taken in, and on again with the link.
TEST_P(OutageControls, AreOffWhileTheLinkIsLost)
{
    const UnitWindowEntry& entry = *GetParam().window;
    ASSERT_NO_FATAL_FAILURE(open(entry, GetParam().mode));
    const RequestButtons& buttons = entry.requestButtons;
    if (buttons.lock) {
        auto* lock = window->findChild<QCheckBox*>(QString::fromLatin1(buttons.lock));
        ASSERT_NE(lock, nullptr);
        lock->click();
    }
    std::vector<const char*> names = buttons.buttons;
    names.insert(names.end(), buttons.lockedButtons.begin(), buttons.lockedButtons.end());
    std::vector<QWidget*> on;
    for (const char* name : names) {
        QWidget* c = control(name);
        ASSERT_NE(c, nullptr) << name;
        if (c->isEnabled())
            on.push_back(c);
    }
    ASSERT_FALSE(on.empty());

    ASSERT_NO_FATAL_FAILURE(fallSilent());
    for (QWidget* c : on)
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();

    ASSERT_NO_FATAL_FAILURE(answersAgain());
    for (QWidget* c : on)
        EXPECT_TRUE(waitFor([c] { return c->isEnabled(); }, testtime::kLongMs))
            << c->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, OutageControls, ::testing::ValuesIn([] {
                             std::vector<ControlsCase> cases;
                             for (const UnitWindowEntry* w : talkingUnitWindows())
                                 for (SimMode mode : {SimMode::KLine, SimMode::Elm327})
                                     cases.push_back({w, mode});
                             return cases;
                         }()),
                         [](const auto& info) {
                             return std::string(info.param.window->name) + modeName(info.param.mode);
                         });

class OutageConfirmed : public OutageWindow, public ::testing::WithParamInterface<ConfirmedCase>
{
  protected:
    bool everSent() const
    {
        const ConfirmedRequest& c = GetParam().confirmed();
        const std::vector<SimRequest> all = sim->requests();
        return std::any_of(all.begin(), all.end(), [&](const SimRequest& r) {
            return r.unit == c.address && startsWith(r.payload, c.request);
        });
    }
};

// The box was open when the link was lost and is answered "yes" during the outage: the request is said not
// sent there and then, and never goes out, neither over the link restored nor after a new start.
TEST_P(OutageConfirmed, IsRefusedAtOnceAndNeverSent)
{
    const ConfirmedCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(c.window(), c.mode));
    c.confirmed().prepare(*window);
    bool lostWhileOpen = false;
    c.confirmed().confirm(*window, [&] {
        fallSilent();
        lostWhileOpen = restoring() && !window->unitConnected();
    });
    ASSERT_TRUE(lostWhileOpen) << panel(1).toStdString();
    EXPECT_TRUE(warnings.contains(t(c.confirmed().notSent))) << warnings.join("|").toStdString();

    if (c.then == Then::EscAndStartAgain) {
        QTest::keyClick(window.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
        sim->clearFaults();
        ASSERT_TRUE(startAndConnect());
    }
    ASSERT_NO_FATAL_FAILURE(answersAgain());
    EXPECT_FALSE(everSent()) << logText();
    stopDiagnosis();
    EXPECT_FALSE(everSent()) << logText();
    EXPECT_EQ(warnings.count(t(c.confirmed().notSent)), 1) << warnings.join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryConfirmation, OutageConfirmed, ::testing::ValuesIn([] {
                             std::vector<ConfirmedCase> cases;
                             for (const ConfirmedRequest& r : confirmedRequests())
                                 for (SimMode mode : {SimMode::KLine, SimMode::Elm327})
                                     for (Then then : {Then::Restored, Then::EscAndStartAgain})
                                         cases.push_back({&r, mode, then});
                             return cases;
                         }()),
                         [](const auto& info) {
                             const ConfirmedCase& c = info.param;
                             return std::string(c.confirmed().name) + modeName(c.mode) +
                                    (c.then == Then::Restored ? "_Restored" : "_EscAndStartAgain");
                         });

// The unit falls silent while the box is open, and the user confirms once the polling thread has taken the
// loss (its TesterPresent is out) but before the window has heard of it: the GUI thread takes no event until
// the link is back and a whole pass has run, so the loss notice waits in its queue and the controls still
// show the link up. A single TesterPresent restores the link. The request is refused all the same, said not
// sent once, and never goes out.
class OutageGap : public OutageConfirmed
{
};

TEST_P(OutageGap, ConfirmedBeforeTheWindowHeardOfTheLossIsRefusedAtOnce)
{
    const ConfirmedCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(c.window(), c.mode));
    c.confirmed().prepare(*window);
    const size_t from = sim->requests().size();
    bool inTheGap = false;
    c.confirmed().confirm(*window, [&] {
        sim->control("fault noanswer always");
        inTheGap =
            lossgap::seenWithoutEvents(*sim, from, lossgap::testerPresentAsked) && window->unitConnected();
        sim->clearFaults();
    });
    ASSERT_TRUE(inTheGap) << logText();
    ASSERT_TRUE(lossgap::seenWithoutEvents(*sim, from, lossgap::passRunSinceRestored)) << logText();
    EXPECT_FALSE(everSent()) << logText();
    EXPECT_TRUE(warnings.contains(t(c.confirmed().notSent))) << warnings.join("|").toStdString();

    ASSERT_NO_FATAL_FAILURE(answersAgain());
    EXPECT_FALSE(everSent()) << logText();
    stopDiagnosis();
    EXPECT_FALSE(everSent()) << logText();
    EXPECT_EQ(warnings.count(t(c.confirmed().notSent)), 1) << warnings.join("|").toStdString();
}
INSTANTIATE_TEST_SUITE_P(EveryConfirmation, OutageGap, ::testing::ValuesIn([] {
                             std::vector<ConfirmedCase> cases;
                             for (const ConfirmedRequest& r : confirmedRequests())
                                 for (SimMode mode : {SimMode::KLine, SimMode::Elm327})
                                     cases.push_back({&r, mode, Then::Restored});
                             return cases;
                         }()),
                         [](const auto& info) {
                             return std::string(info.param.confirmed().name) + modeName(info.param.mode);
                         });

namespace {

struct PlainClickCase
{
    const PlainClick* click;
    SimMode mode;
};

void PrintTo(const PlainClickCase& c, std::ostream* os)
{
    *os << c.click->name << modeName(c.mode);
}

} // namespace

// The same gap for a control that sends its request on a click alone (or the window's key that does what it
// does): clicked once the link check's TesterPresent has brought the link back and a whole pass has run on
// it, the window not having heard of the loss yet (its controls still on). The click is refused at once, said
// not sent once, and its request never goes out.
class OutageGapClick : public OutageWindow, public ::testing::WithParamInterface<PlainClickCase>
{
  protected:
    const PlainClick& click() const { return *GetParam().click; }

    bool sentIn(const std::vector<SimRequest>& requests) const
    {
        return std::any_of(requests.begin(), requests.end(), [this](const SimRequest& r) {
            return r.unit == click().address && startsWith(r.payload, click().request);
        });
    }
    bool everSent() const { return sentIn(sim->requests()); }
};

TEST_P(OutageGapClick, ClickedBeforeTheWindowHeardOfTheLossIsRefusedAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(open(unitWindow(click().window), GetParam().mode));
    click().prepare(*window);
    QWidget* button = control(click().control);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(waitFor([&] { return button->isEnabled() && (!click().ready || click().ready(*window)); }))
        << logText();
    // Silent but to the TesterPresent of the link check, which brings the link back at once: the unit
    // answers again from the next pass on.
    const size_t from = sim->requests().size();
    sim->control("fault noanswer always unless 3E");
    ASSERT_TRUE(lossgap::seenWithoutEvents(*sim, from, lossgap::testerPresentAnswered)) << logText();
    sim->clearFaults();
    ASSERT_TRUE(lossgap::seenWithoutEvents(*sim, from, lossgap::passRunSinceRestored)) << logText();
    ASSERT_TRUE(window->unitConnected() && button->isEnabled()) << "not in the gap";

    const size_t clicked = sim->requests().size();
    if (click().key)
        QTest::keyClick(window.get(), Qt::Key(click().key));
    else
        QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(lossgap::seenWithoutEvents(*sim, clicked, [this](const std::vector<SimRequest>& since) {
        return lossgap::passRun(since) || sentIn(since);
    })) << logText();
    EXPECT_FALSE(everSent()) << logText();
    EXPECT_TRUE(warnings.contains(t(frametexts::kRequestNotSent))) << warnings.join("|").toStdString();

    ASSERT_NO_FATAL_FAILURE(answersAgain());
    EXPECT_FALSE(everSent()) << logText();
    stopDiagnosis();
    EXPECT_FALSE(everSent()) << logText();
    EXPECT_EQ(warnings.count(t(frametexts::kRequestNotSent)), 1) << warnings.join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfClick, OutageGapClick, ::testing::ValuesIn([] {
                             std::vector<PlainClickCase> cases;
                             for (const PlainClick& c : plainClicks())
                                 for (SimMode mode : {SimMode::KLine, SimMode::Elm327})
                                     if (mode == SimMode::KLine || c.elm)
                                         cases.push_back({&c, mode});
                             return cases;
                         }()),
                         [](const auto& info) {
                             return std::string(info.param.click->name) + modeName(info.param.mode);
                         });
