// The Priora electropackage window against the simulated unit, with either adapter: what goes on the line,
// byte for byte and in order, what the window shows of the answers, and the outcome of the configuration
// write.
#include "frame/FrameTexts.h"
#include "frame/UnitFrameTexts.h"
#include "platform/QtText.h"
#include "tests/support/HeldAtLoss.h"
#include "tests/support/UnitSimFixture.h"
#include "units/body/priora_electropackage/EPPrioraDecodeTexts.h"
#include "units/body/priora_electropackage/EPPrioraTexts.h"
#include "units/body/priora_electropackage/EPPrioraTroubleCodes.h"
#include "units/body/priora_electropackage/TEPPriora.h"
#include "widgets/HotSpot.h"
#include "widgets/PictureOverlay.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kId1{0x1A, 0x80};
const Bytes kId2{0x1A, 0xE0};
const Bytes kStatus{0x21, 0x01};
const Bytes kPassportExtra{0x21, 0xA0};
const Bytes kCodes{0x13, 0x80, 0x00};
const Bytes kClearCodes{0x14, 0x80, 0x00};
const Bytes kTesterPresent{0x3E};
const Bytes kPrepare{0x31, 0x04, 0x00, 0x00};
const Bytes kLifterStop{0x32, 0x01};
const Bytes kStop{0x82};

const char* modeName(SimMode mode)
{
    return mode == SimMode::KLine ? "KLine" : "Elm327";
}

} // namespace

class EPPrioraWindow : public UnitSimFixture<HeldAtLoss<TEPPriora>>,
                       public ::testing::WithParamInterface<SimMode>
{
  protected:
    void SetUp() override
    {
        UnitSimFixture<HeldAtLoss<TEPPriora>>::SetUp();
        // With the flag "short" set, the status is cut short of its layout.
        std::string scenario = shippedScenario("priora_ep.txt");
        const size_t status = scenario.find("\n21 01 -> ");
        scenario.insert(status + 1, "?short 21 01 -> 61 01 01 0C\n");
        startSim(GetParam(), scenario);
        makeWindow().show();
    }

    // Payloads both addresses received, in order, without the wake-ups and closing requests.
    std::vector<Bytes> sent() const
    {
        std::vector<Bytes> out;
        for (const SimRequest& r : sim->requests())
            if ((r.unit == 0x41 || r.unit == 0xC0) && r.payload != Bytes{0x81} && r.payload != kStop)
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
    // Waits until the body has gone out once more than now.
    bool waitForNext(const Bytes& body) { return waitForCount(body, count(body) + 1); }

    // The payloads from the last one equal to first on, n of them.
    std::vector<Bytes> fromLast(const Bytes& first, size_t n) const
    {
        const std::vector<Bytes> all = sent();
        const auto at = std::find(all.rbegin(), all.rend(), first);
        if (at == all.rend())
            return {};
        auto from = at.base() - 1;
        std::vector<Bytes> out;
        for (; from != all.end() && out.size() < n; ++from)
            out.push_back(*from);
        return out;
    }

    void showPage(int page) { window->ui.PageControl->setCurrentIndex(page); }

    // The address the body last went to; -1 when it never went out.
    int lastUnitOf(const Bytes& body) const
    {
        int unit = -1;
        for (const SimRequest& r : sim->requests())
            if (r.payload == body)
                unit = r.unit;
        return unit;
    }

    bool editorLoaded() const { return window->BitBtn1->isEnabled(); }
    bool waitForWarnings(qsizetype n)
    {
        return waitFor([&] { return warnings.size() >= n; });
    }
};

// Page 1 is shown first: the identification once, then the status each pass, which loads the editor.
TEST_P(EPPrioraWindow, ConnectsReadsTheIdentificationAndTheStatusOfPageOne)
{
    EXPECT_EQ(window->ui.PageControl->currentIndex(), 1);
    EXPECT_FALSE(editorLoaded()) << "nothing is written before the unit's configuration is read";
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount(kStatus, 2));
    const std::vector<Bytes> all = sent();
    EXPECT_EQ(std::vector<Bytes>(all.begin(), all.begin() + 4),
              (std::vector<Bytes>{kId1, kId2, kStatus, kStatus}));
    ASSERT_TRUE(waitFor([this] { return editorLoaded(); }));
    // Byte 11 0D: automatic guard and the siren in guard mode, the "люкс" configuration.
    EXPECT_EQ(window->editorRows(),
              (EPPrioraConfiguration::Rows{epprioratexts::kYes, epprioratexts::kNo, epprioratexts::kYes,
                                           epprioratexts::kNo, epprioratexts::kNo, epprioratexts::kNo,
                                           epprioratexts::kLux}));
    EXPECT_EQ(window->StringGrid2->cell(1, 0), t(epprioradecodetexts::kOn));
    EXPECT_EQ(window->StringGrid2->cell(1, 7), t(epprioradecodetexts::kClosed));
    EXPECT_EQ(window->StringGrid3->cell(1, 0), t(epprioradecodetexts::kNo));
    EXPECT_TRUE(window->overlay(EPPrioraOverlay::key)->isVisible()) << "the driver's door is locked";
    EXPECT_TRUE(window->overlay(EPPrioraOverlay::block)->isVisible());
    EXPECT_TRUE(window->overlay(EPPrioraOverlay::LGlass)->isVisible());
    EXPECT_FALSE(window->overlay(EPPrioraOverlay::RGlass)->isVisible());
    // The passport is shown on every page.
    EXPECT_EQ(window->StringGrid6->cell(1, 0), QStringLiteral("XTA21703080123456"));
    EXPECT_EQ(window->StringGrid6->cell(1, 5), t(epprioratexts::kNoValue));
    EXPECT_EQ(window->StringGrid6->cell(1, 6), QStringLiteral("DM01"));
    EXPECT_EQ(Hub().SyncDecoding.load(), 0) << "decoding is pipelined between writes";
}

TEST_P(EPPrioraWindow, ParameterPageShowsTheControllerValues)
{
    showPage(0);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->Parametr[3]->text() == QStringLiteral("A53C"); }));
    EXPECT_EQ(window->Parametr[1]->text().count(u','), 1) << window->Parametr[1]->text().toStdString();
    EXPECT_EQ(window->Parametr[2]->text(), QStringLiteral("2"));
    EXPECT_EQ(window->StringGrid5->cell(1, 0), t(epprioradecodetexts::kYes));
    EXPECT_EQ(window->StringGrid5->cell(1, 3), t(epprioradecodetexts::kOn));
    EXPECT_EQ(window->StringGrid5->cell(1, 8), QStringLiteral("2"));
    EXPECT_EQ(window->StringGrid4->cell(1, 0), t(epprioradecodetexts::kYes));
    EXPECT_EQ(count(kCodes), 0u);
    EXPECT_FALSE(editorLoaded()) << "the editor is loaded on page 1 only";
}

TEST_P(EPPrioraWindow, PassportPageReadsBothRecordsAndTheExtraEachPass)
{
    showPage(3);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount(kPassportExtra, 2));
    const std::vector<Bytes> all = sent();
    ASSERT_GE(all.size(), 8u);
    EXPECT_EQ(std::vector<Bytes>(all.begin(), all.begin() + 8),
              (std::vector<Bytes>{kId1, kId2, kId1, kId2, kPassportExtra, kId1, kId2, kPassportExtra}));
    EXPECT_NE(QString::fromStdString(logText()).toLower().indexOf(QStringLiteral("61 a0 00 01 02 03")), -1)
        << "its answer is logged";
    EXPECT_EQ(window->StringGrid6->cell(1, 1), QStringLiteral("21703-6512010-00"));
    EXPECT_EQ(window->StringGrid6->cell(1, 4), QStringLiteral("12.03.2008"));
}

// Clearing sends the read, the clear and nothing between; the grid is emptied and read again next pass.
TEST_P(EPPrioraWindow, ClearingTheCodesAndTheReset)
{
    showPage(2);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->StringGrid1->rowCount() == 2; }));
    EXPECT_EQ(window->StringGrid1->cell(0, 0), QStringLiteral(" B0001"));
    EXPECT_EQ(window->StringGrid1->cell(1, 0), t(EPPrioraTroubleCodes.front().Text));
    EXPECT_EQ(window->StringGrid1->cell(0, 1), QStringLiteral(" B0052"));
    EXPECT_EQ(window->StringGrid1->cell(1, 1), t(EPPrioraTroubleCodes.back().Text));

    window->Button1->click();
    ASSERT_TRUE(
        waitFor([this] { return window->StringGrid1->cell(0, 0) == t(epprioradecodetexts::kNoErrors); }));
    EXPECT_EQ(window->StringGrid1->rowCount(), 1);
    EXPECT_EQ(window->StringGrid1->cell(1, 0), QString());
    EXPECT_EQ(fromLast(kClearCodes, 2), (std::vector<Bytes>{kClearCodes, kCodes}));
    const std::vector<Bytes> all = sent();
    const auto clear = std::find(all.begin(), all.end(), kClearCodes);
    ASSERT_NE(clear, all.begin());
    EXPECT_EQ(*(clear - 1), kCodes);
    EXPECT_EQ(count(kClearCodes), 1u);

    window->Button2->click();
    ASSERT_TRUE(waitForCount({0x11, 0x01}, 1));
    EXPECT_EQ(window->CommandCode.load(), 0);
}

// A command waits for the page it belongs to.
TEST_P(EPPrioraWindow, CommandPressedOnAnotherPageWaitsForItsPage)
{
    showPage(0);
    ASSERT_TRUE(startAndConnect());
    window->Button1->click();
    window->ComboBox6->setCurrentIndex(8);
    window->Button14->click();
    ASSERT_TRUE(waitForCount(kStatus, count(kStatus) + 3));
    EXPECT_EQ(count(kClearCodes), 0u);
    EXPECT_EQ(count({0x31, 0x02, 0x02, 0x10}), 0u);
    showPage(2);
    ASSERT_TRUE(waitForCount(kClearCodes, 1));
    showPage(1);
    ASSERT_TRUE(waitForCount({0x31, 0x02, 0x02, 0x10}, 1));
}

TEST_P(EPPrioraWindow, OutputsSwitchOnAndOff)
{
    struct Case
    {
        int item;
        bool on;
        Bytes request;
    };
    ASSERT_TRUE(startAndConnect());
    for (const Case& c : std::initializer_list<Case>{
             {0, true, {0x31, 0x01, 0x02, 0x00, 0x01, 0x00, 0x00}},
             {1, false, {0x31, 0x01, 0x02, 0x00, 0x08, 0x00, 0x00}},
             {2, true, {0x31, 0x01, 0x02, 0x00, 0x10, 0x00, 0x00}},
             {2, false, {0x31, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00}},
             {3, false, {0x31, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00}},
             {5, true, {0x31, 0x02, 0x02, 0x02}},
             {9, true, {0x31, 0x02, 0x02, 0x20}},
             {4, false, {0x32, 0x02}},
             {9, false, {0x32, 0x02}},
         }) {
        SCOPED_TRACE(c.item);
        window->ComboBox6->setCurrentIndex(c.item);
        const size_t before = count(c.request);
        (c.on ? window->Button14 : window->Button13)->click();
        ASSERT_TRUE(waitForCount(c.request, before + 1));
        EXPECT_EQ(window->SwitchOnCode.load() + window->SwitchOffCode.load(), 0);
    }
}

// A hot spot pressed and released between two passes sends its window lifter and then the stop.
TEST_P(EPPrioraWindow, HotSpotPressAndReleaseBetweenPasses)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount(kStatus, 1));
    QTest::mousePress(window->Mdv[0], Qt::LeftButton);
    QTest::mouseRelease(window->Mdv[0], Qt::LeftButton);
    ASSERT_TRUE(waitForCount(kLifterStop, 1));
    EXPECT_EQ(fromLast(kLifterStop, 1), (std::vector<Bytes>{kLifterStop}));
    const std::vector<Bytes> all = sent();
    const auto stop = std::find(all.begin(), all.end(), kLifterStop);
    EXPECT_EQ(*(stop - 1), (Bytes{0x31, 0x01, 0x02, 0x01, 0x00, 0x00, 0x00}));

    // Held on another page: the press and its release wait for page 1, then go out in one pass.
    showPage(0);
    ASSERT_TRUE(waitForNext(kStatus));
    QTest::mousePress(window->Mdv[7], Qt::RightButton);
    QTest::mouseRelease(window->Mdv[7], Qt::RightButton);
    ASSERT_TRUE(waitForNext(kStatus));
    EXPECT_EQ(count(kLifterStop), 1u);
    showPage(1);
    ASSERT_TRUE(waitForCount(kLifterStop, 2));
    EXPECT_EQ(fromLast({0x31, 0x01, 0x02, 0x80, 0x00, 0x00, 0x00}, 2),
              (std::vector<Bytes>{{0x31, 0x01, 0x02, 0x80, 0x00, 0x00, 0x00}, kLifterStop}));
    ASSERT_TRUE(waitForNext(kStatus));
    EXPECT_EQ(count(kLifterStop), 2u) << "one release, one stop";
}

// The write opens with TesterPresent to the immobilizer's address; the flags are taken from the editor at
// the click. Success needs both routines answered 71 04; the configuration goes out only after the unit
// took the preparation, so that a failed preparation leaves the unit as it was.
TEST_P(EPPrioraWindow, ConfigurationWriteAndItsOutcome)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return editorLoaded(); }));
    struct Case
    {
        const char* name;
        std::array<int, 7> choices; // the item of each row
        uint8_t flags;
        const char* fault;
        bool writeSent;
        const char* message;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"AllYesNorma", {0, 0, 0, 0, 0, 0, 1}, 0x7F, nullptr, true, epprioratexts::kWriteDone},
             {"LuxSecond", {1, 0, 1, 1, 1, 1, 0}, 0x82, nullptr, true, epprioratexts::kWriteDone},
             {"WriteRefused", {0, 1, 1, 1, 1, 0, 0}, 0xA1, "flag +refuse", true, epprioratexts::kWriteFailed},
             {"PrepareRefused",
              {1, 1, 1, 1, 1, 1, 0},
              0x80,
              "fault negative=22 when 31 04 00 00",
              false,
              epprioratexts::kWriteFailed},
             {"PrepareUnanswered",
              {1, 1, 1, 1, 1, 1, 0},
              0x80,
              "fault noanswer when 31 04 00 00",
              false,
              epprioratexts::kWriteFailed},
             {"WriteUnanswered",
              {1, 1, 1, 1, 1, 1, 1},
              0x40,
              "fault noanswer when 31 04 00 40",
              true,
              epprioratexts::kWriteFailed},
         }) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(waitFor([this] { return editorLoaded(); }));
        for (size_t r = 0; r < c.choices.size(); ++r)
            window->ConfigValue[r]->setCurrentIndex(c.choices[r]);
        if (c.fault)
            sim->control(c.fault);
        const qsizetype before = warnings.size();
        const size_t writes = count({0x31, 0x04, 0x00, c.flags});
        window->BitBtn1->click();
        EXPECT_FALSE(editorLoaded());
        // Changed after the click: not what is written.
        window->ConfigValue[0]->setCurrentIndex(1 - c.choices[0]);
        ASSERT_TRUE(waitForWarnings(before + 1));
        sim->control("flag -refuse");
        EXPECT_EQ(warnings.value(before), t(c.message));
        // The editor comes back with the unit's own configuration, read after the write.
        ASSERT_TRUE(waitFor([this] { return editorLoaded(); }));
        EXPECT_EQ(window->ConfigValue[1]->currentText(), t(epprioratexts::kNo));
        // A failed preparation loads the editor with what the unit last reported before the next request.
        ASSERT_TRUE(waitFor([this] { return fromLast(kTesterPresent, 3).size() == 3; }));
        if (c.writeSent)
            EXPECT_EQ(fromLast(kTesterPresent, 3),
                      (std::vector<Bytes>{kTesterPresent, kPrepare, {0x31, 0x04, 0x00, c.flags}}));
        else
            EXPECT_EQ(fromLast(kTesterPresent, 3), (std::vector<Bytes>{kTesterPresent, kPrepare, kStatus}));
        EXPECT_EQ(count({0x31, 0x04, 0x00, c.flags}), writes + (c.writeSent ? 1 : 0));
        EXPECT_EQ(lastUnitOf(kTesterPresent), 0xC0);
    }
    EXPECT_EQ(Hub().SyncDecoding.load(), 0);
    EXPECT_EQ(warnings.size(), 6);
}

// Esc while the unit's answer to the preparation is held back, which then comes and takes it: the
// configuration never goes out after the stop, StopCommunication closes the session, and the window says
// the write was not done.
TEST_P(EPPrioraWindow, StopDuringThePreparationKeepsTheConfigurationBack)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return editorLoaded(); }));
    for (QComboBox* row : window->ConfigValue)
        row->setCurrentIndex(0);
    ASSERT_EQ(sim->control("fault hold when 31 04 00 00"), "ok: hold");
    window->BitBtn1->click();
    ASSERT_TRUE(waitFor([this] { return sim->stats().held > 0; })) << whatHappened();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_EQ(sim->control("release"), "ok");
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); })) << whatHappened();
    EXPECT_EQ(count(kPrepare), 1u);
    EXPECT_EQ(count({0x31, 0x04, 0x00, 0xBF}), 0u) << whatHappened();
    EXPECT_EQ(sent().back(), kPrepare) << whatHappened();
    ASSERT_FALSE(sim->requests().empty());
    EXPECT_EQ(sim->requests().back().payload, kStop) << whatHappened();
    EXPECT_TRUE(waitFor([this] { return warnings.contains(t(epprioratexts::kWriteFailed)); }))
        << warnings.join("|").toStdString();
    EXPECT_FALSE(warnings.contains(t(epprioratexts::kWriteDone)));
}

// The link is lost inside the write and the user stops while it is lost, as the loss is taken (a stop once
// the reconnection has begun ends a diagnosis that says the connection failed): the editor shows what the
// unit last reported, not the choice it never took, and the status keeps saying that the write failed.
TEST_P(EPPrioraWindow, WriteCutByALostLinkLeavesTheUnitsConfigurationShown)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return editorLoaded(); }));
    QComboBox* siren = window->ConfigValue[4];
    const QString reported = siren->currentText();
    siren->setCurrentIndex(1 - siren->currentIndex());
    ASSERT_NE(siren->currentText(), reported);
    sim->control("fault noanswer always when 31 04 00");
    window->BitBtn1->click();
    ASSERT_TRUE(waitFor([this] { return warnings.contains(t(epprioratexts::kWriteFailed)); }));
    window->losses.holdNext();
    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([this] { return window->losses.holding(); })) << whatHappened();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    window->losses.release();
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    EXPECT_EQ(siren->currentText(), reported);
    EXPECT_EQ(panel(1), t(epprioratexts::kWriteFailed));
    sim->clearFaults();
}

// The tester present meant for 0xC0 goes under its header with the ELM327; the header returns to 0x41.
TEST_P(EPPrioraWindow, TesterPresentGoesToTheImmobilizerAddress)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return editorLoaded(); }));
    window->BitBtn1->click();
    ASSERT_TRUE(waitForWarnings(1));
    ASSERT_TRUE(waitForNext(kStatus));
    if (GetParam() == SimMode::Elm327) {
        const std::vector<std::string> commands = sim->commands();
        const auto c0 = std::find(commands.begin(), commands.end(), "ATSH81C0F1");
        ASSERT_NE(c0, commands.end());
        EXPECT_NE(std::find(c0, commands.end(), "ATSH8141F1"), commands.end());
    }
    const auto& all = sim->requests();
    const auto tp =
        std::find_if(all.begin(), all.end(), [](const SimRequest& r) { return r.payload == kTesterPresent; });
    ASSERT_NE(tp, all.end());
    EXPECT_EQ(tp->unit, 0xC0);
    EXPECT_TRUE(tp->answered);
    EXPECT_EQ((tp + 1)->unit, 0x41);
}

TEST_P(EPPrioraWindow, StopSendsStopCommunication)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForCount(kStatus, 1));
    const size_t before = stops();
    stopDiagnosis();
    EXPECT_FALSE(window->diagnosisRunning());
    EXPECT_EQ(stops(), before + 1);
    EXPECT_EQ(sim->requests().back().payload, kStop);
    EXPECT_EQ(sim->requests().back().unit, 0x41);
    EXPECT_NE(logText().find(unitframetexts::kLogConnected), std::string::npos);
}

TEST_P(EPPrioraWindow, SilentUnitSendsNothingAndNoStop)
{
    sim->control("fault noanswer always when 81");
    Live().ConnectAttempts = 1;
    window->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    EXPECT_NE(logText().find(unitframetexts::kLogConnectFailed), std::string::npos) << logText();
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(stops(), GetParam() == SimMode::KLine ? 1u : 0u) << "only fast init's own StopCommunication";
}

// A short identification is the window's own unit's: the fields it holds are shown, the missing ones empty,
// and the status, the outputs and the configuration go on as ever. One of seven characters, the Kalina
// Norma's layout, too: the Priora answers the reads the Norma refuses.
struct ShortIdentification
{
    const char* name;
    const char* answer; // the scenario's answer to 1A 80
    std::array<const char*, 5> rows;
    SimMode mode = SimMode::KLine;
};

class EPPrioraShortIdentification : public UnitSimFixture<TEPPriora>,
                                    public ::testing::WithParamInterface<ShortIdentification>
{
};

TEST_P(EPPrioraShortIdentification, ShowsItsFieldsAndTheUnitIsTheWindowsOwn)
{
    std::string scenario = shippedScenario("priora_ep.txt");
    const size_t from = scenario.find("1A 80 -> ");
    ASSERT_NE(from, std::string::npos);
    scenario.replace(from, scenario.find('\n', from) - from, GetParam().answer);
    startSim(GetParam().mode, scenario);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->BitBtn1->isEnabled(); })) << whatHappened();
    ASSERT_TRUE(waitForCountTo(0x41, kStatus, 3));
    QTest::qWait(0);
    EXPECT_EQ(panel(1), t(frametexts::kDataReceived));
    EXPECT_TRUE(window->readoutsCurrent());
    EXPECT_TRUE(window->Button14->isEnabled()) << "the outputs are on";
    EXPECT_EQ(window->StringGrid2->cell(1, 0), t(epprioradecodetexts::kOn));
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(window->StringGrid6->cell(1, row), QString::fromUtf8(GetParam().rows[size_t(row)])) << row;
    EXPECT_EQ(window->StringGrid6->cell(1, 6), QStringLiteral("DM01"));
}

std::vector<ShortIdentification> shortIdentifications()
{
    const std::vector<ShortIdentification> cases = {
        {"CatalogueNumber",
         "1A 80 -> 5A 80 \"XTA21703080123456\"/19 \"2170-3763010-10A\"/16",
         {"XTA21703080123456", "2170-3763010-10A", "", "", ""}},
        {"SevenCharacters", "1A 80 -> 5A 80 \"XTA2170\"", {"XTA2170", "", "", "", ""}},
    };
    std::vector<ShortIdentification> out;
    for (SimMode mode : {SimMode::KLine, SimMode::Elm327})
        for (ShortIdentification c : cases) {
            c.mode = mode;
            out.push_back(c);
        }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Adapters, EPPrioraShortIdentification, ::testing::ValuesIn(shortIdentifications()),
                         [](const auto& info) {
                             return std::string(info.param.name) + "_" + modeName(info.param.mode);
                         });

// A status record cut short holds no data: the log says so, and its read-outs show "---" while it lasts.
TEST_P(EPPrioraWindow, ShortStatusIsNoDataAndSaidInTheLog)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->StringGrid2->cell(1, 0) == t(epprioradecodetexts::kOn); }));
    ASSERT_TRUE(window->overlay(EPPrioraOverlay::block)->isVisible());
    sim->control("flag +short");
    ASSERT_TRUE(waitFor([this] { return window->StringGrid2->cell(1, 0) == t(epprioratexts::kNoValue); }));
    for (int row = 0; row < window->StringGrid2->rowCount(); ++row)
        EXPECT_EQ(window->StringGrid2->cell(1, row), t(epprioratexts::kNoValue)) << row;
    EXPECT_EQ(window->StringGrid3->cell(1, 0), t(epprioratexts::kNoValue));
    EXPECT_FALSE(window->overlay(EPPrioraOverlay::block)->isVisible());
    EXPECT_EQ(window->StringGrid6->cell(1, 0), QStringLiteral("XTA21703080123456")) << "another record's";
    EXPECT_FALSE(panel(1).startsWith(t(frametexts::kOtherUnit))) << panel(1).toStdString();
    EXPECT_NE(logText().find(unitframetexts::kLogIncompleteAnswer), std::string::npos) << logText();
    sim->control("flag -short");
    ASSERT_TRUE(waitFor([this] { return window->StringGrid2->cell(1, 0) == t(epprioradecodetexts::kOn); }));
}

INSTANTIATE_TEST_SUITE_P(Adapters, EPPrioraWindow, ::testing::Values(SimMode::KLine, SimMode::Elm327),
                         [](const auto& info) { return std::string(modeName(info.param)); });
