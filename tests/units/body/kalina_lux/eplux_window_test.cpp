// The Kalina Lux electropackage window against its three simulated addresses, with either adapter: every
// request with its target, in order, the ELM327 header moved before each change of target, what the window
// shows, and the outcome of the writes.
#include "answer/DecodeTexts.h"
#include "frame/FrameTexts.h"
#include "frame/UnitFrameTexts.h"
#include "platform/QtText.h"
#include "tests/support/HeldAtLoss.h"
#include "tests/support/ShortRecords.h"
#include "tests/support/UnitSimFixture.h"
#include "units/body/kalina_lux/EPLuxConfiguration.h"
#include "units/body/kalina_lux/EPLuxDecodeTexts.h"
#include "units/body/kalina_lux/EPLuxTexts.h"
#include "units/body/kalina_lux/TEPLux.h"
#include "widgets/DoorModulePicture.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace {

using namespace epluxdecodetexts;
using Bytes = std::vector<uint8_t>;
constexpr int C0 = 0xC0, A0 = 0xA0, A1 = 0xA1;

// One request: its target and body.
struct Sent
{
    int unit;
    Bytes body;
    bool operator==(const Sent&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Sent& s)
{
    out << std::hex << s.unit << ":";
    for (uint8_t b : s.body)
        out << " " << int(b);
    return out << std::dec;
}

using Sequence = std::vector<Sent>;

const Sequence kIdentification{{A0, {0x1A, 0x80}}, {A1, {0x1A, 0x80}}};
const Sent kStatus{C0, {0x21, 0x26}};
const Sent kTesterPresent{C0, {0x3E}};
const Sent kOptionRead{A1, {0x21, 0x30}};
// What a click on the lock picture leaves for the polling thread: the option set, or cleared.
constexpr int32_t kOptionSet = 1, kOptionCleared = 2;
const Sent kControllerCodes{A0, {0x13, 0x00}};
const Sent kLinError{A1, {0x21, 0x23}};
// The controller's zones, whose length tells the Lux from the Norma: read at the end of the first pass of a
// page that does not read it.
const Sent kZones{A0, {0x21, 0x35}};

const char* modeName(SimMode mode)
{
    return mode == SimMode::KLine ? "KLine" : "Elm327";
}

} // namespace

class EPLuxWindow : public UnitSimFixture<HeldAtLoss<TEPLux>>, public ::testing::WithParamInterface<SimMode>
{
  protected:
    void SetUp() override
    {
        UnitSimFixture<HeldAtLoss<TEPLux>>::SetUp();
        makeWindow().show();
    }

    // The line is compared once the diagnosis has ended: the header lines and the requests are then read
    // over the same exchanges.
    void TearDown() override
    {
        if (window)
            stopDiagnosis();
        if (sim && GetParam() == SimMode::Elm327 && !HasFatalFailure())
            expectHeadersFollowTargets();
        UnitSimFixture<HeldAtLoss<TEPLux>>::TearDown();
    }

    void start(const std::string& scenario = shippedScenario("kalina_lux.txt"))
    {
        startSim(GetParam(), scenario);
    }

    // Every request after the wake-up at 0xC0 (which may end an old session first), with its target.
    Sequence sent() const
    {
        Sequence out;
        bool wakeUp = true;
        for (const SimRequest& r : sim->requests()) {
            wakeUp = wakeUp && r.unit == C0 && (r.payload == Bytes{0x81} || r.payload == Bytes{0x82});
            if (!wakeUp)
                out.push_back({r.unit, r.payload});
        }
        return out;
    }

    size_t count(const Sent& s) const
    {
        const Sequence all = sent();
        return static_cast<size_t>(std::count(all.begin(), all.end(), s));
    }

    bool waitForCount(const Sent& s, size_t n)
    {
        return waitFor([&] { return count(s) >= n; });
    }

    // The requests between the n-th `from` (n from 1) and the next `to`, both left out.
    Sequence between(const Sent& from, size_t n, const Sent& to) const
    {
        const Sequence all = sent();
        size_t seen = 0;
        Sequence out;
        for (const Sent& s : all) {
            if (seen == n && s == to)
                return out;
            if (seen == n)
                out.push_back(s);
            if (s == from)
                ++seen;
        }
        return {};
    }

    // How many `s` went out before the first `mark`.
    size_t countBefore(const Sent& s, const Sent& mark) const
    {
        const Sequence all = sent();
        const auto end = std::find(all.begin(), all.end(), mark);
        return static_cast<size_t>(std::count(all.begin(), end, s));
    }

    // What a click sends in the pass that takes it: the requests between a `mark` and the next `to`, over
    // the passes that ended after the click, when sent() held `from` requests. A pass ends with its `to`,
    // so a pass that took an earlier command ended before it. One pass only sends it.
    void expectSentInOnePass(size_t from, const Sent& mark, const Sent& to, const Sequence& expected) const
    {
        const Sequence all = sent();
        std::vector<Sequence> passes;
        std::optional<Sequence> open;
        for (size_t i = 0; i < all.size(); ++i) {
            if (open && all[i] == to) {
                if (i >= from)
                    passes.push_back(*open);
                open.reset();
            } else if (open) {
                open->push_back(all[i]);
            }
            if (all[i] == mark)
                open.emplace();
        }
        ASSERT_FALSE(passes.empty()) << "no pass ended after the click";
        const auto sending =
            std::count_if(passes.begin(), passes.end(), [](const Sequence& p) { return !p.empty(); });
        EXPECT_LE(sending, 1) << "sent in two passes";
        const auto it =
            std::find_if(passes.begin(), passes.end(), [](const Sequence& p) { return !p.empty(); });
        EXPECT_EQ(it == passes.end() ? Sequence{} : *it, expected);
    }

    // With the ELM327 the header follows the target: one header line for each change, in order, the first
    // for the wake-up at 0xC0. A stop that comes while the header moves for the next request ends the move,
    // and that request never goes out: its header line is then the one just before the closing request's.
    // The adapter may have taken it, so the closing request moves the header again, also back to the unit
    // the last request went to.
    void expectHeadersFollowTargets() const
    {
        if (sim->requests().empty())
            return;
        std::vector<int> headers;
        for (const std::string& c : sim->commands())
            if (c.starts_with("ATSH81") && c.size() >= 10)
                headers.push_back(std::stoi(c.substr(6, 2), nullptr, 16));
        std::vector<int> targets{C0};
        for (const SimRequest& r : sim->requests())
            if (r.unit != targets.back())
                targets.push_back(r.unit);
        if (headers.size() >= 2 &&
            (headers.size() == targets.size() + 1 || headers.size() == targets.size() + 2)) {
            headers.erase(headers.end() - 2);
            if (headers.size() >= 2 && headers.back() == headers[headers.size() - 2])
                headers.pop_back();
        }
        EXPECT_EQ(headers, targets);
    }

    void showPage(int page) { window->ui.PageControl->setCurrentIndex(page); }

    QComboBox* configurationBox(int row) const
    {
        const QModelIndex index = window->ValueListEditor1->model()->index(row, 1);
        return qobject_cast<QComboBox*>(window->ValueListEditor1->indexWidget(index));
    }

    void pick(int row, const char* text)
    {
        QComboBox* box = configurationBox(row);
        ASSERT_NE(box, nullptr);
        const int at = box->findText(t(text));
        ASSERT_GE(at, 0) << text;
        box->setCurrentIndex(at);
        emit box->activated(at);
    }

    bool lockShown() const
    {
        return window->Panel1->indicator(QStringLiteral("block"))->isVisibleTo(window->Panel1);
    }

    // Clicks the lock picture; says what the window was in when the click did not ask for the write.
    ::testing::AssertionResult clickLock()
    {
        QWidget* area = window->Panel1->lockArea();
        const bool enabled = area->isEnabled();
        const bool connected = window->unitConnected();
        const int32_t before = window->DoorOptionCode.load();
        QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
        const int32_t after = window->DoorOptionCode.load();
        if (after == kOptionSet || after == kOptionCleared)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the click asked for no write: the lock picture " << (enabled ? "took" : "did not take")
               << " clicks, the window " << (connected ? "knew" : "did not know")
               << " the unit connected, the option's request was " << before << " before the click and "
               << after << " after it\n"
               << whatHappened();
    }

    bool waitForWarnings(qsizetype n)
    {
        return waitFor([&] { return warnings.size() >= n; });
    }

    bool configurationRead()
    {
        return waitFor([this] {
            return window->ValueListEditor1->cell(1, 0) != t("---") && window->BitBtn1->isEnabled();
        });
    }
};

TEST_P(EPLuxWindow, IdentifiesBothUnitsThenReadsTheParameterPage)
{
    start();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount({A0, {0x21, 0x35}}, 2));
    const Sequence all = sent();
    const Sequence pass{kStatus, {A0, {0x21, 0x33}}, {A0, {0x21, 0x34}}, {A0, {0x21, 0x35}}};
    Sequence expected = kIdentification;
    expected.insert(expected.end(), pass.begin(), pass.end());
    expected.insert(expected.end(), pass.begin(), pass.end());
    EXPECT_EQ(Sequence(all.begin(), all.begin() + static_cast<long>(expected.size())), expected);

    // The answers are shown in the order they came: the zones' answer last.
    ASSERT_TRUE(waitFor([this] {
        return window->StringGrid4->cell(1, 1) == QStringLiteral("220510") &&
               window->StringGrid5->cell(1, 4) == QStringLiteral("3");
    }));
    EXPECT_EQ(window->StringGrid4->cell(1, 0), QStringLiteral("11182007"));
    EXPECT_EQ(window->StringGrid4->cell(1, 2), t(decodetexts::kNo));
    EXPECT_EQ(window->StringGrid5->cell(1, 1), t(decodetexts::kNo)) << "the alarm is not disarmed";
    EXPECT_EQ(window->StringGrid5->cell(1, 0), t(decodetexts::kYes));
    EXPECT_EQ(window->StringGrid5->cell(1, 6), t(decodetexts::kYes));
    EXPECT_EQ(window->StringGrid5->cell(1, 4), QStringLiteral("3"));
    EXPECT_EQ(window->StringGrid5->cell(1, 3), t("---")) << "never written";
    // The supply voltage, 5.2 V and 0.05 V a step of the scenario's moving 128..150: a decimal comma where
    // the value has a fraction (12 V, at step 136, has none).
    const QString volts = window->Parametr[0]->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+(,\\d+)?$")).match(volts).hasMatch())
        << volts.toStdString();
    EXPECT_GE(QString(volts).replace(u',', u'.').toDouble(), 11.6 - 1e-9) << volts.toStdString();
    EXPECT_LE(QString(volts).replace(u',', u'.').toDouble(), 12.7 + 1e-9) << volts.toStdString();
    EXPECT_NE(window->Parametr[1]->text(), t("---"));
    EXPECT_EQ(Hub().SyncDecoding.load(), 0);
    EXPECT_NE(logText().find(unitframetexts::kLogConnected), std::string::npos);
}

TEST_P(EPLuxWindow, ConfigurationPageLightsTheDoorModuleAndReadsTheConfiguration)
{
    start();
    showPage(1);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(configurationRead());
    ASSERT_TRUE(waitForCount(kStatus, 3));
    // The first pass also reads the door-module option, after TesterPresent, and the zones that tell the
    // unit.
    EXPECT_EQ(between(kIdentification.back(), 1, kStatus), (Sequence{{A0, {0x21, 0x34}}}));
    EXPECT_EQ(between(kStatus, 1, kStatus),
              (Sequence{kTesterPresent, kOptionRead, kZones, {A0, {0x21, 0x34}}}));
    EXPECT_EQ(between(kStatus, 2, kStatus), (Sequence{{A0, {0x21, 0x34}}})) << "the option is read once";

    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(window->ValueListEditor1->cell(1, r),
                  t(EPLuxConfigurationWrite::text(static_cast<size_t>(r), r == 0)))
            << r;
    EXPECT_EQ(configurationBox(7)->currentText(), t("сигнал"));
    ASSERT_TRUE(waitFor(
        [this] { return window->Panel1->indicator(QStringLiteral("key"))->isVisibleTo(window->Panel1); }));
    for (const char* lit : {"PPup", "ZLdown", "up"})
        EXPECT_TRUE(window->Panel1->indicator(t(lit))->isVisibleTo(window->Panel1)) << lit;
    for (const char* dark : {"PPdown", "ZPup", "LGlass", "down"})
        EXPECT_FALSE(window->Panel1->indicator(t(dark))->isVisibleTo(window->Panel1)) << dark;
    EXPECT_FALSE(lockShown());
    EXPECT_EQ(window->StringGrid3->cell(1, 0), t(decodetexts::kYes));
    EXPECT_EQ(window->StringGrid2->cell(1, 0), t(kOpen));
    EXPECT_EQ(window->StringGrid2->cell(1, 16), t(decodetexts::kYes));

    // The indicator test chosen goes to 0xC0 once.
    window->ComboBox6->setCurrentIndex(2);
    window->Button13->click();
    ASSERT_TRUE(waitForCount({C0, {0x31, 0xA1}}, 1));
    ASSERT_TRUE(waitForCount(kStatus, count(kStatus) + 2));
    EXPECT_EQ(count({C0, {0x31, 0xA1}}), 1u);
    EXPECT_TRUE(warnings.isEmpty());
}

struct WriteCase
{
    const char* name;
    std::vector<std::pair<int, const char*>> picks; // row, value picked before the write
    const char* fault;                              // a simulator fault, or none
    const char* message;
    const char* sirenAfter; // row 7 read back
};

std::ostream& operator<<(std::ostream& out, const WriteCase& c)
{
    return out << c.name;
}

class EPLuxWrite : public EPLuxWindow
{
};

// The list as shown at the click is written row by row after TesterPresent, then read back.
TEST_P(EPLuxWrite, WritesEveryRowAndReportsTheOutcome)
{
    start();
    showPage(1);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(configurationRead());
    ASSERT_TRUE(waitForCount(kStatus, 2)) << "past the first pass, which also reads the door-module option";
    for (const WriteCase& c : std::initializer_list<WriteCase>{
             {"SirenWritten", {{7, "сирена"}}, nullptr, kWriteDone, "сирена"},
             {"UnknownRowRefused", {{1, "да"}}, nullptr, kWriteFailed, "сирена"},
             {"SignalBackUnanswered",
              {{1, "нет"}, {7, "сигнал"}},
              "fault noanswer when 3B 35",
              kWriteFailed,
              "сигнал"},
         }) {
        SCOPED_TRACE(c.name);
        if (c.fault)
            sim->control(c.fault);
        for (const auto& [row, text] : c.picks)
            ASSERT_NO_FATAL_FAILURE(pick(row, text));
        std::array<std::string, 8> shown;
        for (size_t r = 0; r < shown.size(); ++r)
            shown[r] = window->ValueListEditor1->cell(1, static_cast<int>(r)).toStdString();
        const qsizetype before = warnings.size();
        const size_t reads = count(kStatus);
        const size_t from = sent().size();
        window->BitBtn1->click();
        EXPECT_FALSE(window->BitBtn1->isEnabled());
        ASSERT_TRUE(waitForWarnings(before + 1));
        EXPECT_EQ(warnings.value(before), t(c.message));
        Sequence expected{kTesterPresent};
        for (size_t r = 0; r < shown.size(); ++r) {
            const bool flag1 = shown[r] == EPLuxConfigurationRows[r].Flag1;
            expected.push_back(
                {C0, {0x3B, static_cast<uint8_t>(0x31 + r), static_cast<uint8_t>(flag1 ? 0x55 : 0x00)}});
        }
        ASSERT_TRUE(waitFor([&] { return count(kStatus) > reads + 1; }));
        expectSentInOnePass(from, kStatus, {A0, {0x21, 0x34}}, expected);
        // Read back from the next status.
        ASSERT_TRUE(waitFor([&] { return window->BitBtn1->isEnabled(); }));
        EXPECT_TRUE(waitFor([&] { return window->ValueListEditor1->cell(1, 7) == t(c.sirenAfter); }));
        EXPECT_EQ(window->WriteRequest.load(), 0);
    }
    EXPECT_EQ(Hub().SyncDecoding.load(), 0);
}

// Clicked before any configuration was read, every row shows "---": only TesterPresent goes out, and the
// write fails.
TEST_P(EPLuxWrite, NothingReadNothingWritten)
{
    start();
    ASSERT_TRUE(startAndConnect());
    window->BitBtn1->click();
    ASSERT_TRUE(waitForCount({A0, {0x21, 0x35}}, 1));
    showPage(1);
    ASSERT_TRUE(waitForWarnings(1));
    EXPECT_EQ(warnings.value(0), t(kWriteFailed));
    // The pass that took the click: TesterPresent and no row, then that first pass's read of the option.
    const Sent next{A0, {0x21, 0x34}};
    Sequence pass;
    ASSERT_TRUE(waitFor([&] {
        pass = between(kStatus, countBefore(kStatus, kTesterPresent), next);
        return !pass.empty();
    }));
    EXPECT_EQ(pass, (Sequence{kTesterPresent, kTesterPresent, kOptionRead}));
    const Sequence all = sent();
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const Sent& s) { return s.body[0] == 0x3B && s.unit == C0; }),
              0);
    EXPECT_GE(count(kTesterPresent), 1u);
    ASSERT_TRUE(configurationRead());
}

// The link is lost inside the write, before a status could read the configuration back, and the user stops
// while it is lost: the list shows what the unit last reported, not the choice it never took, and the status
// keeps saying that the write failed.
TEST_P(EPLuxWrite, CutByALostLinkLeavesTheUnitsConfigurationShown)
{
    start();
    showPage(1);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(configurationRead());
    ASSERT_TRUE(waitForCount(kStatus, 2)) << "past the first pass, which also reads the door-module option";
    const QString reported = window->ValueListEditor1->cell(1, 7);
    ASSERT_NO_FATAL_FAILURE(pick(7, "сирена"));
    ASSERT_NE(window->ValueListEditor1->cell(1, 7), reported);
    sim->control("fault noanswer always when 3B 38");
    sim->control("fault noanswer always when 21 26");
    window->BitBtn1->click();
    ASSERT_TRUE(waitFor([this] { return warnings.contains(t(kWriteFailed)); }))
        << warnings.join("|").toStdString();
    // Stopped as the loss is taken: a stop once the reconnection has begun ends a diagnosis that says the
    // connection failed.
    window->losses.holdNext();
    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([this] { return window->losses.holding(); })) << whatHappened();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    window->losses.release();
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    EXPECT_EQ(window->ValueListEditor1->cell(1, 7), reported);
    EXPECT_EQ(configurationBox(7)->currentText(), reported);
    EXPECT_EQ(panel(1), t(kWriteFailed));
    sim->clearFaults();
}

// The lock picture writes the option the other way and reads it back; no message.
TEST_P(EPLuxWindow, LockPictureSwitchesTheDoorModuleOption)
{
    start();
    showPage(1);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount(kOptionRead, 1));
    ASSERT_TRUE(waitForCount(kStatus, 2));
    ASSERT_FALSE(lockShown());
    const size_t from = sent().size();
    ASSERT_TRUE(clickLock());
    ASSERT_TRUE(waitFor([this] { return lockShown(); })) << whatHappened();
    const Sent set{A1, {0x3B, 0x30, 0x55}};
    EXPECT_EQ(count(set), 1u);
    ASSERT_TRUE(waitForCount({A0, {0x21, 0x34}}, count({A0, {0x21, 0x34}}) + 1));
    expectSentInOnePass(from, kStatus, {A0, {0x21, 0x34}}, {kTesterPresent, set, kOptionRead});
    ASSERT_TRUE(clickLock());
    ASSERT_TRUE(waitFor([this] { return !lockShown(); })) << whatHappened();
    EXPECT_EQ(count({A1, {0x3B, 0x30, 0x00}}), 1u);
    EXPECT_TRUE(warnings.isEmpty());
}

// A status that reports the option has it read again each pass; a click meanwhile still writes it.
TEST_P(EPLuxWindow, LockClickSurvivesAStatusReportingTheOption)
{
    std::string scenario = shippedScenario("kalina_lux.txt");
    const std::string plain = "21 26 -> 61 26 44 22 02 44 21 01";
    const size_t at = scenario.find(plain);
    ASSERT_NE(at, std::string::npos);
    scenario.replace(at, plain.size(), "21 26 -> 61 26 44 32 02 44 21 01");
    start(scenario);
    showPage(1);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount(kOptionRead, 3)) << "read again on every pass";
    ASSERT_TRUE(clickLock());
    ASSERT_TRUE(waitForCount({A1, {0x3B, 0x30, 0x55}}, 1)) << whatHappened();
    EXPECT_TRUE(waitFor([this] { return lockShown(); }));
}

struct CommandCase
{
    const char* name;
    int code;
    Sequence sent;
};

// The trouble-code page: both units' codes and the LIN error; each command to its units, then the grids
// emptied and read again.
TEST_P(EPLuxWindow, ErrorPageReadsAndClears)
{
    start();
    showPage(2);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->StringGrid8->cell(1, 0) == t(kLinErrors[1][1]); }));
    ASSERT_TRUE(waitFor([this] {
        return window->StringGrid1->rowCount() == 2 && window->StringGrid7->cell(0, 0) == t("B1252");
    }));
    EXPECT_EQ(window->StringGrid1->cell(0, 0), QStringLiteral("B1157"));
    EXPECT_EQ(window->StringGrid1->cell(0, 1), QStringLiteral("9158"));
    EXPECT_EQ(window->StringGrid1->cell(1, 1), t(kUnknownCode));
    EXPECT_EQ(window->StringGrid8->cell(0, 0), QStringLiteral("0002"));
    ASSERT_TRUE(waitForCount(kControllerCodes, 3));
    EXPECT_EQ(between(kIdentification.back(), 1, kControllerCodes), Sequence{});
    // The first pass ends with the zones that tell the unit.
    EXPECT_EQ(between(kControllerCodes, 1, kControllerCodes), (Sequence{{A1, {0x13}}, kLinError, kZones}));
    EXPECT_EQ(between(kControllerCodes, 2, kControllerCodes), (Sequence{{A1, {0x13}}, kLinError}));

    const Bytes clear{0x14, 0x00};
    for (const CommandCase& c : std::initializer_list<CommandCase>{
             {"ResetController", 5, {{A0, {0x11, 0x00}}}},
             {"ResetDoorModule", 6, {{A1, {0x11, 0x00}}}},
             {"RadioBuffer", 4, {{A1, {0x31, 0x11}}}},
             {"OutOfRange", 9, {}},
             {"ClearController", 1, {{A0, clear}}},
             {"ClearDoorModule", 2, {{A1, clear}}},
             {"ClearBoth", 3, {{A0, clear}, {A1, clear}}},
         }) {
        SCOPED_TRACE(c.name);
        const size_t from = sent().size();
        if (c.code >= 1 && c.code <= 4)
            window->Button[static_cast<size_t>(c.code - 1)]->click();
        else
            window->CommandCode = c.code;
        ASSERT_TRUE(waitForCount(kControllerCodes, count(kControllerCodes) + 2));
        expectSentInOnePass(from, kLinError, kControllerCodes, c.sent);
        EXPECT_EQ(window->CommandCode.load(), 0);
    }
    // Cleared, both units report no codes and the grids show it on one row.
    ASSERT_TRUE(waitFor([this] { return window->StringGrid1->cell(0, 0) == t(kNoErrors); }));
    ASSERT_TRUE(waitFor([this] { return window->StringGrid7->cell(0, 0) == t(kNoErrors); }));
    EXPECT_EQ(window->StringGrid1->rowCount(), 1);
    EXPECT_EQ(window->StringGrid1->cell(1, 0), QString());
    ASSERT_TRUE(waitFor([this] { return window->StringGrid8->cell(0, 0) == t(kNoErrors); }));
    EXPECT_EQ(window->StringGrid8->cell(1, 0), QString());
}

// The stop says nothing of a request the user never asked for (the door-module option the window reads by
// itself on the configuration page).
TEST_P(EPLuxWindow, StopEndsWithStopCommunicationToTheDoorModule)
{
    start();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount(kStatus, 1));
    stopDiagnosis();
    EXPECT_FALSE(window->diagnosisRunning());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('|')).toStdString();
    const Sequence all = sent();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), (Sent{A1, {0x82}}));
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const Sent& s) { return s.body == Bytes{0x82}; }), 1);
}

TEST_P(EPLuxWindow, FailedConnectionSendsNothingAndLogsNoLine)
{
    start();
    sim->control("fault noanswer always when 81");
    Live().ConnectAttempts = 1;
    window->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    // Only the wake-up (with K-Line its StopCommunication first) went out, all to 0xC0.
    for (const SimRequest& r : sim->requests())
        EXPECT_TRUE(r.unit == C0 && (r.payload == Bytes{0x81} || r.payload == Bytes{0x82})) << r.unit;
    EXPECT_EQ(logText().find(unitframetexts::kLogConnectFailed), std::string::npos);
    EXPECT_EQ(logText().find(unitframetexts::kLogConnected), std::string::npos);
}

// Only a start that really starts a diagnosis forgets the last answer: one refused because a diagnosis runs
// leaves it.
TEST_P(EPLuxWindow, RefusedStartLeavesTheAnswerFlag)
{
    start();
    std::mutex m;
    std::condition_variable_any searching;
    EngineServices().searchPort = [&](std::stop_token stop) {
        std::unique_lock lock(m);
        searching.wait(lock, stop, [] { return false; });
        return false;
    };
    Live().KLinePortIndex = 0;
    Live().ElmPortIndex = 0;
    COMPortFunc.AnswerValid = 1;
    window->SpeedButton1Click();
    ASSERT_TRUE(window->diagnosisRunning());
    EXPECT_EQ(COMPortFunc.AnswerValid.load(), 0);
    COMPortFunc.AnswerValid = 1;
    window->SpeedButton1Click();
    EXPECT_EQ(COMPortFunc.AnswerValid.load(), 1);
    stopDiagnosis();
    EXPECT_FALSE(window->diagnosisRunning());
    EngineServices().searchPort = nullptr;
}

// An adapter that refuses the door module's header: nothing meant for the door module goes to the unit
// whose header is still set; the other units are read as before.
class EPLuxRefusedHeader : public UnitSimFixture<TEPLux>
{
};

TEST_F(EPLuxRefusedHeader, RequestsOfThatUnitAreNotSentElsewhere)
{
    SimOptions options;
    options.mode = SimMode::Elm327;
    options.elmUnsupported = {"SH81A1"};
    sim = simlink::running(options, shippedScenario("kalina_lux.txt"));
    ASSERT_TRUE(sim);
    ASSERT_TRUE(folder.mapPort(1, sim->devicePath()));
    useAdapter(false);
    makeWindow().show();
    window->ui.PageControl->setCurrentIndex(2);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCountTo(A0, {0x13, 0x00}, 3));
    stopDiagnosis();
    for (const SimRequest& r : sim->requests()) {
        EXPECT_NE(r.unit, A1);
        if (r.unit == A0) {
            EXPECT_TRUE(r.payload == Bytes({0x1A, 0x80}) || r.payload == Bytes({0x13, 0x00}) ||
                        r.payload == kZones.body)
                << r.payload.size();
        }
    }
    EXPECT_EQ(countTo(A0, {0x1A, 0x80}), 1u);
    EXPECT_EQ(countTo(A0, kZones.body), 1u) << "the zones that tell the unit are read once";
}

// The answer thread's part: a status reporting the door-module option asks for it to be read only when no
// click is waiting; the configuration of a status is taken once per request.
TEST(EPLuxAnswerThread, StatusKeepsAClickAndTakesTheConfigurationOnce)
{
    TEPLux window;
    window.ActivePage = 1;
    AnswerPayload status({0x61, 0x26, 0, 0x10, 0, 0, 0, 0x80});
    status.setSource(C0);
    window.mdv1Click();
    ASSERT_EQ(window.DoorOptionCode.load(), 1) << "the lock is not shown: the click sets the option";
    window.decodeAnswer(status);
    EXPECT_EQ(window.DoorOptionCode.load(), 1);
    window.DoorOptionCode = 0;
    window.decodeAnswer(status);
    EXPECT_EQ(window.DoorOptionCode.load(), 3);

    window.ConfigReadPending = 1;
    EXPECT_EQ(window.decodeAnswer(status).Configuration, 0x80);
    EXPECT_EQ(window.ConfigReadPending.load(), 0);
    EXPECT_FALSE(window.decodeAnswer(status).Configuration);
    window.ActivePage = 0;
    window.ConfigReadPending = 1;
    window.DoorOptionCode = 0;
    EXPECT_FALSE(window.decodeAnswer(status).Configuration);
    EXPECT_EQ(window.ConfigReadPending.load(), 1) << "taken only on the configuration page";
    EXPECT_EQ(window.DoorOptionCode.load(), 0);
}

// The scenario where, with the flag "short" set, every record the parameter page reads comes cut short of its
// layout.
std::string withShortRecords(std::string scenario)
{
    const shortrecords::Cut cuts[] = {
        {"\n?siren 21 26 -> ", "?short 21 26 -> 61 26 44 22 02\n"},
        {"\n21 33 -> ", "?short 21 33 -> 61 33 00 00\n"},
        {"\n21 34 -> ", "?short 21 34 -> 61 34 2E 40 04\n"},
        {"\n21 35 -> ", "?short 21 35 -> 61 35 90 21 03\n"},
    };
    return shortrecords::withCuts(std::move(scenario), cuts);
}

// A record cut short holds no data: the read-outs it fills show "---", not the values an earlier record left,
// while the records of other kinds stay; the log says the answer is incomplete; whole records show again.
TEST_P(EPLuxWindow, ShortRecordsShowNoValueAndAreSaidInTheLog)
{
    start(withShortRecords(shippedScenario("kalina_lux.txt")));
    ASSERT_TRUE(startAndConnect());
    const QString none = t(kNoValue);
    const auto allRead = [this, none] {
        return window->StringGrid5->cell(1, 0) == t(decodetexts::kYes) &&
               window->StringGrid5->cell(1, 4) == QStringLiteral("3") &&
               window->StringGrid4->cell(1, 2) == t(decodetexts::kNo) &&
               window->Parametr[0]->text() != none && window->Parametr[1]->text() != none;
    };
    ASSERT_TRUE(waitFor(allRead)) << whatHappened();
    EXPECT_EQ(logText().find(unitframetexts::kLogIncompleteAnswer), std::string::npos);
    sim->control("flag +short");
    ASSERT_TRUE(waitForCount({A0, {0x21, 0x35}}, count({A0, {0x21, 0x35}}) + 2));
    ASSERT_TRUE(waitFor([this, none] {
        return window->StringGrid5->cell(1, 4) == none && window->StringGrid5->cell(1, 0) == none &&
               window->Parametr[0]->text() == none && window->Parametr[1]->text() == none;
    })) << whatHappened();
    for (int row : {0, 1, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
        EXPECT_EQ(window->StringGrid5->cell(1, row), none) << row;
    EXPECT_EQ(window->StringGrid4->cell(1, 2), none);
    EXPECT_EQ(window->StringGrid4->cell(1, 0), QStringLiteral("11182007")) << "another record's";
    EXPECT_FALSE(panel(1).startsWith(t(frametexts::kOtherUnit))) << panel(1).toStdString();
    EXPECT_NE(logText().find(unitframetexts::kLogIncompleteAnswer), std::string::npos) << logText();
    sim->control("flag -short");
    ASSERT_TRUE(waitFor(allRead)) << whatHappened();
}

// The controller's identification is every byte after 5A 80, of whatever length: a Lux whose software
// identification is two bytes, or seven as the Kalina Norma's, is the window's own unit and is diagnosed.
struct ControllerIdentification
{
    SimMode mode;
    const char* answered; // the bytes after 5A 80
    const char* shown;
};

class EPLuxIdentification : public UnitSimFixture<TEPLux>,
                            public ::testing::WithParamInterface<ControllerIdentification>
{
};

TEST_P(EPLuxIdentification, OfAnyLengthIsTheWindowsOwnUnit)
{
    std::string scenario = shippedScenario("kalina_lux.txt");
    const std::string own = "1A 80 -> 5A 80 11 18 20 07";
    const size_t at = scenario.find(own);
    ASSERT_NE(at, std::string::npos);
    scenario.replace(at, own.size(), std::string("1A 80 -> 5A 80 ") + GetParam().answered);
    startSim(GetParam().mode, scenario);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    const QString shown = QString::fromLatin1(GetParam().shown);
    ASSERT_TRUE(waitFor([&] {
        return window->StringGrid4->cell(1, 0) == shown &&
               window->StringGrid5->cell(1, 4) == QStringLiteral("3");
    })) << whatHappened();
    // Several passes on: the unit is still the window's own, its values current.
    ASSERT_TRUE(waitForCountTo(A0, {0x21, 0x35}, 3));
    QTest::qWait(0);
    EXPECT_EQ(panel(1), t(frametexts::kDataReceived));
    EXPECT_TRUE(window->readoutsCurrent());
    EXPECT_EQ(window->StringGrid4->cell(1, 0), shown);
    EXPECT_NE(window->Parametr[0]->text(), t("---"));
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, EPLuxIdentification,
    ::testing::Values(ControllerIdentification{SimMode::KLine, "01 2F", "012F"},
                      ControllerIdentification{SimMode::Elm327, "01 2F", "012F"},
                      ControllerIdentification{SimMode::KLine, "01 02 03 04 05 06 07", "01020304050607"},
                      ControllerIdentification{SimMode::Elm327, "01 02 03 04 05 06 07", "01020304050607"}),
    [](const auto& info) {
        return std::string(modeName(info.param.mode)) + "_" +
               std::to_string((std::string(info.param.answered).size() + 1) / 3) + "Bytes";
    });

INSTANTIATE_TEST_SUITE_P(Adapters, EPLuxWindow, ::testing::Values(SimMode::KLine, SimMode::Elm327),
                         [](const auto& info) { return std::string(modeName(info.param)); });
INSTANTIATE_TEST_SUITE_P(Adapters, EPLuxWrite, ::testing::Values(SimMode::KLine, SimMode::Elm327),
                         [](const auto& info) { return std::string(modeName(info.param)); });
