// The Kalina Norma electropackage window against the simulated controller, with either adapter: what goes
// on the line, byte for byte, what the window shows of the answers, and the outcome of each write.
#include "answer/DecodeTexts.h"
#include "frame/FrameTexts.h"
#include "frame/UnitFrameTexts.h"
#include "platform/QtText.h"
#include "tests/support/ShortRecords.h"
#include "tests/support/ShownCells.h"
#include "tests/support/UnitSimFixture.h"
#include "units/body/kalina_norma/EPNormaDecodeTexts.h"
#include "units/body/kalina_norma/EPNormaTexts.h"
#include "units/body/kalina_norma/TEPNormaForm.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kIdentification{0x1A, 0x80};
const Bytes kTesterPresent{0x3E};
const Bytes kStop{0x82};

const char* modeName(SimMode mode)
{
    return mode == SimMode::KLine ? "KLine" : "Elm327";
}

} // namespace

class EPNormaWindow : public UnitSimFixture<TEPNormaForm>, public ::testing::WithParamInterface<SimMode>
{
  protected:
    void SetUp() override
    {
        UnitSimFixture<TEPNormaForm>::SetUp();
        startSim(GetParam(), shippedScenario("kalina_norma.txt"));
        makeWindow().show();
    }

    // Payloads the unit received, in order, without the wake-up.
    std::vector<Bytes> sent() const
    {
        std::vector<Bytes> out;
        for (const SimRequest& r : sim->requests())
            if (r.unit == 0xA0 && !(r.payload.size() == 1 && (r.payload[0] == 0x81 || r.payload[0] == 0x82)))
                out.push_back(r.payload);
        return out;
    }

    size_t count(const Bytes& body) const
    {
        const std::vector<Bytes> all = sent();
        return static_cast<size_t>(std::count(all.begin(), all.end(), body));
    }

    size_t stops() const
    {
        size_t n = 0;
        for (const SimRequest& r : sim->requests())
            n += r.payload == kStop;
        return n;
    }

    bool waitForCount(const Bytes& body, size_t n)
    {
        return waitFor([&] { return count(body) >= n; });
    }

    void showPage(int page) { window->ui.PageControl->setCurrentIndex(page); }

    // The payloads after the first one equal to from (included), n of them.
    std::vector<Bytes> from(const Bytes& first, size_t n) const
    {
        const std::vector<Bytes> all = sent();
        auto at = std::find(all.begin(), all.end(), first);
        std::vector<Bytes> out;
        for (; at != all.end() && out.size() < n; ++at)
            out.push_back(*at);
        return out;
    }

    // Presses a switch button with an item chosen while the trouble-code page is shown, then shows the
    // parameter page, where the write goes out.
    void switchItem(int item, QPushButton* button)
    {
        showPage(1);
        ASSERT_TRUE(waitForCount({0x18, 0x00}, count({0x18, 0x00}) + 1));
        window->ComboBox6->setCurrentIndex(item);
        button->click();
    }

    bool waitForWarnings(qsizetype n)
    {
        return waitFor([&] { return warnings.size() >= n; });
    }
};

TEST_P(EPNormaWindow, ParameterPageReadsAndShowsTheUnit)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount({0x31, 0x10}, 2));
    const std::vector<Bytes> all = sent();
    ASSERT_GE(all.size(), 5u);
    EXPECT_EQ(all[0], kIdentification);
    EXPECT_EQ(std::vector<Bytes>(all.begin() + 1, all.begin() + 5),
              (std::vector<Bytes>{{0x21, 0x30}, {0x21, 0x35}, {0x31, 0x10}, kIdentification}));
    EXPECT_EQ(count(kTesterPresent), 0u);
    EXPECT_TRUE(showsCells({{window->StringGrid4, 1, 0, QStringLiteral("1118-37")},
                            {window->StringGrid4, 1, 1, QStringLiteral("2")},
                            {window->StringGrid5, 1, 0, t(decodetexts::kYes)},
                            {window->StringGrid5, 1, 1, t(decodetexts::kNo)}, // the siren is off
                            {window->StringGrid5, 1, 7, t(decodetexts::kYes)},
                            {window->StringGrid5, 1, 15, QStringLiteral("5")},
                            {window->StringGrid2, 1, 0, t(decodetexts::kOn)},
                            {window->StringGrid2, 1, 3, t(epnormadecodetexts::kClosed)},
                            {window->StringGrid2, 1, 7, t(epnormadecodetexts::kOpen)},
                            {window->StringGrid2, 1, 8, t(decodetexts::kOff)}}));
    ASSERT_TRUE(waitFor([this] { return window->Parametr[3]->text() != t(epnormatexts::kNoValue); }));
    EXPECT_TRUE(window->Parametr[0]->text().contains(u','));
    // Between writes the answers are decoded pipelined.
    EXPECT_EQ(Hub().SyncDecoding.load(), 0);
    // The trouble-code page is not read meanwhile.
    EXPECT_EQ(count({0x18, 0x00}), 0u);
}

namespace {

// The scenario where, with the flag "short" set, every record the parameter page reads comes cut short of its
// layout.
std::string withShortRecords(std::string scenario)
{
    const shortrecords::Cut cuts[] = {
        {"\n?siren 21 30 -> ", "?short 21 30 -> 61 30 09 02 00 01 3C 91\n"},
        {"\n21 35 -> ", "?short 21 35 -> 61 35 02 81 05\n"},
        {"\n31 10 -> ", "?short 31 10 -> 71 10 79\n"},
    };
    return shortrecords::withCuts(std::move(scenario), cuts);
}

} // namespace

// A record cut short holds no data: every value it fills shows "---", not the value an earlier record left,
// while the identification stays; the log says the answer is incomplete, and no other unit is named; whole
// records show again.
TEST_P(EPNormaWindow, ShortRecordsShowNoValueAndAreSaidInTheLog)
{
    sim->stop();
    startSim(GetParam(), withShortRecords(shippedScenario("kalina_norma.txt")));
    ASSERT_TRUE(startAndConnect());
    const QString none = t(epnormatexts::kNoValue);
    const auto allRead = [this, none] {
        return window->StringGrid4->cell(1, 1) == QStringLiteral("2") &&
               window->StringGrid5->cell(1, 15) == QStringLiteral("5") &&
               window->StringGrid2->cell(1, 0) == t(decodetexts::kOn) &&
               std::ranges::none_of(window->Parametr, [none](QLabel* p) { return p->text() == none; });
    };
    ASSERT_TRUE(waitFor(allRead)) << whatHappened();
    EXPECT_EQ(logText().find(unitframetexts::kLogIncompleteAnswer), std::string::npos);
    sim->control("flag +short");
    ASSERT_TRUE(waitForCount({0x31, 0x10}, count({0x31, 0x10}) + 2));
    ASSERT_TRUE(waitFor([this, none] {
        return window->StringGrid4->cell(1, 1) == none && window->StringGrid5->cell(1, 15) == none &&
               window->StringGrid2->cell(1, 0) == none;
    })) << whatHappened();
    for (int row = 1; row < window->StringGrid4->rowCount(); ++row)
        EXPECT_EQ(window->StringGrid4->cell(1, row), none) << row;
    for (StringGrid* grid : {window->StringGrid5, window->StringGrid2})
        for (int row = 0; row < grid->rowCount(); ++row)
            EXPECT_EQ(grid->cell(1, row), none) << row;
    for (QLabel* value : window->Parametr)
        EXPECT_EQ(value->text(), none);
    EXPECT_EQ(window->StringGrid4->cell(1, 0), QStringLiteral("1118-37")) << "another record's";
    EXPECT_FALSE(panel(1).startsWith(t(frametexts::kOtherUnit))) << panel(1).toStdString();
    EXPECT_NE(logText().find(unitframetexts::kLogIncompleteAnswer), std::string::npos) << logText();
    sim->control("flag -short");
    ASSERT_TRUE(waitFor(allRead)) << whatHappened();
}

struct Write
{
    const char* name;
    int item;
    bool on;
    const char* fault; // a simulator fault, or none
    Bytes request;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const Write& w)
{
    return out << w.name;
}

class EPNormaWrite : public EPNormaWindow
{
};

TEST_P(EPNormaWrite, SendsTheItemAndReportsItsOutcome)
{
    ASSERT_TRUE(startAndConnect());
    for (const Write& w : std::initializer_list<Write>{
             {"SirenOn", 0, true, nullptr, {0x3B, 0x31, 0x0F}, epnormatexts::kWriteDone},
             {"SirenOff", 0, false, nullptr, {0x3B, 0x31, 0xF0}, epnormatexts::kWriteDone},
             // Refused by the unit while door unlocking at ignition off is off.
             {"ReturnLockedRefused", 2, true, nullptr, {0x3B, 0x37, 0x0F}, epnormatexts::kWriteFailed},
             {"DoorUnlockingOn", 1, true, nullptr, {0x3B, 0x36, 0x0F}, epnormatexts::kWriteDone},
             {"ReturnLockedOn", 2, true, nullptr, {0x3B, 0x37, 0x0F}, epnormatexts::kWriteDone},
             {"DoorUnlockingUnanswered",
              1,
              false,
              "fault noanswer when 3B 36",
              {0x3B, 0x36, 0xF0},
              epnormatexts::kWriteFailed},
             {"ReturnLockedOffRefused",
              2,
              false,
              "fault negative=22 when 3B 37",
              {0x3B, 0x37, 0xF0},
              epnormatexts::kWriteFailed},
         }) {
        SCOPED_TRACE(w.name);
        if (w.fault)
            sim->control(w.fault);
        const qsizetype before = warnings.size();
        const size_t sentBefore = count(w.request);
        ASSERT_NO_FATAL_FAILURE(switchItem(w.item, w.on ? window->Button14 : window->Button13));
        EXPECT_EQ(count(w.request), sentBefore) << "nothing is written from the trouble-code page";
        showPage(0);
        ASSERT_TRUE(waitForWarnings(before + 1));
        EXPECT_EQ(warnings.value(before), t(w.message));
        ASSERT_EQ(count(w.request), sentBefore + 1);
        const std::vector<Bytes> all = sent();
        const auto write = std::find(all.rbegin(), all.rend(), w.request);
        ASSERT_NE(write + 1, all.rend());
        EXPECT_EQ(*(write + 1), kTesterPresent);
        EXPECT_EQ(window->SwitchOnCode.load() + window->SwitchOffCode.load(), 0);
    }
    // After the writes decoding is pipelined again, and the siren's mode shows the last write.
    ASSERT_TRUE(waitForCount({0x21, 0x30}, count({0x21, 0x30}) + 2));
    EXPECT_EQ(Hub().SyncDecoding.load(), 0);
    EXPECT_EQ(warnings.size(), 7);
}

// Both switch buttons pressed before the pass: the on-write first, then the off-write, each reported.
TEST_P(EPNormaWrite, OnThenOffInOnePass)
{
    ASSERT_TRUE(startAndConnect());
    showPage(1);
    ASSERT_TRUE(waitForCount({0x18, 0x00}, 1));
    window->ComboBox6->setCurrentIndex(0);
    window->Button13->click();
    window->Button14->click();
    showPage(0);
    ASSERT_TRUE(waitForWarnings(2));
    EXPECT_EQ(warnings, (QStringList{t(epnormatexts::kWriteDone), t(epnormatexts::kWriteDone)}));
    EXPECT_EQ(from(kTesterPresent, 4),
              (std::vector<Bytes>{kTesterPresent, {0x3B, 0x31, 0x0F}, kTesterPresent, {0x3B, 0x31, 0xF0}}));
    // The siren's mode reads off again.
    ASSERT_TRUE(waitForCount({0x21, 0x30}, count({0x21, 0x30}) + 1));
    EXPECT_TRUE(waitFor([this] { return window->StringGrid5->cell(1, 1) == t(decodetexts::kNo); }));
}

// The trouble-code page: codes and the radio-channel buffer each pass; clearing the codes empties the grid
// until the next read shows none; clearing the buffer leaves the grids as they are.
TEST_P(EPNormaWindow, ErrorPageReadsClearsCodesAndTheRadioBuffer)
{
    showPage(1);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->StringGrid1->rowCount() == 2; }));
    EXPECT_EQ(window->StringGrid1->cell(0, 0), QStringLiteral(" B1015"));
    EXPECT_EQ(window->StringGrid1->cell(0, 1), QStringLiteral("9009"));
    EXPECT_EQ(window->StringGrid1->cell(1, 1), t(epnormadecodetexts::kUnknownCode));
    ASSERT_TRUE(waitFor([this] { return window->StringGrid3->cell(1, 2) == t(decodetexts::kYes); }));
    const std::vector<Bytes> all = sent();
    EXPECT_EQ(std::vector<Bytes>(all.begin(), all.begin() + 3),
              (std::vector<Bytes>{kIdentification, {0x18, 0x00}, {0x31, 0x11}}));

    window->Button2->click();
    ASSERT_TRUE(waitForCount({0x11, 0x01}, 1));
    EXPECT_TRUE(waitFor([this] { return window->StringGrid3->cell(1, 2) == t(decodetexts::kNo); }));
    EXPECT_EQ(window->StringGrid1->rowCount(), 2) << "clearing the buffer leaves the codes";

    window->Button1->click();
    ASSERT_TRUE(
        waitFor([this] { return window->StringGrid1->cell(0, 0) == t(epnormadecodetexts::kNoErrors); }));
    EXPECT_EQ(window->StringGrid1->rowCount(), 1);
    EXPECT_EQ(window->StringGrid1->cell(1, 0), QString());
    EXPECT_EQ(count({0x14}), 1u);
    EXPECT_EQ(count(kIdentification), 1u) << "the identification is read on the parameter page only";
}

TEST_P(EPNormaWindow, StopSendsStopCommunication)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount({0x21, 0x30}, 1));
    const size_t before = stops();
    stopDiagnosis();
    EXPECT_FALSE(window->diagnosisRunning());
    EXPECT_EQ(stops(), before + 1);
    EXPECT_EQ(sim->requests().back().payload, kStop);
    EXPECT_NE(logText().find("\nИнициализация завершилась удачно\n\n"), std::string::npos);
}

TEST_P(EPNormaWindow, SilentUnitLogsTheFailureAndSendsNoStop)
{
    sim->control("fault noanswer always when 81");
    Live().ConnectAttempts = 1;
    window->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    EXPECT_NE(logText().find(unitframetexts::kLogConnectFailed), std::string::npos) << logText();
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(stops(), GetParam() == SimMode::KLine ? 1u : 0u) << "only fast init's own StopCommunication";
}

INSTANTIATE_TEST_SUITE_P(Adapters, EPNormaWindow, ::testing::Values(SimMode::KLine, SimMode::Elm327),
                         [](const auto& info) { return std::string(modeName(info.param)); });
INSTANTIATE_TEST_SUITE_P(Adapters, EPNormaWrite, ::testing::Values(SimMode::KLine, SimMode::Elm327),
                         [](const auto& info) { return std::string(modeName(info.param)); });
