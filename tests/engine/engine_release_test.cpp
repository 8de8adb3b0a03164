// The engine window's releases against the simulated unit, with either adapter: a release is due until the
// unit it is due to has taken it. An injector left on goes out again at the next start only once the start's
// identification has told that the unit behind the adapter is the one it is due to; another engine unit put
// behind the adapter never gets it. A release the unit keeps refusing stays due; a switch-on the unit refused
// leaves nothing due.
#include "EngineSimFixture.h"

#include "frame/HexText.h"
#include "frame/ReleaseTexts.h"
#include "platform/QtText.h"
#include "tests/support/TakesClicks.h"
#include "tests/support/TestTime.h"

#include <QComboBox>
#include <QPushButton>

#include <optional>
#include <set>

using Bytes = std::vector<uint8_t>;

namespace {

// The January 5.1 E2 actuator list; the first is the injector, asked for its state at the start.
const uint8_t kIds[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x41, 0x42};
constexpr int kFan = 7; // 0x0A
const Bytes kInjectorOn{0x30, 0x01, 0x06, 0x01};
const Bytes kInjectorBack{0x30, 0x01, 0x00};
const Bytes kIdentification{0x1A, 0x80};

// Polling is under way once a request repeats; before that the identification is read.
bool pollingIn(const std::vector<SimRequest>& requests)
{
    std::set<Bytes> seen;
    for (const SimRequest& r : requests)
        if (!seen.insert(r.payload).second)
            return true;
    return false;
}

} // namespace

class EngineReleaseTest : public EngineSimFixture, public ::testing::WithParamInterface<SimMode>
{
  protected:
    QStringList notes; // the boxes that stay until closed: caption|text

    // The January unit behind COM1 and the January window for it.
    void open()
    {
        useAdapter(GetParam() == SimMode::KLine);
        ASSERT_NO_FATAL_FAILURE(startShippedSim(GetParam(), "january51.txt"));
        makeWindow();
        for (size_t i = 0; i < std::size(kIds); ++i) {
            ecu->ActuatorIds[i] = kIds[i];
            ecu->ActuatorNames << QStringLiteral("A%1").arg(i);
        }
        ecu->errorBox = [this](const QString& caption, const QString& text, bool) {
            notes << caption + QLatin1Char('|') + text;
        };
        ecu->show();
        ecu->ui.PageControl2->setCurrentIndex(0);
    }

    // The diagnosis started and the unit's buttons taking clicks.
    void start()
    {
        ecu->SpeedButton1Click();
        ASSERT_TRUE(ecu->diagnosisRunning());
        ASSERT_TRUE(takesClicks(ecu->ui.Button1)) << logText();
    }

    // A unit put behind the adapter in place of the one there.
    void replaceUnit(const char* scenario)
    {
        sim->stop();
        ASSERT_NO_FATAL_FAILURE(startShippedSim(GetParam(), scenario));
    }

    void injectorOn()
    {
        ASSERT_TRUE(waitFor(
            [this] {
                return !requestsOf({0x30, 0x01, 0x01}).empty();
            },
            testtime::kLongMs))
            << logText();
        QTest::mouseClick(ecu->ui.Button1, Qt::LeftButton);
        ASSERT_TRUE(waitFor([this] { return count(kInjectorOn) > 0; }, testtime::kLongMs)) << logText();
    }

    // The injector on, then the unit silent until its release has gone out unheard into the silence, and the
    // user's Esc: the release goes out once more and the window says the injector may still be on.
    void leftOnAtTheStop()
    {
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(injectorOn());
        sim->control("fault noanswer always");
        ASSERT_TRUE(waitFor([this] { return !ecu->unitConnected() && count(kInjectorBack) > 0; },
                            testtime::scaled(20000)))
            << logText();
        QTest::keyClick(ecu.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitFor([this] { return !ecu->diagnosisRunning(); }, testtime::kLongMs));
        ASSERT_EQ(toldMayBeOn(), 1) << warnings.join(u'|').toStdString();
    }

    // A start's requests past its wake-ups and StopCommunication.
    std::vector<SimRequest> session() const
    {
        std::vector<SimRequest> all = sim->requests();
        std::erase_if(
            all, [](const SimRequest& r) { return r.payload == Bytes{0x81} || r.payload == Bytes{0x82}; });
        return all;
    }

    std::optional<size_t> indexIn(const std::vector<SimRequest>& requests, const Bytes& payload) const
    {
        for (size_t i = 0; i < requests.size(); ++i)
            if (requests[i].payload == payload)
                return i;
        return std::nullopt;
    }

    // A start on the unit behind the adapter: the release due goes out after the identification and before
    // the polling, once, and nothing is left to say.
    void releasedAfterTheIdentification()
    {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_TRUE(waitFor([this] { return pollingIn(session()); }, testtime::kLongMs)) << logText();
        const std::vector<SimRequest> started = session();
        const std::optional<size_t> identification = indexIn(started, kIdentification);
        const std::optional<size_t> release = indexIn(started, kInjectorBack);
        ASSERT_TRUE(identification.has_value()) << logText();
        ASSERT_TRUE(release.has_value()) << "the release due did not go out\n" << logText();
        EXPECT_LT(*identification, *release) << "released before the unit was identified\n" << logText();
        EXPECT_FALSE(pollingIn({started.begin(), started.begin() + static_cast<std::ptrdiff_t>(*release)}))
            << "polled before the release\n"
            << logText();
        stopDiagnosis();
        EXPECT_EQ(count(kInjectorBack), 1u) << "a release taken went out again\n" << logText();
        EXPECT_NE(panel(1), t(releasetexts::kOutputMayBeOn));
    }

    size_t count(const Bytes& payload) const
    {
        const std::vector<SimRequest> all = sim->requests();
        return static_cast<size_t>(
            std::count_if(all.begin(), all.end(), [&](const SimRequest& r) { return r.payload == payload; }));
    }

    qsizetype toldMayBeOn() const { return warnings.count(t(releasetexts::kOutputMayBeOn)); }

    qsizetype toldRefused() const
    {
        return std::count_if(notes.begin(), notes.end(), [](const QString& note) {
            return note.startsWith(t(releasetexts::kReleaseRefusedCaption) + QLatin1Char('|') +
                                   t(releasetexts::kReleaseRefused));
        });
    }
};

// Left on in the January unit, the injector's release is held back from a Mikas 11 put behind the adapter:
// never sent, and the window says that the January's injector may still be on, while the Mikas runs and
// after its stop. The January back behind the adapter gets it once identified.
TEST_P(EngineReleaseTest, HeldBackFromAnotherEngineUnit)
{
    ASSERT_NO_FATAL_FAILURE(leftOnAtTheStop());

    ASSERT_NO_FATAL_FAILURE(replaceUnit("mikas11.txt"));
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(waitFor([this] { return pollingIn(session()); }, testtime::kLongMs)) << logText();
    ASSERT_TRUE(waitFor([this] { return toldMayBeOn() >= 2; }, testtime::kLongMs))
        << "held back without a word";
    stopDiagnosis();
    EXPECT_TRUE(count(kInjectorBack) == 0) << "the release went to another unit\n" << logText();
    EXPECT_EQ(panel(1), t(releasetexts::kOutputMayBeOn));
    EXPECT_TRUE(notes.isEmpty()) << notes.join(u'|').toStdString();

    ASSERT_NO_FATAL_FAILURE(replaceUnit("january51.txt"));
    releasedAfterTheIdentification();
}

// Left on at the stop, the injector is said at the program's end by the window's caption and the item of its
// actuator list, with its hand-back in brackets.
TEST_P(EngineReleaseTest, TheEndNamesTheActuatorLeftDriven)
{
    ASSERT_NO_FATAL_FAILURE(leftOnAtTheStop());
    const std::vector<ReleaseLedger::Due> due = releases.due();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due.front().Releases->leftOn(due.front().Where.Name),
              (ecu->windowTitle().trimmed() + QStringLiteral(": ") + ecu->ActuatorNames[0]).toStdString() +
                  " (" + hexText(kInjectorBack) + ")");
}

// Refused three times in the diagnosis, the release is told and rests; it goes out again at the stop, before
// StopCommunication, and, refused there too, at the next start, after the identification.
TEST_P(EngineReleaseTest, RefusedThreeTimesItStaysDue)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(injectorOn());
    sim->control("fault negative=22 count 4 when 30 01 00");
    ecu->ui.ComboBox1->setCurrentIndex(kFan); // the injector goes back to the unit
    ASSERT_TRUE(waitFor([this] { return toldRefused() == 1; }, testtime::kLongMs)) << logText();
    EXPECT_EQ(count(kInjectorBack), 3u);
    const size_t polled = requestsOf({0x21, 0x01}).size();
    ASSERT_TRUE(waitFor(
        [&] {
            return requestsOf({0x21, 0x01}).size() >= polled + 3;
        },
        testtime::kLongMs))
        << logText();
    EXPECT_EQ(count(kInjectorBack), 3u) << "refused three times, it still went out";

    sim->clearRecord();
    QTest::keyClick(ecu.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return !ecu->diagnosisRunning(); }, testtime::kLongMs));
    const std::vector<SimRequest> stop = sim->requests();
    const std::optional<size_t> release = indexIn(stop, kInjectorBack);
    const std::optional<size_t> closing = indexIn(stop, {0x82});
    ASSERT_TRUE(release.has_value()) << "the release due did not go out at the stop\n" << logText();
    ASSERT_TRUE(closing.has_value()) << logText();
    EXPECT_LT(*release, *closing);
    EXPECT_EQ(panel(1), t(releasetexts::kOutputMayBeOn)) << "refused at the stop, nothing was said";
    EXPECT_EQ(toldRefused(), 1);

    sim->clearRecord();
    releasedAfterTheIdentification();
}

// A switch-on the unit refused switched nothing on: nothing goes back to the unit at the stop, nothing is
// said.
TEST_P(EngineReleaseTest, RefusedSwitchOnLeavesNothingDue)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(start());
    sim->control("fault negative=22 always when 30 01 06 01");
    ASSERT_NO_FATAL_FAILURE(injectorOn());
    const size_t polled = requestsOf({0x21, 0x01}).size();
    ASSERT_TRUE(waitFor(
        [&] {
            return requestsOf({0x21, 0x01}).size() >= polled + 2;
        },
        testtime::kLongMs))
        << logText();
    stopDiagnosis();
    EXPECT_TRUE(count(kInjectorBack) == 0) << "a refused switch-on was released\n" << logText();
    EXPECT_EQ(toldMayBeOn(), 0);
    EXPECT_NE(panel(1), t(releasetexts::kOutputMayBeOn));
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, EngineReleaseTest, ::testing::Values(SimMode::KLine, SimMode::Elm327),
                         [](const ::testing::TestParamInfo<SimMode>& info) {
                             return std::string(info.param == SimMode::KLine ? "KLine" : "Elm327");
                         });
