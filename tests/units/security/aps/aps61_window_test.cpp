// The APS-6.1 immobilizer window against the simulated immobilizer and driver's door module: what goes on
// the line to which address, the adapter's headers, and what the window shows of the answers.
#include "frame/FrameTexts.h"
#include "platform/QtText.h"
#include "tests/support/HeldAtRequest.h"
#include "tests/support/ShownCells.h"
#include "tests/support/TakesClicks.h"
#include "tests/support/UnitSimFixture.h"
#include "units/security/aps/APS61_Thread.h"
#include "units/security/aps/Aps61Tables.h"
#include "units/security/aps/Aps61Texts.h"
#include "units/security/aps/ApsTexts.h"
#include "units/security/aps/TAPS61.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

using Bytes = std::vector<uint8_t>;
using Request = std::pair<int, Bytes>; // address, payload

constexpr int C0 = APS61_Thread::Address;
constexpr int A1 = APS61_Thread::DoorModule;
const Bytes kErrors{0x21, 0x23};
const Bytes kClear{0x14, 0x00};
const std::string kHeaderDoorModule = "ATSH81A1F1";
const std::string kHeaderImmobilizer = "ATSH81C0F1";

// The identification: the immobilizer's reads, each black key from the immobilizer then the door module.
std::vector<Request> identification()
{
    std::vector<Request> out;
    for (uint8_t lid : {0x53, 0x54, 0x55, 0x70})
        out.push_back({C0, {0x21, lid}});
    for (uint8_t lid : {0x71, 0x72, 0x73, 0x74}) {
        out.push_back({C0, {0x21, lid}});
        out.push_back({A1, {0x21, lid}});
    }
    out.push_back({C0, {0x21, 0x93}});
    out.push_back({C0, {0x21, 0x94}});
    return out;
}

} // namespace

class Aps61Window : public UnitSimFixture<HeldAtRequest<TAPS61>>
{
  protected:
    void SetUp() override
    {
        UnitSimFixture<HeldAtRequest<TAPS61>>::SetUp();
        makeWindow().show();
    }

    void start(SimMode mode = SimMode::KLine, const char* fault = nullptr)
    {
        startSim(mode, shippedScenario("aps61.txt"));
        if (fault)
            sim->control(fault);
        window->SpeedButton1Click();
    }

    // The requests to the immobilizer and its door module after the wake-up, in order.
    std::vector<Request> sent() const
    {
        std::vector<Request> out;
        for (const SimRequest& r : sim->requests()) {
            const bool wakeUp = r.payload == Bytes{0x82} || r.payload == Bytes{0x81};
            if ((r.unit == C0 || r.unit == A1) && !(out.empty() && wakeUp))
                out.push_back({r.unit, r.payload});
        }
        return out;
    }

    static std::vector<Request> firstOf(std::vector<Request> all, size_t n)
    {
        all.resize(std::min(all.size(), n));
        return all;
    }

    // The header commands the adapter received from the n-th ATZ on (n from 1).
    std::vector<std::string> headersSince(size_t resets) const
    {
        std::vector<std::string> out;
        size_t seen = 0;
        for (const std::string& c : sim->commands()) {
            seen += c == "ATZ";
            if (seen >= resets && c.rfind("ATSH", 0) == 0)
                out.push_back(c);
        }
        return out;
    }

    size_t resets() const
    {
        const std::vector<std::string> all = sim->commands();
        return static_cast<size_t>(std::count(all.begin(), all.end(), "ATZ"));
    }

    QString value(int row) const { return window->StringGrid1->cell(1, row); }
    QString error(int col, int row) const { return window->StringGrid2->cell(col, row); }
};

class Aps61WindowAdapters : public Aps61Window, public ::testing::WithParamInterface<SimMode>
{
};

// The identification with the door module's reads between the immobilizer's, then the error state on every
// pass; with the ELM327 each door-module read has its header set before it and put back right after it.
TEST_P(Aps61WindowAdapters, IdentifiesWithTheDoorModuleThenPolls)
{
    start(GetParam());
    ASSERT_TRUE(waitForCountTo(C0, kErrors, 2)) << logText();
    std::vector<Request> expected = identification();
    expected.insert(expected.end(), {{C0, kErrors}, {C0, kErrors}});
    EXPECT_EQ(firstOf(sent(), expected.size()), expected);

    // clang-format off
    const std::vector<QString> values = {"6B21",     t(apstexts::kKeyWorking), "4321",     "0F1E2D3C",
                                         "5",        "99887766",               "10203040", "11213141",
                                         "12223242", "13233343",               "10203040", "11213141",
                                         "12223242", "FFFFFFFF",               "20080321", "0012D687"};
    // clang-format on
    std::vector<CellText> cells;
    for (int r = 0; r < 16; ++r) {
        cells.push_back({window->StringGrid1, 0, r, t(Aps61ParameterRows[static_cast<size_t>(r)])});
        cells.push_back({window->StringGrid1, 1, r, values[static_cast<size_t>(r)]});
    }
    EXPECT_TRUE(showsCells(cells));
    ASSERT_TRUE(waitFor([this] { return error(0, 0) == QStringLiteral("STAT1:"); }));
    const Aps61StatusBlock& stat1 = Aps61StatusBlocks[1];
    EXPECT_EQ(error(1, 0), t(stat1.Title));
    EXPECT_EQ(error(1, 1), t(stat1.LowNumber[1]));
    EXPECT_EQ(error(1, 2), t(stat1.HighNumber[1]));
    EXPECT_EQ(error(0, 3), QStringLiteral("STAT3:"));
    EXPECT_EQ(error(1, 4), t(Aps61StatusBlocks[3].Bits[0].Text));
    // The text follows the display steps the told unit let go, with the exchange after them.
    EXPECT_TRUE(waitFor([this] { return panel(1) == t(frametexts::kDataReceived); }))
        << panel(1).toStdString();
    EXPECT_NE(logText().find(aps61texts::kLogConnected), std::string::npos);
    if (GetParam() == SimMode::Elm327) {
        const std::vector<std::string> headers = headersSince(resets());
        std::vector<std::string> enclosed;
        for (int i = 0; i < 4; ++i)
            enclosed.insert(enclosed.end(), {kHeaderDoorModule, kHeaderImmobilizer});
        ASSERT_GE(headers.size(), enclosed.size());
        EXPECT_EQ(std::vector<std::string>(headers.end() - static_cast<long>(enclosed.size()), headers.end()),
                  enclosed);
    }

    stopDiagnosis();
    EXPECT_EQ(sent().back(), (Request{C0, {0x82}}));
    EXPECT_EQ(value(0), t(apstexts::kNoValue));
    EXPECT_EQ(window->StringGrid2->rowCount(), 1);
}

// A stop while the door module is read ends the diagnosis at once: no further read, no StopCommunication;
// with the ELM327 the header still goes back and the session is ended before the end (and once more by it).
TEST_P(Aps61WindowAdapters, StopDuringIdentificationSendsNothingMore)
{
    startSim(GetParam(), shippedScenario("aps61.txt"));
    // The door module is slow to answer, and the thread awaits its answer only once the stop has come.
    sim->control("fault pending=60 unit A1 when 21 72");
    window->requests.hold(A1, {0x21, 0x72});
    window->SpeedButton1Click();
    ASSERT_TRUE(waitForCountTo(A1, {0x21, 0x72}, 1));
    const size_t resetsBefore = GetParam() == SimMode::Elm327 ? resets() : 0;
    stopDiagnosis();
    EXPECT_FALSE(window->diagnosisRunning());
    EXPECT_EQ(sent(), firstOf(identification(), 8));
    if (GetParam() == SimMode::Elm327) {
        EXPECT_EQ(resets(), resetsBefore + 2);
        EXPECT_EQ(headersSince(resetsBefore).back(), kHeaderImmobilizer);
    }
}

INSTANTIATE_TEST_SUITE_P(Adapters, Aps61WindowAdapters, ::testing::Values(SimMode::KLine, SimMode::Elm327),
                         [](const auto& info) { return info.param == SimMode::KLine ? "KLine" : "Elm327"; });

// A door module that does not answer, or refuses, leaves its rows at "---": the identification goes on at
// once (no exchange waits for the link guard) and the passes run.
struct DoorModuleFault
{
    const char* name;
    SimMode mode;
    const char* fault;
};

class Aps61DoorModuleFaults : public Aps61Window, public ::testing::WithParamInterface<DoorModuleFault>
{
};

TEST_P(Aps61DoorModuleFaults, LeaveItsRowsAndTheSequenceGoesOn)
{
    start(GetParam().mode, GetParam().fault);
    ASSERT_TRUE(waitForCountTo(C0, kErrors, 1)) << logText();
    EXPECT_EQ(firstOf(sent(), identification().size()), identification());
    // The answers are shown from the answer thread, which may still be at it when the next request goes.
    EXPECT_TRUE(waitFor([this] { return value(15) == QStringLiteral("0012D687"); }))
        << value(15).toStdString();
    EXPECT_EQ(value(9), QStringLiteral("13233343"));
    for (int r = 10; r <= 13; ++r)
        EXPECT_EQ(value(r), t(apstexts::kNoValue)) << r;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, Aps61DoorModuleFaults,
    ::testing::Values(DoorModuleFault{"SilentKLine", SimMode::KLine, "fault noanswer always unit A1"},
                      DoorModuleFault{"SilentElm327", SimMode::Elm327, "fault noanswer always unit A1"},
                      DoorModuleFault{"RefusingKLine", SimMode::KLine, "fault negative=12 always unit A1"},
                      DoorModuleFault{"RefusingElm327", SimMode::Elm327, "fault negative=31 always unit A1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Of two clicks on "Включить" only the second runs its test, in the first pass once the state record that
// names the unit has been read; clearing sends 14 00 and empties the grid, and the next reading shows no
// errors.
TEST_F(Aps61Window, OutputTestAndClearing)
{
    start();
    ASSERT_TRUE(waitForCountTo(C0, {0x21, 0x53}, 1));
    ASSERT_TRUE(takesClicks(window->Button3));
    window->ComboBox1->setCurrentIndex(0);
    window->Button3->click();
    window->ComboBox1->setCurrentIndex(3);
    window->Button3->click();
    ASSERT_TRUE(waitForCountTo(C0, kErrors, 2));
    const std::vector<Request> all = sent();
    const std::vector<Request> pass(all.begin() + static_cast<long>(identification().size()), all.end());
    EXPECT_EQ(firstOf(pass, 3), (std::vector<Request>{{C0, kErrors}, {C0, {0x31, 0x57}}, {C0, kErrors}}));
    EXPECT_EQ(countTo(C0, {0x31, 0x61}), 0u);

    ASSERT_TRUE(waitFor([this] { return error(0, 0) == QStringLiteral("STAT1:"); }));
    window->Button1->click();
    ASSERT_TRUE(waitForCountTo(C0, kClear, 1));
    ASSERT_TRUE(waitFor([this] { return error(0, 0) == t(apstexts::kNoErrors); }));
    EXPECT_EQ(window->StringGrid2->rowCount(), 1);
    EXPECT_EQ(error(1, 0), QString());
    EXPECT_EQ(countTo(C0, kClear), 1u);
}

TEST_F(Aps61Window, FailedConnectionSendsNothingAfterTheAttempt)
{
    startSim(SimMode::KLine, "unit 10 engine\n");
    window->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    for (const SimRequest& r : sim->requests())
        EXPECT_TRUE(r.payload == Bytes{0x82} || r.payload == Bytes{0x81})
            << testing::PrintToString(r.payload);
    EXPECT_FALSE(sim->requests().empty());
    EXPECT_EQ(panel(1), t(frametexts::kConnectFailed));
}
