// The ABS outputs' releases: in the diagnostic session they need, not taken as done when the unit refuses
// them, and only for outputs that were switched on.
#include "frame/FrameTexts.h"
#include "frame/ReleaseTexts.h"
#include "link/TErrorECU.h"
#include "platform/QtText.h"
#include "tests/support/AbsSimFixture.h"
#include "tests/support/RestoredSession.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kSession{0x10, 0x83};
const Bytes kRelease{0x31, 0xFB, 0xFF};
const Bytes kIdentification{0x1A, 0x80};

} // namespace

class AbsOutputRelease : public AbsWindow
{
  protected:
    // ABS 8.1 with its pump relay switched on.
    void pumpRelayOn()
    {
        open(35);
        window->errorBox = [this](const QString& caption, const QString& text, bool) {
            notes << caption + QLatin1Char('|') + text;
        };
        ASSERT_TRUE(startAndConnect());
        chooseOutput(2);
        window->Button4->click();
        ASSERT_TRUE(waitFor([this] { return sim->unitFlags(0x22).count("out22") == 1; }));
    }

    QStringList notes; // the boxes that stay until closed: caption|text

    qsizetype toldRefused() const
    {
        const QString refused = t(releasetexts::kReleaseRefusedCaption) + QLatin1Char('|') +
                                t(releasetexts::kReleaseRefused) + QLatin1Char('\n') +
                                QString::fromUtf8(TErrorECU::NegativeResponseText(0x22).data());
        return notes.count(refused);
    }

    std::vector<Bytes> payloads(const std::vector<SimRequest>& requests) const
    {
        std::vector<Bytes> out;
        for (const SimRequest& r : requests)
            if (r.unit == address)
                out.push_back(r.payload);
        return out;
    }
};

// The link lost with an output on and restored: the unit is back in its default session, so the session is
// opened first, then the unit read again (it may be another unit now), then the output released in it.
TEST_F(AbsOutputRelease, AfterARestoredLinkTheReleaseGoesOutInTheSession)
{
    ASSERT_NO_FATAL_FAILURE(pumpRelayOn());
    const size_t silentFrom = sim->requests().size();
    const size_t released = count(kRelease);
    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([&] { return !window->unitConnected() && count(kRelease) > released; })) << logText();
    sim->clearFaults();
    ASSERT_TRUE(waitFor([&] { return payloads(restoredSession(sim->requests(), silentFrom)).size() >= 4; }))
        << logText();
    const std::vector<Bytes> restored = payloads(restoredSession(sim->requests(), silentFrom));
    EXPECT_EQ(std::vector<Bytes>(restored.begin(), restored.begin() + 3),
              (std::vector<Bytes>{kSession, kIdentification, kRelease}))
        << logText();
    EXPECT_TRUE(sim->unitFlags(0x22).empty());
}

// A refused release is not taken as done: it goes out again with the next pass, and a unit that takes it
// then leaves nothing to say.
TEST_F(AbsOutputRelease, RefusedReleaseGoesOutAgain)
{
    ASSERT_NO_FATAL_FAILURE(pumpRelayOn());
    const size_t before = count(kRelease);
    sim->control("fault negative=22 count 1 when 31 FB FF");
    window->CheckBox1->click(); // the group locked: the outputs go back to the unit
    ASSERT_TRUE(waitForCount(kRelease, before + 2)) << logText();
    const size_t polled = count({0x21, 0x02});
    ASSERT_TRUE(waitForCount({0x21, 0x02}, polled + 3));
    EXPECT_EQ(count(kRelease), before + 2) << "a release taken went out again";
    EXPECT_EQ(toldRefused(), 0);
}

// A unit that keeps refusing gets the release a few times, then the user is told, and it is not sent again
// while the diagnosis runs: it still is at the stop, and the window says the output may still be on.
TEST_F(AbsOutputRelease, ReleaseRefusedAgainAndAgainIsToldAndGivenUp)
{
    ASSERT_NO_FATAL_FAILURE(pumpRelayOn());
    const size_t before = count(kRelease);
    sim->control("fault negative=22 always when 31 FB FF");
    window->CheckBox1->click();
    ASSERT_TRUE(waitFor([this] { return toldRefused() == 1; })) << notes.join(u'|').toStdString();
    const size_t tries = count(kRelease);
    EXPECT_EQ(tries, before + 3);
    const size_t polled = count({0x21, 0x02});
    ASSERT_TRUE(waitForCount({0x21, 0x02}, polled + 3));
    stopDiagnosis();
    EXPECT_EQ(count(kRelease), tries + 1);
    EXPECT_EQ(panel(1), t(releasetexts::kOutputMayBeOn));
    EXPECT_EQ(toldRefused(), 1);
}

// ABS 9.0: an output chosen but never switched on is never switched off, before a lost link, after it, or on
// leaving the page.
TEST_F(AbsOutputRelease, Abs90ReleasesOnlyWhatWasSwitchedOn)
{
    open(39);
    ASSERT_TRUE(startAndConnect());
    chooseOutput(3);
    window->ComboBox2->setCurrentIndex(4);
    ASSERT_TRUE(waitForCount({0x21, 0xC0}, count({0x21, 0xC0}) + 2));
    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([this] { return !window->unitConnected(); })) << logText();
    sim->clearFaults();
    ASSERT_TRUE(waitFor([this] { return window->unitAskable(); })) << logText();
    window->ComboBox2->setCurrentIndex(5);
    window->ui.PageControl->setCurrentIndex(1);
    ASSERT_TRUE(waitForCount({0x18, 0x00, 0xFF, 0x00}, 1));
    stopDiagnosis();
    for (const Bytes& b : sent())
        EXPECT_FALSE(b.size() == 22) << "an output request went out";
}

// A release is the unit's it is due to. The ABS 8.1's pump relay left on in a silent unit; then an ABS 9.0
// behind the same adapter: once the identification names it, the release is held back (not sent, no refusal
// counted), and the window says that the output may still be on; the ABS 8.1 back behind the adapter gets it
// after its identification.
// (The ABS outputs go out over the K-Line adapter only.)
TEST_F(AbsOutputRelease, HeldBackFromAnotherUnit)
{
    const std::string path = simlink::ownPath({}).linkPath;
    open(ucAbs81, nullptr, SimMode::KLine, path);
    QStringList notes;
    window->errorBox = [&notes](const QString& caption, const QString& text, bool) {
        notes << caption + text;
    };
    ASSERT_TRUE(startAndConnect());
    chooseOutput(2);
    window->Button4->click();
    ASSERT_TRUE(waitFor([this] { return sim->unitFlags(0x22).count("out22") == 1; }));
    const size_t released = count(kRelease);
    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([&] { return !window->unitConnected() && count(kRelease) > released; })) << logText();
    stopDiagnosis();
    const qsizetype told = warnings.count(t(releasetexts::kOutputMayBeOn));
    ASSERT_EQ(told, 1);

    sim->stop();
    startSim(SimMode::KLine, shippedScenario("abs90.txt"), path);
    window->SpeedButton1Click();
    const QString other = t(frametexts::kOtherUnit) + QStringLiteral("ABS9.0");
    ASSERT_TRUE(waitFor([&] { return panel(1) == other; })) << logText();
    const Bytes polled{0x21, 0x03};
    ASSERT_TRUE(waitForCount(polled, count(polled) + 2)) << logText();
    EXPECT_GT(warnings.count(t(releasetexts::kOutputMayBeOn)), told) << "held back without a word";
    stopDiagnosis();
    EXPECT_EQ(count(kRelease), 0u) << "the release went to another unit\n" << logText();
    EXPECT_GT(warnings.count(t(releasetexts::kOutputMayBeOn)), told);
    EXPECT_EQ(panel(1), t(releasetexts::kOutputMayBeOn));
    EXPECT_TRUE(notes.isEmpty()) << notes.join(u'|').toStdString();

    sim->stop();
    startSim(SimMode::KLine, shippedScenario("abs81.txt"), path);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return sentThen(kIdentification, kRelease); })) << logText();
    stopDiagnosis();
    EXPECT_EQ(count(kRelease), 1u);
    EXPECT_NE(panel(1), t(releasetexts::kOutputMayBeOn));
}
