// The airbag window against the simulated unit: what goes on the line, byte for byte, and what the window
// shows of the answers.
#include "answer/DecodeTexts.h"
#include "forms/IMFormTexts.h"
#include "platform/QtText.h"
#include "tests/support/FieldEdits.h"
#include "tests/support/HeldAtRequest.h"
#include "tests/support/PanelTexts.h"
#include "tests/support/TestTime.h"
#include "tests/support/UnitSimFixture.h"
#include "units/security/acu3/Acu3Texts.h"
#include "units/security/acu3/Acu3TroubleCodes.h"
#include "units/security/acu3/PBFormTexts.h"
#include "units/security/acu3/TPBForm.h"
#include "widgets/StringGrid.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes vinWrite(const std::string& vin)
{
    Bytes b = {0x3B, 0x81};
    for (char c : vin)
        b.push_back(static_cast<uint8_t>(c));
    return b;
}

const Bytes kSessionC0{0x10, 0xC0};
const Bytes kDefaultSession{0x10, 0x81};
const Bytes kProductionWrite{0x3B, 0xB0, 0x05, 0x11, 0x07};
const Bytes kServiceWrite{0x3B, 0xC0, 0x01, 0x02, 0x08};
const std::string kVin = "ABCDEFGH123456789";

} // namespace

class Acu3Window : public UnitSimFixture<HeldAtRequest<TPBForm>>
{
  protected:
    int confirmations = 0;
    bool confirmAnswer = true;
    QStringList inputErrors;

    void SetUp() override
    {
        UnitSimFixture<HeldAtRequest<TPBForm>>::SetUp();
        startSim(SimMode::KLine, shippedScenario("acu3.txt"));
        makeWindow();
        window->confirmAction = [this](const QString&, const QString&) {
            ++confirmations;
            return confirmAnswer;
        };
        window->inputErrorBox = [this](const QString& caption, const QString& text) {
            inputErrors << caption << text;
        };
        window->show();
    }

    // Payloads the unit received, in order.
    std::vector<Bytes> sent() const { return payloadsTo(0x2C); }
    size_t count(const Bytes& body) const { return countTo(0x2C, body); }
    bool waitForCount(const Bytes& body, size_t n) { return waitForCountTo(0x2C, body, n); }

    // The payloads from the first one equal to from, up to and including the first equal to to.
    std::vector<Bytes> between(const Bytes& from, const Bytes& to) const
    {
        const std::vector<Bytes> all = sent();
        auto first = std::find(all.begin(), all.end(), from);
        auto last = std::find(first, all.end(), to);
        return last == all.end() ? std::vector<Bytes>{} : std::vector<Bytes>(first, last + 1);
    }

    void typeWrite(const QString& vin, std::array<const char*, 3> production,
                   std::array<const char*, 3> service)
    {
        window->Edit3->setText(vin);
        for (size_t i = 0; i < 3; ++i) {
            window->ProductionDate[i]->setText(QString::fromLatin1(production[i]));
            window->ServiceDate[i]->setText(QString::fromLatin1(service[i]));
        }
    }

    void showPage(int page) { window->ui.PageControl->setCurrentIndex(page); }

    void startHeldWrite();
};

TEST_F(Acu3Window, StatusPageShowsTheUnitsState)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->StringGrid4->cell(1, 16) == t(decodetexts::kYes); }));
    EXPECT_EQ(window->Edit1->text(), t(acu3texts::kUnlocked));
    EXPECT_EQ(window->Parametr[0]->text(), QStringLiteral("2,0"));
    EXPECT_EQ(window->Parametr[2]->text(), QStringLiteral("2,1"));
    EXPECT_EQ(window->Parametr[3]->text(), QStringLiteral("2,2"));
    EXPECT_EQ(window->Edit2->text(), t(acu3texts::kOn));
    EXPECT_EQ(window->StringGrid4->cell(1, 1), QStringLiteral("1"));
    EXPECT_EQ(window->StringGrid4->cell(1, 14), QStringLiteral("2"));
    for (QLabel* l : window->restraintLabels())
        EXPECT_TRUE(l->isEnabled()) << l->objectName().toStdString();
    EXPECT_FALSE(window->Label7->isEnabled());
    EXPECT_FALSE(window->Shape13->isVisible());
    // The passport was read once on connecting and shows on every page.
    EXPECT_EQ(window->StringGrid2->cell(1, 0), QStringLiteral("1183824010"));
    EXPECT_EQ(window->StringGrid2->cell(1, 12), t(decodetexts::kYes));
    EXPECT_EQ(window->StringGrid3->cell(1, 0), t(pbformtexts::kNoValue));
    std::vector<Bytes> reads = sent();
    std::erase_if(reads, [](const Bytes& b) { return b.size() < 2; }); // the wake-up
    EXPECT_EQ(reads.at(0), (Bytes{0x21, 0x80}));
    EXPECT_EQ(reads.at(1), (Bytes{0x21, 0xC1}));
    EXPECT_EQ(reads.at(2), (Bytes{0x21, 0x8A}));
}

// Locking asks first; the unit's answer is reported, and the next status read shows the new state.
TEST_F(Acu3Window, LockAfterConfirmationShowsAtTheNextStatus)
{
    ASSERT_TRUE(startAndConnect());
    window->CheckBox1->setChecked(true);
    confirmAnswer = false;
    window->Button3->click();
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(window->ActuatorAction.load(), 0);

    confirmAnswer = true;
    window->Button3->click();
    EXPECT_EQ(confirmations, 2);
    ASSERT_TRUE(waitForCount({0x3B, 0xE0}, 1));
    EXPECT_TRUE(waitFor([this] { return window->Edit1->text() == t(acu3texts::kLocked); }));
    EXPECT_TRUE(window->Label7->isEnabled());
    EXPECT_TRUE(window->Shape13->isVisible());
    EXPECT_TRUE(window->Shape9->isVisible());
    EXPECT_FALSE(window->Shape10->isVisible());
    EXPECT_TRUE(warnings.contains(t(acu3texts::kWriteDone)));
    EXPECT_EQ(count({0x3B, 0xE0}), 1u);

    // Switching the passenger airbag off asks too; switching it on does not.
    window->Button6->click();
    ASSERT_TRUE(waitForCount({0x3B, 0xD7, 0x19}, 1));
    window->Button4->click();
    ASSERT_TRUE(waitForCount({0x3B, 0xD0}, 1));
    EXPECT_EQ(confirmations, 3);
    EXPECT_TRUE(waitFor([this] { return window->Label8->isEnabled(); }));
    EXPECT_EQ(window->Edit1->text(), t(acu3texts::kUnlocked));
    EXPECT_EQ(window->Edit2->text(), t(acu3texts::kOff));
    EXPECT_TRUE(window->Shape14->isVisible());
}

TEST_F(Acu3Window, RefusedCommandIsReported)
{
    ASSERT_TRUE(startAndConnect());
    sim->control("fault negative=22 when 3B D7");
    window->CheckBox1->setChecked(true);
    window->Button5->click();
    ASSERT_TRUE(waitFor([this] { return warnings.contains(t(decodetexts::kCommandFailed)); }));
    EXPECT_EQ(confirmations, 0);
}

// On the trouble-code page: the passport is not read again; the codes with their cause rows, then the
// clear empties the grid and the next read shows no errors.
TEST_F(Acu3Window, TroubleCodesAndClearing)
{
    showPage(1);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->StringGrid1->rowCount() == 8; }));
    EXPECT_EQ(window->StringGrid1->cell(0, 0).toStdString(), Acu3TroubleCodes[0].Code);
    EXPECT_EQ(window->StringGrid1->cell(1, 4).toStdString(), Acu3TroubleCodes[0].Causes[3]);
    EXPECT_EQ(window->StringGrid1->cell(0, 4), QString());
    EXPECT_EQ(window->StringGrid1->cell(0, 5), QStringLiteral(" B1042"));
    ASSERT_TRUE(waitForCount({0x17, 0xFF, 0x00}, 3));
    EXPECT_EQ(count({0x21, 0x80}), 1u);
    EXPECT_EQ(count({0x21, 0xC1}), 1u);

    window->Button1->click();
    window->Button1->click();
    ASSERT_TRUE(waitFor([this] { return window->StringGrid1->cell(0, 0) == t(acu3texts::kNoErrors); }));
    EXPECT_EQ(window->StringGrid1->rowCount(), 1);
    EXPECT_EQ(window->StringGrid1->cell(1, 0), QString());
    EXPECT_EQ(count({0x14, 0xFF, 0x00}), 1u);
    EXPECT_TRUE(warnings.contains(t(decodetexts::kResetDone)));

    window->Button2->click();
    ASSERT_TRUE(waitForCount({0x11, 0x01}, 1));
    EXPECT_TRUE(waitFor([this] { return warnings.count(t(decodetexts::kResetDone)) == 2; }));
}

TEST_F(Acu3Window, WriteSendsTheSequenceInSessionC0)
{
    ASSERT_TRUE(startAndConnect());
    typeWrite(QString::fromStdString(kVin), {"05", "11", "07"}, {"01", "02", "08"});
    window->Button7->click();
    EXPECT_EQ(window->WriteRequest.load(), 1);
    // Nothing is written until the passport page is shown.
    ASSERT_TRUE(waitForCount({0x21, 0x8A}, 2));
    EXPECT_EQ(count(kSessionC0), 0u);
    showPage(2);
    ASSERT_TRUE(waitFor([this] { return warnings.contains(t(acu3texts::kWriteDone)); }));
    EXPECT_TRUE(waitForCount(kDefaultSession, 1));
    EXPECT_EQ(
        between(kSessionC0, kDefaultSession),
        (std::vector<Bytes>{kSessionC0, vinWrite(kVin), kProductionWrite, kServiceWrite, kDefaultSession}));
    EXPECT_TRUE(
        waitFor([this] { return window->StringGrid3->cell(1, 2) == QStringLiteral("XTA21180080123456"); }));
    EXPECT_EQ(window->StringGrid3->cell(1, 0), QStringLiteral("05.11.07"));
    EXPECT_EQ(window->WriteRequest.load(), 0);
}

// A refusal stops the write where it comes; the default session still closes it.
struct RefusedWrite
{
    const char* name;
    const char* fault;
    std::array<const char*, 3> serviceDate;
    std::vector<Bytes> sequence; // from the C0 session to the default one
};

std::ostream& operator<<(std::ostream& out, const RefusedWrite& c)
{
    return out << c.fault;
}

class Acu3RefusedWrite : public Acu3Window, public ::testing::WithParamInterface<RefusedWrite>
{
};

TEST_P(Acu3RefusedWrite, FailsAndWritesNothingAfterTheRefusal)
{
    const RefusedWrite& c = GetParam();
    sim->control(c.fault);
    showPage(2);
    ASSERT_TRUE(startAndConnect());
    typeWrite(QString::fromStdString(kVin), {"05", "11", "07"}, c.serviceDate);
    window->Button7->click();
    ASSERT_TRUE(waitFor([this] { return warnings.contains(t(acu3texts::kWriteFailed)); }));
    EXPECT_TRUE(waitForCount(kDefaultSession, 1));
    EXPECT_EQ(between(kSessionC0, kDefaultSession), c.sequence);
    EXPECT_FALSE(warnings.contains(t(acu3texts::kWriteDone)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Acu3RefusedWrite,
    ::testing::Values(RefusedWrite{"ProductionDate",
                                   "fault negative=22 when 3B B0",
                                   {"", "", ""},
                                   {kSessionC0, vinWrite(kVin), kProductionWrite, kDefaultSession}},
                      RefusedWrite{"Session",
                                   "fault negative=22 when 10 C0",
                                   {"01", "02", "08"},
                                   {kSessionC0, kDefaultSession}}),
    [](const ::testing::TestParamInfo<RefusedWrite>& info) { return std::string(info.param.name); });

// A write whose VIN the unit is slow to answer, and whose thread awaits that answer only once the stop has
// come: the sequence is on the line and goes no further for now.
void Acu3Window::startHeldWrite()
{
    sim->control("fault pending=30 when 3B 81");
    window->requests.hold(0x2C, {0x3B, 0x81});
    showPage(2);
    ASSERT_TRUE(startAndConnect());
    typeWrite(QString::fromStdString(kVin), {"05", "11", "07"}, {"01", "02", "08"});
    window->Button7->click();
    ASSERT_TRUE(waitForCount(vinWrite(kVin), 1));
}

// A stop while a write is on the line: the write goes out whole (the production date after the VIN), then
// the default session, before the line is closed.
TEST_F(Acu3Window, StopMidSequenceStillEndsTheSession)
{
    ASSERT_NO_FATAL_FAILURE(startHeldWrite());
    stopDiagnosis();
    EXPECT_FALSE(window->diagnosisRunning());
    const std::vector<Bytes> all = sent();
    const auto vin = std::find(all.begin(), all.end(), vinWrite(kVin));
    const auto production = std::find(vin, all.end(), kProductionWrite);
    EXPECT_NE(production, all.end());
    EXPECT_NE(std::find(production, all.end(), kDefaultSession), all.end());
    EXPECT_EQ(count(kProductionWrite), 1u);
}

// The window closed with the program while a write is on the line: its thread, which takes its commands
// from the window, ends the session before the window's members go.
TEST_F(Acu3Window, DestroyedMidSequenceEndsTheSessionFirst)
{
    ASSERT_NO_FATAL_FAILURE(startHeldWrite());
    window.reset();
    const std::vector<Bytes> all = sent();
    const auto vin = std::find(all.begin(), all.end(), vinWrite(kVin));
    EXPECT_NE(std::find(vin, all.end(), kDefaultSession), all.end());
}

TEST_F(Acu3Window, InvalidInputIsRefusedAndNothingSent)
{
    showPage(2);
    ASSERT_TRUE(startAndConnect());
    typeWrite(QStringLiteral("ABCDEFGH12345678O"), {"05", "11", "07"}, {"", "", ""});
    window->Button7->click();
    EXPECT_EQ(inputErrors, (QStringList{t(imformtexts::kErrorCaption), t(acu3texts::kBadVin)}));
    typeWrite(QString::fromStdString(kVin), {"32", "11", "07"}, {"", "", ""});
    window->Button7->click();
    EXPECT_EQ(inputErrors.value(3), t(acu3texts::kBadDate));
    typeWrite(QString::fromStdString(kVin), {"31", "02", "09"}, {"", "", ""}); // fits the ranges, never was
    window->Button7->click();
    EXPECT_EQ(inputErrors.value(5), t(acu3texts::kNoSuchDate));
    EXPECT_EQ(window->WriteRequest.load(), 0);
    ASSERT_TRUE(waitForCount({0x21, 0x81}, 2));
    EXPECT_EQ(count(kSessionC0), 0u);
}

// A VIN corrected by keyboard in the field is written as the field shows it, byte for byte; a text that
// is no VIN is refused and nothing is written.
TEST_F(Acu3Window, KeyboardCorrectionsAreWrittenAsShown)
{
    showPage(2);
    window->activateWindow();
    ASSERT_TRUE(startAndConnect());
    typeWrite(kFieldEditStart, {"15", "03", "10"}, {"", "", ""});
    size_t writes = 0;
    for (const FieldEdit& edit : fieldEdits()) {
        SCOPED_TRACE(edit.Name);
        playFieldEdit(window->Edit3, edit);
        EXPECT_EQ(window->Edit3->text().toStdString(), edit.Shown.toStdString());
        inputErrors.clear();
        const size_t ended = count(kDefaultSession);
        window->Button7->click();
        if (!edit.Vin) {
            EXPECT_EQ(inputErrors.value(1), t(acu3texts::kBadVin));
            continue;
        }
        ++writes;
        ASSERT_TRUE(waitForCount(kDefaultSession, ended + 1));
        const std::vector<Bytes> all = sent();
        const auto session = std::find(all.rbegin(), all.rend(), kSessionC0);
        ASSERT_TRUE(session != all.rend() && session.base() != all.end());
        EXPECT_EQ(*session.base(), vinWrite(edit.Shown.toStdString()));
    }
    EXPECT_EQ(count(kSessionC0), writes);
}

// The unit answers its wake-up but every request after it from another address, so no data ever comes: the
// window says the link is being restored all along, never that it is restored, until the unit's own
// answers come again.
TEST_F(Acu3Window, LinkRestoredOnlyWhenDataComesAgain)
{
    ASSERT_TRUE(startAndConnect());
    PanelTexts texts(window->ui.StatusBar1, 1);
    QStringList& said = texts.said;
    const Bytes wakeUp{0x81};
    const auto wakeUps = [this, &wakeUp] {
        const std::vector<Bytes> all = sentTo(0x2C);
        return std::count(all.begin(), all.end(), wakeUp);
    };
    const auto before = wakeUps();
    sim->control("fault source=2D always unless 81");
    ASSERT_TRUE(waitFor([&] { return wakeUps() >= before + 3; }, testtime::scaled(30000))) << logText();
    EXPECT_TRUE(said.contains(t(frametexts::kLinkLostRestoring))) << said.join(u'|').toStdString();
    EXPECT_FALSE(said.contains(t(frametexts::kLinkRestored))) << said.join(u'|').toStdString();
    EXPECT_FALSE(said.contains(t(frametexts::kDataReceived))) << said.join(u'|').toStdString();

    sim->clearFaults();
    said.clear();
    ASSERT_TRUE(waitFor([&] { return panel(1) == t(frametexts::kDataReceived); }, testtime::scaled(30000)))
        << logText();
    ASSERT_FALSE(said.isEmpty());
    // Said once the unit's data came: nothing else came between it and the data shown.
    EXPECT_EQ(said.indexOf(t(frametexts::kLinkRestored)), said.size() - 2) << said.join(u'|').toStdString();
}
