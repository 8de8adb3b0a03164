// The engine window while the link to its unit is lost: the actuator buttons are off, and a value confirmed
// in the value-entry dialog that stayed open across the loss is refused at once, said not sent, and never
// goes out once the unit answers again; so is a switch-on, a value or a command asked as the loss is taken,
// before the window has heard of it.
#include "EngineSimFixture.h"

#include "frame/FrameTexts.h"
#include "frame/TIMForm.h"
#include "platform/QtText.h"
#include "tests/support/LossGap.h"
#include "tests/support/TestTime.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <map>

using Bytes = std::vector<uint8_t>;

namespace {

// The January 5.1 E2 actuator list; the idle valve takes a value.
const uint8_t kIds[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x41, 0x42};
constexpr int kIdleValve = 11;
const Bytes kSetIdleValve{0x30, 0x41, 0x07};

bool startsWith(const Bytes& payload, const Bytes& prefix)
{
    return payload.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), payload.begin());
}

} // namespace

// An engine window with actuators A0.. on the page given, started over the adapter given until the unit
// answers.
class EngineOutageWindow : public EngineSimFixture
{
  protected:
    void TearDown() override
    {
        EngineSimFixture::TearDown();
        ECU = nullptr;
    }

    void startOnPage(SimMode mode, int page)
    {
        useAdapter(mode == SimMode::KLine);
        startSim(mode);
        makeWindow();
        for (size_t i = 0; i < std::size(kIds); ++i) {
            ecu->ActuatorIds[i] = kIds[i];
            ecu->ActuatorNames << QStringLiteral("A%1").arg(i);
        }
        ECU = ecu.get();
        ecu->show();
        ecu->ui.PageControl2->setCurrentIndex(page);
        ecu->SpeedButton1Click();
        ASSERT_TRUE(waitFor([this] { return ecu->unitConnected(); }, testtime::kLongMs)) << logText();
    }
};

class EngineOutageTest : public EngineOutageWindow, public ::testing::WithParamInterface<SimMode>
{
  protected:
    // The idle valve chosen on the list page of a running diagnosis whose unit answers.
    void startWithIdleValve()
    {
        ASSERT_NO_FATAL_FAILURE(startOnPage(GetParam(), 0));
        ecu->ui.ComboBox1->setCurrentIndex(kIdleValve);
        ASSERT_TRUE(waitFor([this] { return ecu->ui.BitBtn1->isVisible(); }, testtime::kLongMs));
    }

    // The link given up for lost: the reconnection runs.
    bool restoring() const
    {
        return !ecu->unitConnected() && panel(1) == t(frametexts::kLinkLostRestoring) && ecu->ProgressBar &&
               ecu->ProgressBar->isVisible();
    }

    // The unit answers again, and a whole pass has run since: some request asked three times.
    void answersAgain()
    {
        const size_t from = sim->requests().size();
        sim->clearFaults();
        ASSERT_TRUE(waitFor([this] { return ecu->unitConnected(); }, testtime::scaled(20000))) << logText();
        ASSERT_TRUE(waitFor(
            [&] {
                const std::vector<SimRequest> all = sim->requests();
                std::map<Bytes, int> asked;
                for (size_t i = from; i < all.size(); ++i)
                    if (++asked[all[i].payload] == 3)
                        return true;
                return false;
            },
            testtime::kLongMs))
            << logText();
    }

    bool valueEverSent() const
    {
        const std::vector<SimRequest> all = sim->requests();
        return std::any_of(all.begin(), all.end(),
                           [](const SimRequest& r) { return startsWith(r.payload, kSetIdleValve); });
    }
};

TEST_P(EngineOutageTest, ValueConfirmedAfterTheLossIsRefusedAtOnceAndNeverSent)
{
    ASSERT_NO_FATAL_FAILURE(startWithIdleValve());
    const std::vector<QPushButton*> buttons = {ecu->ui.Button1, ecu->ui.Button11, ecu->ui.BitBtn1,
                                               ecu->ui.BitBtn2, ecu->ui.BitBtn3,  ecu->ui.BitBtn7};
    for (QPushButton* b : buttons)
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // The value-entry dialog is open when the unit falls silent; "ОК" comes once the link is given up.
    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([this] { return restoring(); }, testtime::scaled(20000)))
        << panel(1).toStdString() << "\n"
        << logText();
    for (QPushButton* b : buttons)
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    TIMForm::instance()->ui.Edit1->setText(QStringLiteral("5"));
    TIMForm::instance()->Button2Click();
    EXPECT_TRUE(warnings.contains(t(frametexts::kRequestNotSent))) << warnings.join("|").toStdString();

    ASSERT_NO_FATAL_FAILURE(answersAgain());
    EXPECT_FALSE(valueEverSent()) << logText();
    stopDiagnosis();
    EXPECT_FALSE(valueEverSent()) << logText();
    EXPECT_EQ(warnings.count(t(frametexts::kRequestNotSent)), 1) << warnings.join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Adapters, EngineOutageTest, ::testing::Values(SimMode::KLine, SimMode::Elm327),
                         [](const auto& info) {
                             return std::string(info.param == SimMode::KLine ? "KLine" : "Elm327");
                         });

namespace {

// A request of the engine window that the user starts while the polling thread has taken a loss of the link
// the window has not heard of yet: its page, what is chosen there first, and the click or the confirmation.
struct GapRequest
{
    const char* name;
    int page;
    int actuator; // the index chosen in the page's actuator list (list and graph pages)
    std::function<void(TECU&)> ask;
    Bytes request; // what goes out for it, by its first bytes
    const char* notSent;
};

std::function<void(TECU&)> click(QPushButton* ECUUi::*button)
{
    return [button](TECU& w) { (w.ui.*button)->click(); };
}

void confirmValue(TECU&)
{
    TIMForm::instance()->ui.Edit1->setText(QStringLiteral("5"));
    TIMForm::instance()->Button2Click();
}

const GapRequest kGapRequests[] = {
    {"ListSwitchOn", 0, 0, click(&ECUUi::Button1), {0x30, 0x01, 0x06, 0x01}, frametexts::kRequestNotSent},
    {"GraphSwitchOn", 1, 0, click(&ECUUi::Button14), {0x30, 0x01, 0x06, 0x01}, frametexts::kRequestNotSent},
    {"ListStep", 0, kIdleValve, click(&ECUUi::BitBtn1), kSetIdleValve, frametexts::kRequestNotSent},
    {"GraphStep", 1, kIdleValve, click(&ECUUi::BitBtn6), kSetIdleValve, frametexts::kRequestNotSent},
    {"ListValue", 0, kIdleValve, confirmValue, kSetIdleValve, frametexts::kRequestNotSent},
    {"GraphValue", 1, kIdleValve, confirmValue, kSetIdleValve, frametexts::kRequestNotSent},
    {"ClearCodes", 2, 0, click(&ECUUi::Button2), {0x14, 0x00, 0x00}, frametexts::kRequestNotSent},
    {"ClearAllGroups", 2, 0, click(&ECUUi::Button8), {0x14, 0xFF, 0x00}, frametexts::kRequestNotSent},
    {"ResetUnit", 2, 0, click(&ECUUi::Button12), {0x11, 0x01}, frametexts::kRequestNotSent},
    {"ResetWithInit", 2, 0, click(&ECUUi::Button4), {0x11, 0x90}, frametexts::kRequestNotSent},
    {"ResetAbsEsp", 2, 0, click(&ECUUi::Button15), {0x11, 0x91}, frametexts::kRequestNotSent},
};

struct GapCase
{
    const GapRequest* request;
    SimMode mode;
};

} // namespace

// The unit falls silent, and the user asks once the polling thread has taken the loss (its TesterPresent is
// out) but before the window has heard of it: the GUI thread takes no event until then, so the loss notice
// waits in its queue and the controls still show the link up. The request is refused there and then, said not
// sent once, and never goes out, neither once the link is back nor at the stop.
class EngineOutageGap : public EngineOutageWindow, public ::testing::WithParamInterface<GapCase>
{
  protected:
    const GapRequest& asked() const { return *GetParam().request; }

    void start()
    {
        ASSERT_NO_FATAL_FAILURE(startOnPage(GetParam().mode, asked().page));
        if (asked().page == 0)
            ecu->ui.ComboBox1->setCurrentIndex(asked().actuator);
        if (asked().page == 1)
            ecu->ui.ComboBox6->setCurrentIndex(asked().actuator);
        ASSERT_NO_FATAL_FAILURE(passesRun());
    }

    bool everSent() const
    {
        const std::vector<SimRequest> all = sim->requests();
        return std::any_of(all.begin(), all.end(),
                           [&](const SimRequest& r) { return startsWith(r.payload, asked().request); });
    }

    // The unit answers, and a whole pass has run since: some request asked three times.
    void passesRun()
    {
        const size_t from = sim->requests().size();
        ASSERT_TRUE(waitFor([this] { return ecu->unitConnected(); }, testtime::scaled(20000))) << logText();
        ASSERT_TRUE(waitFor(
            [&] {
                const std::vector<SimRequest> all = sim->requests();
                std::map<Bytes, int> seen;
                for (size_t i = from; i < all.size(); ++i)
                    if (++seen[all[i].payload] == 3)
                        return true;
                return false;
            },
            testtime::scaled(20000)))
            << logText();
    }
};

TEST_P(EngineOutageGap, AskedBeforeTheWindowHeardOfTheLossIsRefusedAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const size_t from = sim->requests().size();
    sim->control("fault noanswer always");
    const bool inTheGap =
        lossgap::seenWithoutEvents(*sim, from, lossgap::testerPresentAsked) && ecu->unitConnected();
    asked().ask(*ecu);
    const QStringList saidAtOnce = warnings;
    sim->clearFaults();
    ASSERT_TRUE(inTheGap) << logText();
    EXPECT_TRUE(saidAtOnce.contains(t(asked().notSent))) << saidAtOnce.join("|").toStdString();

    ASSERT_NO_FATAL_FAILURE(passesRun());
    EXPECT_FALSE(everSent()) << logText();
    stopDiagnosis();
    EXPECT_FALSE(everSent()) << logText();
    EXPECT_EQ(warnings.count(t(asked().notSent)), 1) << warnings.join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryRequest, EngineOutageGap, ::testing::ValuesIn([] {
                             std::vector<GapCase> cases;
                             for (const GapRequest& r : kGapRequests)
                                 for (SimMode mode : {SimMode::KLine, SimMode::Elm327})
                                     cases.push_back({&r, mode});
                             return cases;
                         }()),
                         [](const auto& info) {
                             return std::string(info.param.request->name) +
                                    (info.param.mode == SimMode::KLine ? "_KLine" : "_Elm327");
                         });

// The link is given up while the GUI thread takes no event, and the unit is woken again: the polling thread
// reads the unit again and goes on with its passes without waiting for the window, which hears of it all
// afterwards, in order. On the trouble-code page, as each live record of the list and graph pages waits until
// the window has shown it.
class EngineRestoreUnheard : public EngineOutageWindow, public ::testing::WithParamInterface<SimMode>
{
};

TEST_P(EngineRestoreUnheard, TheThreadGoesOnWithoutWaitingForTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(startOnPage(GetParam(), 2));
    ASSERT_TRUE(waitFor(
        [this] {
            return requestsOf({0x18, 0x00, 0xFF, 0x00}).size() >= 2;
        },
        testtime::kLongMs))
        << logText();

    const size_t from = sim->requests().size();
    sim->control("fault noanswer always");
    ASSERT_TRUE(lossgap::seenWithoutEvents(*sim, from, lossgap::givenUp)) << logText();
    sim->clearFaults();
    EXPECT_TRUE(lossgap::seenWithoutEvents(*sim, from, lossgap::passRunSinceGivenUp)) << logText();

    // The window hears of it all once it takes its events again.
    EXPECT_TRUE(waitFor([this] { return ecu->unitConnected() && panel(1) == t(frametexts::kDataReceived); },
                        testtime::scaled(20000)))
        << panel(1).toStdString() << "\n"
        << logText();
}

INSTANTIATE_TEST_SUITE_P(Adapters, EngineRestoreUnheard, ::testing::Values(SimMode::KLine, SimMode::Elm327),
                         [](const auto& info) {
                             return std::string(info.param == SimMode::KLine ? "KLine" : "Elm327");
                         });
