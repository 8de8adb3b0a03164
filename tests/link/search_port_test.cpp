// Port search and wake-up tuning against simulators and silent pseudo-terminals mapped into the port list.
#include "SimPorts.h"

#include "link/LinkOwner.h"
#include "link/LinkTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/PortSearch.h"
#include "link/ScanPort.h"
#include "link/SearchReport.h"
#include "link/SearchTexts.h"
#include "link/ShortMessage.h"
#include "link/TCOMPortFunc.h"
#include "link/UnitAddressTable.h"
#include "platform/Clock.h"
#include "platform/PortMap.h"
#include "platform/SerialPort.h"
#include "platform/WorkerThread.h"
#include "tests/support/SimLink.h"
#include "tests/support/TestTime.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

// The reports, word for word.
const std::string kFoundCom4 = " Обнаружен адаптер, \n подключенный к COM4";
const std::string kElmCom6 = " Обнаружен адаптер ELM, \n подключенный к COM6";
const std::string kFreeCom2 =
    " Не удалось найти адаптер \n \n Возможно он не подключен к диагностической \n линии автомобиля (нет "
    "питания адаптера) \n\n В системе обнаружены свободные порты \n COM2 ";
const std::string kEchoCom3Com7 =
    " Определить адаптер не удалось \n \n Возможно не было включено зажигание \n\n На COM3 COM7 обнаружено "
    "устройство, \n которое может быть адаптером \n";
// Free ports come before echoing ones. Each port name brings its own trailing space and the
// joining text starts with another, hence the two spaces after COM5.
const std::string kFreeCom5EchoCom3Com7 =
    " Определить адаптер не удалось \n \n Возможно не было включено зажигание \n\n В системе обнаружены "
    "свободные порты \n COM5  \n На COM3 COM7 обнаружено устройство, \n которое может быть адаптером \n";
// The second sentence starts with a Latin C although the rest of the word is Cyrillic. Retyping it
// on a Cyrillic keyboard looks the same but changes the bytes and breaks the comparison.
const std::string kNothingFound = " Адаптер не обнаружен\n Cвободные порты не обнаружены";

// No session is open in this script, so the unit answers only after a wake-up, which is what the
// search has to achieve.
const char* const EngineUnit = "unit 10 engine\n";

// Runs everything posted to the GUI thread so far.
void drainGui()
{
    // The flag is shared with the closure, which may still be queued if the wait times out. The
    // wait runs the event loop, so this must be called on the GUI thread; elsewhere the posted
    // work would not be driven by it.
    auto done = std::make_shared<std::atomic<bool>>(false);
    WorkerThread::post([done] { *done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done->load(); }, testtime::kLongMs));
}

// Builds a fault for requests that match the bytes in when. A positive count runs out: with 2, the
// first two 81 requests are refused and the third is answered. RefuseStart passes -1 and keeps
// refusing for a whole search.
FaultDef fault(FaultKind kind, int count, std::vector<int> when, int value = 0)
{
    FaultDef f;
    f.kind = kind;
    f.count = count;
    f.when = std::move(when);
    f.value = value;
    return f;
}

// The unit answers StartCommunication with a refusal: the adapter's echo is there, the unit's yes is not.
const FaultDef RefuseStart = fault(FaultKind::Negative, -1, {0x81}, 0x10);

// Runs real searches on worker threads and records what the dialog would have shown. The callbacks
// write to record_ under mutex_, and tests read it through record(), which first lets pending
// callbacks run.
class PortSearchTest : public ::testing::Test
{
  protected:
    struct Record
    {
        std::vector<std::string> steps; // dialog steps in the order they ran on the GUI thread
        std::vector<int> shownPorts;
        std::vector<int> tiniL;
        std::vector<SearchBox> boxes;
    };

    void SetUp() override
    {
        ASSERT_TRUE(ports_.valid());
        Hub().Events.resetAll();
        // Type 0 stands at address 10, which is where EngineUnit listens. Tests for another unit
        // set the type themselves before they search.
        Hub().UnitType = 0;
        // The log is a real file because one test reads the wake-up intervals back from it.
        ASSERT_TRUE(Hub().LogFile.create(Hub().ProgramDir + "LOG/test.log"));
        // Port 0 is the automatic entry of the list, so each test starts without a chosen port.
        // The box function returns at once.
        simlink::reset({.port = 0, .connectAttempts = 1},
                       [](std::string_view, std::string_view, std::stop_token) {});
        ShortMessage::install([this](const std::string& text) {
            std::lock_guard lock(mutex_);
            shortMessages_.push_back(text);
        });
        PortSearch::setView(view());
    }

    void TearDown() override
    {
        // The search threads are ended before the port is closed and the hooks are removed, since
        // they use both.
        PortSearch::shutdown();
        COMPortFunc.ClosePort();
        COMPortFunc.SetBoxFunction(nullptr);
        ShortMessage::install(nullptr);
        PortSearch::setView({});
        // Steps already posted hold a pointer to this fixture, so they have to run before it is
        // destroyed. The view was emptied just before, which keeps new ones from being added.
        drainGui();
        Hub().LogFile.close();
        Live().KLinePortIndex = 0;
        Live().ElmPortIndex = 0;
        Live().P3Interval = 55;
    }

    // Every dialog step records itself; the message boxes are answered at once.
    SearchView view()
    {
        SearchView v;
        // Makes a callback that records its name plus the adapter kind, K for K-Line and E for the
        // ELM327, as in "ScanProgress K". The name is kept as a bare pointer, so it has to be a
        // string literal.
        const auto step = [this](const char* name) {
            return [this, name](bool kLine) { add(std::string(name) + (kLine ? " K" : " E")); };
        };
        v.ScanStarted = step("ScanStarted");
        v.ScanProgress = step("ScanProgress");
        v.ScanFinished = step("ScanFinished");
        v.ShowPort = [this](bool, int index) {
            std::lock_guard lock(mutex_);
            record_.shownPorts.push_back(index);
        };
        v.TuningStarted = [this] { add("TuningStarted"); };
        v.TuningProgress = [this] { add("TuningProgress"); };
        v.TuningFinished = [this] { add("TuningFinished"); };
        v.SetTiniL = [this](int ms) {
            std::lock_guard lock(mutex_);
            record_.tiniL.push_back(ms);
        };
        // Returns without waiting for anyone, so a search that shows its report runs straight on
        // to its end. The lock covers a call from whichever thread delivers the report.
        v.Report = [this](const SearchBox& box, std::stop_token) {
            std::lock_guard lock(mutex_);
            record_.boxes.push_back(box);
        };
        return v;
    }

    // Takes mutex_ itself, so it must not be called with the lock held: a std::mutex cannot be
    // locked twice by one thread.
    void add(std::string step)
    {
        std::lock_guard lock(mutex_);
        record_.steps.push_back(std::move(step));
    }

    Record record()
    {
        // Drained before locking, because the pending steps take mutex_ themselves and would block
        // for good if this function already held it. The caller gets a copy that later steps
        // cannot change.
        drainGui();
        std::lock_guard lock(mutex_);
        return record_;
    }

    // Matches the whole text including the adapter letter, so "ScanProgress" without its K or E
    // would count zero. Each call drains the GUI queue again.
    size_t count(const std::string& step)
    {
        const Record r = record();
        return size_t(std::count(r.steps.begin(), r.steps.end(), step));
    }

    // Adds a simulator but does not write the port map, so a test can add several ports and write
    // the map once. Faults are set before any search starts.
    Simulator* sim(int index, SimMode mode, const std::string& scenario, std::vector<FaultDef> faults = {})
    {
        SimOptions options;
        options.mode = mode;
        options.p2Ms = 5;
        std::string error;
        Simulator* s = ports_.addSim(index, options, scenario, &error);
        EXPECT_NE(s, nullptr) << error;
        // EXPECT does not leave the function, so a simulator that failed to start has to be
        // skipped here. Callers assert on the returned null.
        if (s)
            for (const FaultDef& f : faults)
                s->setFault(f);
        return s;
    }

    // Interactive search from the dialog, to its end.
    void searchFromDialog()
    {
        // The map is written here, after the test has added its ports; a dialog test therefore
        // only adds ports and calls this.
        ASSERT_TRUE(ports_.writeMap());
        ASSERT_TRUE(PortSearch::startSearch());
        ASSERT_TRUE(QTest::qWaitFor([] { return !PortSearch::searchRunning(); }, testtime::scaled(60000)));
    }

    std::vector<std::string> logLines() const
    {
        // Read while the hub still has the file open, since TearDown closes it only after the test
        // body.
        std::ifstream in(Hub().ProgramDir + "LOG/test.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    static bool sawRequest(const Simulator& s, int unit, std::vector<uint8_t> payload)
    {
        // The list is kept in a local so that begin() and end() come from the same container. A
        // match needs the same unit and the complete payload, not just its first byte.
        const auto requests = s.requests();
        return std::any_of(requests.begin(), requests.end(),
                           [&](const SimRequest& r) { return r.unit == unit && r.payload == payload; });
    }

    SimPorts ports_;
    std::mutex mutex_;
    Record record_;
    std::vector<std::string> shortMessages_;
};

// --- tables -------------------------------------------------------------------------------------------

TEST(UnitAddressTableTest, WakesTheAddressOfEachUnitType)
{
    struct Case
    {
        int unitType;
        uint8_t address;
    };
    // Many types share an address, and 10 is also the fallback: both 47 and -1 get it. Type 38 at
    // 28 is used by the silent search tests below.
    const Case cases[] = {
        {0, 0x10},  {1, 0x10},  {14, 0x10}, {27, 0x10}, {44, 0x10}, {3, 0x11},  {4, 0x11},  {25, 0x04},
        {24, 0x30}, {26, 0x2C}, {40, 0x2C}, {15, 0xC0}, {16, 0xC0}, {19, 0xC0}, {18, 0xA0}, {17, 0x41},
        {20, 0xB1}, {21, 0xB1}, {22, 0xB1}, {23, 0xB1}, {35, 0x22}, {36, 0x22}, {37, 0x22}, {39, 0x22},
        {41, 0x22}, {38, 0x28}, {45, 0xA5}, {46, 0x2D}, {47, 0x10}, {-1, 0x10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitAddressTable(c.unitType), c.address) << "unit type " << c.unitType;
}

TEST(SearchReportTest, TextsOfTheFinishedSearch)
{
    struct Case
    {
        SearchMode mode;
        SearchLists lists;
        std::string text;
        int selected;
    };
    // The first list holds the echoing ports and the second the free ones. A single echoing port
    // counts as the adapter and is selected even when free ports exist; with two, the choice is
    // open and 0 is returned. Silent mode has no text in its cases, and tuning has none when
    // several ports echo.
    const Case cases[] = {
        {SearchMode::Interactive, {{4}, {}}, kFoundCom4, 4},
        {SearchMode::Interactive, {{4}, {2}}, kFoundCom4, 4},
        {SearchMode::Interactive, {{}, {2}}, kFreeCom2, 0},
        {SearchMode::Tuning, {{}, {2}}, kFreeCom2, 0},
        {SearchMode::Interactive, {{3, 7}, {}}, kEchoCom3Com7, 0},
        {SearchMode::Interactive, {{3, 7}, {5}}, kFreeCom5EchoCom3Com7, 0},
        {SearchMode::Interactive, {{}, {}}, kNothingFound, 0},
        {SearchMode::Tuning, {{}, {}}, kNothingFound, 0},
        {SearchMode::Tuning, {{3, 7}, {}}, "", 0},
        {SearchMode::Silent, {{}, {}}, "", 0},
        {SearchMode::Silent, {{}, {2}}, "", 0},
    };
    for (const Case& c : cases) {
        // Starts at 0 for every case, so the 4 selected by an earlier case cannot be mistaken for
        // the result of a later one.
        int selected = 0;
        EXPECT_EQ(SearchReport::atEnd(c.mode, c.lists, &selected), c.text);
        EXPECT_EQ(selected, c.selected);
    }
    EXPECT_EQ(SearchReport::found(6, true), kElmCom6);
    // The first letter of the free-port word is a Latin C.
    EXPECT_NE(kNothingFound.find("\x43\xD0\xB2"), std::string::npos);
}

TEST(SearchReportTest, ListsGrowPastThirtyTwoPorts)
{
    SearchLists lists;
    for (int port = 1; port <= 72; ++port)
        lists.free.push_back(port);
    // Looks at both ends of the list, so a cut at either end would show. Null is accepted for the
    // selected port when the caller does not need it.
    const std::string text = SearchReport::atEnd(SearchMode::Interactive, lists, nullptr);
    EXPECT_NE(text.find("COM1 COM2 "), std::string::npos);
    EXPECT_NE(text.find("COM71 COM72 "), std::string::npos);
}

// --- silent search ------------------------------------------------------------------------------------

// A silent search as a starter runs it, with the done event observed directly.
bool runSilentSearch(const SearchView& view)
{
    // Cleared before the start, because a signal left by an earlier search would end the wait at
    // once and report success too soon.
    Hub().Events.reset(EventHub::PortSearchDoneEvent);
    ScanPort search(SearchMode::Silent, view);
    search.start();
    const bool done =
        Hub().Events.wait(EventHub::PortSearchDoneEvent, {}, 30000) == EventHub::Wait::Signalled;
    // Joined even when the wait timed out, so the thread has ended before the search object is
    // destroyed.
    search.join();
    return done;
}

TEST_F(PortSearchTest, SilentSearchLeavesTheUnitConnectedAndTheListOnAuto)
{
    Simulator* s = sim(5, SimMode::KLine, EngineUnit);
    ASSERT_TRUE(s);
    // Port 2 comes before the unit's port 5, so the search has to pass a port that opens but stays
    // silent.
    ASSERT_TRUE(ports_.addSilent(2));
    ASSERT_TRUE(ports_.writeMap());
    // Only ShowPort is filled in; the other callbacks stay empty, as a silent search has to manage
    // without them.
    SearchView onlyPorts;
    onlyPorts.ShowPort = view().ShowPort;

    ASSERT_TRUE(runSilentSearch(onlyPorts));

    // Success leaves the port open and the session running for whoever started the search. The
    // chosen index nevertheless stays 0, and the list, which showed 5 on the way, ends on its
    // automatic entry.
    EXPECT_TRUE(COMPortFunc.PortOpen());
    EXPECT_EQ(COMPortFunc.Connected, 1);
    EXPECT_EQ(COMPortFunc.SessionActive, 1);
    EXPECT_EQ(COMPortFunc.PortScanRunning, 0);
    EXPECT_EQ(Live().KLinePortIndex, 0);
    const Record r = record();
    ASSERT_FALSE(r.shownPorts.empty());
    EXPECT_NE(std::find(r.shownPorts.begin(), r.shownPorts.end(), 5), r.shownPorts.end());
    EXPECT_EQ(r.shownPorts.back(), 0);
    EXPECT_TRUE(r.boxes.empty());
    const auto requests = s->requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().unit, 0x10);
    EXPECT_EQ(requests.front().payload, std::vector<uint8_t>{0x81});
    EXPECT_TRUE(requests.front().woken);
}

TEST_F(PortSearchTest, SilentSearchWakesTheUnitOfTheChosenType)
{
    Hub().UnitType = 38; // ABS 5.3
    Simulator* s = sim(7, SimMode::KLine, "unit 28 abs\n");
    ASSERT_TRUE(s);
    ASSERT_TRUE(ports_.writeMap());
    EXPECT_TRUE(PortSearch::searchSilently());
    EXPECT_EQ(COMPortFunc.Connected, 1);
    // Type 38 wakes address 28, so the default address 10 must never get a start request.
    EXPECT_FALSE(sawRequest(*s, 0x10, {0x81}));
}

// The adapter echoes but the unit chosen answers on no port: no port is left open, and the search names the
// port that echoed, where the starter wakes the unit itself to say that it did not answer.
TEST_F(PortSearchTest, SilentSearchNamesTheEchoingPortOfASilentUnit)
{
    Hub().UnitType = 38; // ABS 5.3, at 0x28: not behind this adapter
    ASSERT_TRUE(sim(7, SimMode::KLine, EngineUnit));
    ASSERT_TRUE(ports_.addSilent(2));
    ASSERT_TRUE(ports_.writeMap());
    EXPECT_FALSE(PortSearch::searchSilently());
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_EQ(COMPortFunc.Connected, 0);
    // Reading the port also clears it: the first call gives 7 and the second 0, so a later search
    // cannot pick up an old result.
    EXPECT_EQ(ScanPort::takeEchoPort(), 7);
    EXPECT_EQ(ScanPort::takeEchoPort(), 0);
    EXPECT_EQ(Live().KLinePortIndex, 0);
}

TEST_F(PortSearchTest, SilentSearchRetriesAnEchoingPortAroundTheOffset)
{
    // Two refusals are used up by the first probe and by the retry at offset +1. The retry at
    // offset 0 is the third start request and is accepted.
    Simulator* s = sim(3, SimMode::KLine, EngineUnit, {fault(FaultKind::Negative, 2, {0x81}, 0x10)});
    ASSERT_TRUE(s);
    ASSERT_TRUE(ports_.writeMap());

    EXPECT_TRUE(PortSearch::searchSilently());

    EXPECT_EQ(COMPortFunc.Connected, 1);
    EXPECT_EQ(COMPortFunc.SessionActive, 1);
    EXPECT_EQ(COMPortFunc.WakeupOffsetMs, 0); // +1 failed, 0 answered
    EXPECT_TRUE(COMPortFunc.PortOpen());
    std::vector<std::string> wakeUps;
    // rfind with position 0 tests only the start of the line, so this picks the lines that begin
    // with the wake-up text.
    for (const std::string& line : logLines())
        if (line.rfind(std::string(LinkTexts::kLogWakeUp), 0) == 0)
            wakeUps.push_back(line);
    ASSERT_EQ(wakeUps.size(), 2u);
    const std::string interval(LinkTexts::kLogWakeUpInterval);
    // The intervals are the 50 ms base plus the offset: 51 for +1, then 50 for 0. The log has two
    // such lines although three start requests were sent, because the first probe does not write
    // one.
    EXPECT_NE(wakeUps[0].find(interval + "51"), std::string::npos) << wakeUps[0];
    EXPECT_NE(wakeUps[1].find(interval + "50"), std::string::npos) << wakeUps[1];
    EXPECT_EQ(s->requests().size(), 3u);
}

TEST_F(PortSearchTest, SilentSearchFindsTheElm327)
{
    Live().KLineAdapter = false;
    Simulator* s = sim(3, SimMode::Elm327, EngineUnit);
    ASSERT_TRUE(s);
    ASSERT_TRUE(ports_.addSilent(2));
    ASSERT_TRUE(ports_.writeMap());

    EXPECT_TRUE(PortSearch::searchSilently());

    EXPECT_TRUE(COMPortFunc.PortOpen());
    EXPECT_EQ(COMPortFunc.OpenAdapter(), TCOMPortFunc::Adapter::Elm327);
    EXPECT_EQ(Live().ElmPortIndex, 0);
    // ATZ is the ELM327 reset command, and seeing it shows that the search spoke to the adapter in
    // its own command language. The port stays open, but the K-Line set-up is left to the starter.
    const auto commands = s->commands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), "ATZ"), commands.end());
    // The port is the starter's to set up.
    EXPECT_TRUE(COMPortFunc.ElmInitKLine());
}

// A K-Line search first left its bytes in the ELM327's line buffer: the next search with the ELM327 still
// finds it at once, not at the second start.
TEST_F(PortSearchTest, SilentSearchFindsTheElm327AfterAKLineSearch)
{
    Simulator* s = sim(3, SimMode::Elm327, EngineUnit);
    ASSERT_TRUE(s);
    ASSERT_TRUE(ports_.writeMap());
    // The K-Line search has to fail here, yet it still sends bytes to the ELM327. The same
    // simulator is used for the second search, so whatever it holds in its buffer is still there.
    EXPECT_FALSE(PortSearch::searchSilently());
    ASSERT_FALSE(COMPortFunc.PortOpen());

    Live().KLineAdapter = false;
    EXPECT_TRUE(PortSearch::searchSilently());
    EXPECT_TRUE(COMPortFunc.PortOpen());
    EXPECT_TRUE(COMPortFunc.ElmInitKLine());
}

TEST_F(PortSearchTest, SilentSearchWithoutAdapterLeavesThePortClosedAndTheListOnAuto)
{
    ASSERT_TRUE(ports_.addSilent(99)); // the last port tried opens, but nothing answers on it
    ASSERT_TRUE(ports_.writeMap());
    EXPECT_FALSE(PortSearch::searchSilently());
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_EQ(COMPortFunc.Connected, 0);
    EXPECT_EQ(Live().KLinePortIndex, 0);
    // The list returns to its automatic entry after a failed search as well, not only after a
    // successful one.
    EXPECT_EQ(record().shownPorts.back(), 0);
}

TEST_F(PortSearchTest, StoppedSilentSearchEndsCleanly)
{
    for (int index : {1, 2, 3})
        ASSERT_TRUE(ports_.addSilent(index));
    ASSERT_TRUE(ports_.writeMap());
    std::stop_source stop;
    std::atomic<bool> finished{false};
    // Starts as true, so the later EXPECT_FALSE also proves that the search returned a result. It
    // is read only after the join, which makes a plain bool enough.
    bool found = true;
    // The silent search blocks its caller, so it runs on a thread of its own while the test waits,
    // stops it and keeps the GUI event loop going.
    std::thread starter([&] {
        found = PortSearch::searchSilently(stop.get_token());
        finished = true;
    });
    // Stop while the first port is being probed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return COMPortFunc.PortOpen(); }, testtime::kLongMs));
    const int64_t stoppedAt = Clock::nowMs();
    stop.request_stop();
    // The outcome is stored and the thread joined before it is asserted. Leaving the test here
    // with a thread still joinable would end the whole program.
    const bool ended = QTest::qWaitFor([&] { return finished.load(); }, testtime::kLongMs);
    const int64_t tookMs = Clock::nowMs() - stoppedAt;
    starter.join();
    ASSERT_TRUE(ended);
    std::cout << "[ measured ] search stopped " << tookMs << " ms after the stop request\n";
    EXPECT_FALSE(found);
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_EQ(COMPortFunc.PortScanRunning, 0);
    EXPECT_EQ(Live().KLinePortIndex, 0);
    // The limit shows that the stop interrupts the probe under way instead of letting the search
    // work through its remaining ports.
    EXPECT_LT(tookMs, testtime::scaled(2000));
}

// --- search from the settings dialog ---------------------------------------------------------------------

TEST_F(PortSearchTest, DialogSearchReportsTheUnitsPortAndKeepsItSelected)
{
    Simulator* s = sim(4, SimMode::KLine, EngineUnit);
    ASSERT_TRUE(s);
    searchFromDialog();

    const Record r = record();
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].caption, SearchTexts::kInfoCaption);
    EXPECT_EQ(r.boxes[0].text, kFoundCom4);
    EXPECT_FALSE(r.boxes[0].warning);
    // Unlike a silent search, the dialog search keeps the port it found as the setting but closes
    // it again.
    EXPECT_EQ(Live().KLinePortIndex, 4);
    EXPECT_EQ(r.shownPorts.back(), 4);
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_EQ(count("ScanStarted K"), 1u);
    // One progress step for each port tried, from 1 to 4: the search ends at the first unit that
    // answers.
    EXPECT_EQ(count("ScanProgress K"), 4u);
    EXPECT_EQ(count("ScanFinished K"), 1u);
    EXPECT_TRUE(sawRequest(*s, 0x10, {0x82})); // the unit is let go again
    // The event is set for a dialog search too, so anyone waiting for a search to end is released
    // whichever kind it was.
    EXPECT_TRUE(Hub().Events.isSet(EventHub::PortSearchDoneEvent));
    EXPECT_FALSE(LinkOwner::busy());
}

TEST_F(PortSearchTest, DialogSearchTakesTheOnlyEchoingPortAsTheAdapter)
{
    ASSERT_TRUE(sim(4, SimMode::KLine, EngineUnit, {RefuseStart}));
    searchFromDialog();
    const Record r = record();
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, kFoundCom4);
    EXPECT_EQ(Live().KLinePortIndex, 4);
    // A refused start does not settle the search, so it goes on through all 99 ports. Only at the
    // end does port 4, as the single one with an echo, count as the adapter.
    EXPECT_EQ(count("ScanProgress K"), 99u);
}

TEST_F(PortSearchTest, DialogSearchNamesEveryEchoingAndFreePort)
{
    // The two echoing ports lie on either side of the free one. The report groups them by kind,
    // not by number, so COM5 is named before COM3 and COM7.
    ASSERT_TRUE(sim(3, SimMode::KLine, EngineUnit, {RefuseStart}));
    ASSERT_TRUE(sim(7, SimMode::KLine, EngineUnit, {RefuseStart}));
    ASSERT_TRUE(ports_.addSilent(5));
    searchFromDialog();
    const Record r = record();
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, kFreeCom5EchoCom3Com7);
    EXPECT_FALSE(COMPortFunc.PortOpen());
}

TEST_F(PortSearchTest, DialogSearchNamesTwoEchoingPorts)
{
    ASSERT_TRUE(sim(3, SimMode::KLine, EngineUnit, {RefuseStart}));
    ASSERT_TRUE(sim(7, SimMode::KLine, EngineUnit, {RefuseStart}));
    searchFromDialog();
    const Record r = record();
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, kEchoCom3Com7);
}

TEST_F(PortSearchTest, DialogSearchNamesFreePortsWhenNoAdapterAnswers)
{
    // The silent port opens but sends no echo, which is what makes it free rather than a possible
    // adapter.
    ASSERT_TRUE(ports_.addSilent(2));
    searchFromDialog();
    const Record r = record();
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, kFreeCom2);
}

TEST_F(PortSearchTest, DialogSearchFindsTheElm327)
{
    Live().KLineAdapter = false;
    ASSERT_TRUE(sim(6, SimMode::Elm327, EngineUnit));
    searchFromDialog();
    const Record r = record();
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, kElmCom6);
    // The ELM327 has an index of its own, so finding it leaves the K-Line port on automatic.
    EXPECT_EQ(Live().ElmPortIndex, 6);
    EXPECT_EQ(Live().KLinePortIndex, 0);
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_EQ(count("ScanStarted E"), 1u);
}

TEST_F(PortSearchTest, DialogSearchTakesAnotherWordWithEBeforeElm327ForAFreePort)
{
    Live().KLineAdapter = false;
    // The first E of the reply belongs to ERROR, so what follows it is not the adapter's name.
    // ELM327 does come later in the text, but the port is still reported as free.
    ASSERT_TRUE(ports_.addResponder(2, "BUS ERROR\r\rELM327 v1.5\r\r>"));
    searchFromDialog();
    const Record r = record();
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, kFreeCom2);
}

// A port that does not open is passed over at once: the list shows it, then its first entry again, with no
// pause and no probe between; each is tried once.
TEST_F(PortSearchTest, SearchOverNinetyNineMissingPortsPassesEachOverOnce)
{
    searchFromDialog();
    const Record r = record();
    std::vector<int> passedOver;
    // Every index is followed by the automatic entry: 1, 0, 2, 0 and so on up to 99, 0, which
    // makes 198 entries. An extra entry would mean that a port was tried twice.
    for (int index = 1; index <= PortMap::MaxIndex; ++index)
        passedOver.insert(passedOver.end(), {index, 0});
    EXPECT_EQ(r.shownPorts, passedOver);
    EXPECT_EQ(count("ScanProgress K"), size_t(PortMap::MaxIndex));
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, kNothingFound);
    EXPECT_EQ(count("ScanFinished K"), 1u);
}

// A port another program holds may well have the adapter behind it: the search's report says so, with the
// port, after what it found.
TEST_F(PortSearchTest, DialogSearchNamesThePortItWasRefused)
{
    Simulator* held = sim(3, SimMode::KLine, EngineUnit);
    ASSERT_NE(held, nullptr);
    SerialPort otherProgram;
    // The port is opened here first and stays open until the test ends, so the search finds it
    // taken for its whole run.
    ASSERT_TRUE(otherProgram.open(held->devicePath(), 10400));
    searchFromDialog();
    const Record r = record();
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, kNothingFound + "\n Порт занят другой программой: " + held->devicePath());
    // The simulator received no frame, so nothing was sent over a port that someone else holds.
    EXPECT_EQ(held->stats().frames, 0u);
}

TEST_F(PortSearchTest, CancelledDialogSearchShowsNothingAndStillEnds)
{
    for (int index : {1, 2})
        ASSERT_TRUE(ports_.addSilent(index));
    ASSERT_TRUE(ports_.writeMap());
    ASSERT_TRUE(PortSearch::startSearch());
    // Waits until a port is really open, so that the cancel arrives during a probe and not before
    // the search has begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return COMPortFunc.PortOpen(); }, testtime::kLongMs));
    PortSearch::stopSearch();
    ASSERT_TRUE(QTest::qWaitFor([] { return !PortSearch::searchRunning(); }, testtime::kLongMs));
    EXPECT_TRUE(record().boxes.empty());
    // A cancelled search still signals its end; otherwise anyone waiting for the event would be
    // held up until a timeout.
    EXPECT_TRUE(Hub().Events.isSet(EventHub::PortSearchDoneEvent));
    EXPECT_EQ(COMPortFunc.PortScanRunning, 0);
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_FALSE(LinkOwner::busy());
}

TEST_F(PortSearchTest, SearchAndTuningAreRefusedWhileTheLinkIsTaken)
{
    LinkOwner survey("survey");
    // Makes sure that the link is really held, as otherwise the refusals below would prove
    // nothing. Each refused call leaves one short message.
    ASSERT_TRUE(survey);
    EXPECT_FALSE(PortSearch::startSearch());
    EXPECT_FALSE(PortSearch::startTuning());
    EXPECT_FALSE(PortSearch::searchRunning());
    std::lock_guard lock(mutex_);
    EXPECT_EQ(shortMessages_, (std::vector<std::string>(2, std::string(LinkTexts::kPortBusy))));
}

// --- wake-up tuning ---------------------------------------------------------------------------------------

class WakeUpTuningTest : public PortSearchTest
{
  protected:
    // Runs the tuning to its end for the port setting that the test has made. The time limit is
    // generous because the tuning may have to search for the port first.
    void tune()
    {
        ASSERT_TRUE(ports_.writeMap());
        ASSERT_TRUE(PortSearch::startTuning());
        ASSERT_TRUE(QTest::qWaitFor([] { return !PortSearch::tuningRunning(); }, testtime::scaled(60000)));
    }
};

TEST_F(WakeUpTuningTest, TakesTheFirstLowTimeTheUnitAnswers)
{
    Live().InitMethod1 = false; // the break wake-up, whose low time is tuned
    // With a port already chosen, the tuning starts on it directly and no search runs.
    Live().KLinePortIndex = 3;
    // Set up by hand because the sim() helper has no parameter for invisibleBreak.
    SimOptions options;
    options.p2Ms = 5;
    options.invisibleBreak = true;
    std::string error;
    Simulator* s = ports_.addSim(3, options, EngineUnit, &error);
    ASSERT_TRUE(s) << error;
    s->setFault(fault(FaultKind::Negative, 4, {0x81}, 0x10)); // 15..18 ms are refused

    tune();

    const Record r = record();
    // The low times are tried upwards from 15 ms. Four refusals use up 15, 16, 17 and 18, so 19 is
    // the first to be answered and the only value handed to the dialog.
    EXPECT_EQ(r.tiniL, std::vector<int>{19});
    EXPECT_EQ(count("TuningStarted"), 1u);
    // A progress step belongs to each refused time; the one that succeeds ends the tuning without
    // another.
    EXPECT_EQ(count("TuningProgress"), 4u);
    EXPECT_EQ(count("TuningFinished"), 1u);
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_EQ(COMPortFunc.InitTuningRunning, 0);
    const auto requests = s->requests();
    // Five start requests, one for each time from 15 to 19, and then a single 82 that ends the
    // session the last of them opened.
    ASSERT_EQ(requests.size(), 6u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(requests[i].payload, std::vector<uint8_t>{0x81});
    EXPECT_EQ(requests[5].payload, std::vector<uint8_t>{0x82});
    EXPECT_EQ(requests[5].unit, 0x10);
}

TEST_F(WakeUpTuningTest, SearchesThePortWhenTheListReadsAuto)
{
    ASSERT_TRUE(sim(5, SimMode::KLine, EngineUnit));
    tune();
    const Record r = record();
    // The unit has no faults here, so the very first low time, 15 ms, is accepted.
    EXPECT_EQ(r.tiniL, std::vector<int>{15});
    EXPECT_TRUE(r.boxes.empty());
    // The port found for the tuning is used only for that run, and the setting stays on automatic.
    // No report box appears either, since the search was just a step on the way.
    EXPECT_EQ(Live().KLinePortIndex, 0);
    EXPECT_EQ(count("ScanStarted K"), 1u);
    EXPECT_EQ(count("ScanFinished K"), 1u);
    EXPECT_EQ(count("TuningStarted"), 1u);
    EXPECT_FALSE(COMPortFunc.PortOpen());
}

TEST_F(WakeUpTuningTest, GivesUpWithoutAnEcho)
{
    Live().KLinePortIndex = 3;
    ASSERT_TRUE(ports_.addSilent(3));
    tune();
    const Record r = record();
    EXPECT_TRUE(r.tiniL.empty());
    // Without an echo there is no adapter to tune, so no low time is counted as tried and none is
    // handed over. The finishing step still comes, so the dialog is not left in its running state.
    EXPECT_EQ(count("TuningProgress"), 0u);
    EXPECT_EQ(count("TuningFinished"), 1u);
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].caption, SearchTexts::kTuningCaption);
    EXPECT_EQ(r.boxes[0].text, SearchTexts::kTuningFailed);
    // This box is marked as a warning, unlike the report of a successful search.
    EXPECT_TRUE(r.boxes[0].warning);
    EXPECT_FALSE(LinkOwner::busy());
}

} // namespace
