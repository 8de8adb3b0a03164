// A write the user started ends whole, or its failure is told: Esc in the middle of it lets it finish
// before the session closes, a link that fails inside it ends with the write's failure text, a write clicked
// just before Esc goes out before the closing requests, and one still waiting when the link is given up for
// lost is said not done. A stop that comes while the write's preparation is answered keeps the write back.
// Never silence.
#include "platform/QtText.h"
#include "tests/support/RequestGate.h"
#include "tests/support/TestTime.h"
#include "tests/support/UnitSimFixture.h"
#include "tests/support/UnitWindowList.h"

#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <iomanip>
#include <ostream>
#include <span>
#include <sstream>
#include <thread>

namespace {

using Bytes = std::vector<uint8_t>;

bool startsWith(const Bytes& payload, const Bytes& prefix)
{
    return payload.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), payload.begin());
}

// One unit's write, with its window.
struct WriteCase : UnitWrite
{
    const char* scenario;
    WindowMaker make;
};

// Every write of every unit window.
const std::vector<WriteCase>& writeCases()
{
    static const std::vector<WriteCase> cases = [] {
        std::vector<WriteCase> out;
        for (const UnitWindowEntry* unit : talkingUnitWindows())
            for (const UnitWrite& write : unit->writes)
                out.push_back({write, unit->scenario, unit->make});
        return out;
    }();
    return cases;
}

// The writes whose first parts prepare them.
std::vector<size_t> preparedWrites()
{
    std::vector<size_t> out;
    for (size_t u = 0; u < writeCases().size(); ++u)
        if (writeCases()[u].begun > 0)
            out.push_back(u);
    return out;
}

enum class Interruption { Esc, LinkLost };

struct Row
{
    size_t unit;
    Interruption by;
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << writeCases()[row.unit].name << (row.by == Interruption::Esc ? "_Esc" : "_LinkLost");
}

std::vector<Row> rows()
{
    std::vector<Row> out;
    for (size_t u = 0; u < writeCases().size(); ++u)
        for (Interruption by : {Interruption::Esc, Interruption::LinkLost})
            out.push_back({u, by});
    return out;
}

} // namespace

// One unit's write window against its simulated unit.
class WriteWindow : public UnitSimFixture<UnitWindow>
{
  protected:
    size_t index = 0;
    const WriteCase& unit() const { return writeCases()[index]; }

    // The window on its page, the unit connected and the write possible; held: a window whose polling thread
    // the test can hold at a request.
    void openReady(RequestGate** held = nullptr)
    {
        startSim(SimMode::KLine, shippedScenario(unit().scenario));
        showWindow(held ? unit().make.held(*held) : unit().make());
        window->ui.PageControl->setCurrentIndex(unit().page);
        ASSERT_TRUE(startAndConnect());
        ASSERT_TRUE(waitFor([this] { return unit().ready(*window); }));
    }

    // TesterPresent requests left unanswered from this request on, to whichever of the unit's addresses.
    size_t unansweredTesterPresents(size_t from) const
    {
        const std::vector<SimRequest> all = sim->requests();
        return static_cast<size_t>(
            std::count_if(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end(),
                          [](const SimRequest& r) { return r.payload == Bytes{0x3E} && !r.answered; }));
    }

    // The positions of the write's requests at the unit's address, in the order of its parts, and of the
    // StopCommunication after them; none where a part did not go out.
    struct Record
    {
        std::vector<size_t> parts;
        std::optional<size_t> stop;
    };
    Record record() const
    {
        const std::vector<SimRequest> all = sim->requests();
        Record r;
        size_t from = 0;
        for (const Bytes& part : unit().parts) {
            const auto it = std::find_if(
                all.begin() + static_cast<std::ptrdiff_t>(from), all.end(),
                [&](const SimRequest& s) { return s.unit == unit().address && startsWith(s.payload, part); });
            if (it == all.end())
                break;
            r.parts.push_back(static_cast<size_t>(it - all.begin()));
            from = r.parts.back() + 1;
        }
        for (size_t i = from; i < all.size() && !r.parts.empty(); ++i)
            if (all[i].payload == Bytes{0x82}) {
                r.stop = i;
                break;
            }
        return r;
    }
};

class InterruptedWrite : public WriteWindow, public ::testing::WithParamInterface<Row>
{
  protected:
    void SetUp() override
    {
        index = GetParam().unit;
        WriteWindow::SetUp();
    }
};

class StartedWrite : public WriteWindow, public ::testing::WithParamInterface<size_t>
{
  protected:
    void SetUp() override
    {
        index = GetParam();
        WriteWindow::SetUp();
    }
};

// A write whose first parts prepare it.
class PreparedWrite : public StartedWrite
{
};

TEST_P(InterruptedWrite, EndsWholeOrSaysItFailed)
{
    ASSERT_NO_FATAL_FAILURE(openReady());
    const bool esc = GetParam().by == Interruption::Esc;
    if (const char* fault = esc ? unit().slowFault : unit().lostFault)
        sim->control(fault);
    unit().click(*window);
    // Esc once the write itself has begun; the link may fail already in its preparation.
    const size_t seen = esc ? unit().begun : 0;
    ASSERT_TRUE(waitFor([&] { return record().parts.size() > seen; }));
    if (esc) {
        QTest::keyClick(window.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
        const Record r = record();
        EXPECT_EQ(r.parts.size(), unit().parts.size()) << "the write was cut";
        ASSERT_TRUE(r.stop.has_value());
        EXPECT_LT(r.parts.back(), *r.stop);
        EXPECT_TRUE(waitFor([this] { return warnings.contains(t(unit().done)); }))
            << warnings.join("|").toStdString();
    } else {
        EXPECT_TRUE(waitFor([this] { return warnings.contains(t(unit().failed)); }))
            << warnings.join("|").toStdString();
        EXPECT_FALSE(warnings.contains(t(unit().done)));
        sim->clearFaults();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, InterruptedWrite, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::ostringstream name;
                             name << info.param;
                             return name.str();
                         });

// Esc right after the click, before the pass has taken the write: the write still goes out whole before the
// closing requests, and says so. The click and the Esc come while the thread is held at a request of its
// passes, so that no pass takes the write between them, however late the Esc comes. (A stop after the pass
// has taken a write with a preparation keeps the write back: see PreparedWrite.)
TEST_P(StartedWrite, ClickedJustBeforeEscGoesOutFirst)
{
    RequestGate* gate = nullptr;
    ASSERT_NO_FATAL_FAILURE(openReady(&gate));
    gate->holdWhere([](uint8_t, std::span<const uint8_t>) { return true; });
    ASSERT_TRUE(waitFor([gate] { return gate->holding(); })) << whatHappened();
    unit().click(*window);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    gate->release();
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    const Record r = record();
    ASSERT_EQ(r.parts.size(), unit().parts.size())
        << "the write did not go out whole; said: " << warnings.join("|").toStdString() << "\n"
        << whatHappened();
    ASSERT_TRUE(r.stop.has_value());
    EXPECT_LT(r.parts.back(), *r.stop);
    EXPECT_TRUE(waitFor([this] { return warnings.contains(t(unit().done)); }))
        << warnings.join("|").toStdString();
}

// The unit falls silent and the link is being given up while a write waits for its pass: it never goes out,
// and the user is told so when the link is lost instead of being left to guess.
TEST_P(StartedWrite, WaitingWhenTheLinkIsLostIsSaidNotDone)
{
    ASSERT_NO_FATAL_FAILURE(openReady());
    const size_t lossesBefore = linkLosses();
    const size_t silentFrom = sim->requests().size();
    sim->control("fault noanswer always");
    // The check that gives the link up: the log says the link was lost since the unit fell silent (a pass
    // may send a TesterPresent of its own, as the Kalina Lux does before it reads its door-module option, and
    // go on to take the click: an unanswered TesterPresent alone is not that check), and a TesterPresent went
    // out unanswered (a check that began before the silence would bring the link back at once). No pass takes
    // a click until the link is back. Waited for without the window's events, so that the click comes while
    // the window still knows nothing of the loss.
    const auto checkGivingUp = [&] {
        return linkLosses() > lossesBefore && unansweredTesterPresents(silentFrom) > 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!checkGivingUp() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(checkGivingUp()) << whatHappened();
    unit().click(*window);
    EXPECT_TRUE(waitFor([this] { return warnings.contains(t(unit().notDone)); }))
        << warnings.join("|").toStdString() << "\n"
        << whatHappened();
    EXPECT_FALSE(warnings.contains(t(unit().done))) << whatHappened();
    EXPECT_TRUE(record().parts.empty()) << "a part of the write went out\n" << whatHappened();
    sim->clearFaults();
}

// The link is lost inside the write, and the user stops while it is lost: the write's failure stays said in
// the window after the end, in place of how the diagnosis ended, and goes with the next start.
TEST_P(StartedWrite, CutByALostLinkAndStoppedStaysSaid)
{
    ASSERT_NO_FATAL_FAILURE(openReady());
    sim->control(unit().lostFault);
    unit().click(*window);
    ASSERT_TRUE(waitFor([this] { return warnings.contains(t(unit().failed)); }))
        << warnings.join("|").toStdString();
    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([this] { return !window->unitAnswering(); })) << logText();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    EXPECT_EQ(panel(1), t(unit().failed));
    sim->clearFaults();
    ASSERT_TRUE(startAndConnect());
    EXPECT_NE(panel(1), t(unit().failed));
}

// As above, with the stop coming once the link has been given up and the unit is being woken again: the
// write's failure still stays said, not only that no connection could be made.
TEST_P(StartedWrite, CutByALostLinkAndStoppedWhileWakingStaysSaid)
{
    ASSERT_NO_FATAL_FAILURE(openReady());
    sim->control(unit().lostFault);
    unit().click(*window);
    ASSERT_TRUE(waitFor([this] { return warnings.contains(t(unit().failed)); }))
        << warnings.join("|").toStdString();
    const size_t silentFrom = sim->requests().size();
    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor(
        [&] {
            const std::vector<SimRequest> all = sim->requests();
            return std::any_of(all.begin() + static_cast<std::ptrdiff_t>(std::min(silentFrom, all.size())),
                               all.end(),
                               [](const SimRequest& r) { return r.payload == Bytes{0x81} && !r.answered; });
        },
        testtime::scaled(30000)))
        << whatHappened();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    EXPECT_EQ(panel(1), t(unit().failed)) << whatHappened();
    sim->clearFaults();
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, StartedWrite, ::testing::Range<size_t>(0, writeCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(writeCases()[info.param].name);
                         });

// Esc while the unit's answer to the write's preparation is held back, which then comes and takes it:
// nothing of the write goes out after the stop, the session is closed and the write is said to have failed.
TEST_P(PreparedWrite, StopDuringThePreparationKeepsTheWriteBack)
{
    ASSERT_NO_FATAL_FAILURE(openReady());
    const size_t from = sim->requests().size();
    std::ostringstream hold;
    hold << "fault hold when" << std::hex << std::uppercase;
    for (uint8_t byte : unit().parts.front())
        hold << ' ' << std::setw(2) << std::setfill('0') << int(byte);
    ASSERT_EQ(sim->control(hold.str()), "ok: hold");
    unit().click(*window);
    ASSERT_TRUE(waitFor([this] { return sim->stats().held > 0; })) << whatHappened();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_EQ(sim->control("release"), "ok");
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); })) << whatHappened();
    const std::vector<SimRequest> all = sim->requests();
    const std::vector<SimRequest> after(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
    const auto prepared = std::find_if(after.begin(), after.end(), [this](const SimRequest& r) {
        return r.unit == unit().address && startsWith(r.payload, unit().parts.front());
    });
    ASSERT_NE(prepared, after.end()) << whatHappened();
    for (size_t p = unit().begun; p < unit().parts.size(); ++p)
        EXPECT_TRUE(std::none_of(after.begin(), after.end(),
                                 [&](const SimRequest& r) { return startsWith(r.payload, unit().parts[p]); }))
            << "part " << p << " of the write went out after the stop\n"
            << whatHappened();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().payload, Bytes{0x82}) << whatHappened();
    EXPECT_TRUE(waitFor([this] { return warnings.contains(t(unit().failed)); }))
        << warnings.join("|").toStdString();
    EXPECT_FALSE(warnings.contains(t(unit().done)));
}

INSTANTIATE_TEST_SUITE_P(EveryPreparedWrite, PreparedWrite, ::testing::ValuesIn(preparedWrites()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(writeCases()[info.param].name);
                         });
