// The outputs a polling thread remembers as on, by the request that switches each off, with what the window
// calls each; and how the program says what may still be on.
#include "frame/HexText.h"
#include "frame/OutputReleases.h"
#include "units/body/priora_electropackage/EPPrioraTexts.h"
#include "units/body/wiper_light/BusoFormTexts.h"
#include "units/chassis/abs/AbsTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Release = OutputReleases::Release;
using Names = std::vector<std::string>;

const Bytes kStop02{0x32, 0x02};
const Bytes kLifterStop{0x32, 0x01};
const Bytes kAbsRelease{0x31, 0xFB, 0xFF};
// Priora outputs that 32 02 switches off together, and one switched off by a request of its own.
const std::string kInteriorLight = epprioratexts::kSwitchItems[8];
const std::string kSiren = epprioratexts::kSwitchItems[9];
const std::string kBootMotor = epprioratexts::kSwitchItems[2];
const Bytes kBootMotorOff{0x31, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00};

// The unit's caption as the window's title shows it: without the spaces that set it off.
std::string unitName()
{
    return std::string(epprioratexts::kCaption).substr(1);
}

} // namespace

TEST(OutputReleases, EachOffRequestOnceOldestFirstUntilItWentOut)
{
    struct Step
    {
        bool on;
        uint8_t target;
        Bytes off;
        std::string name = {};
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<Release> due;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"Nothing", {}, {}},
             {"TwoOutputsOneStop",
              {{true, 0x41, kStop02, kSiren},
               {true, 0x41, kStop02, kInteriorLight},
               {true, 0x41, kStop02, kSiren}},
              {{0x41, kStop02, 0, false, "", {kSiren, kInteriorLight}}}},
             {"OldestFirst",
              {{true, 0x41, kLifterStop}, {true, 0x41, kStop02}},
              {{0x41, kLifterStop}, {0x41, kStop02}}},
             {"SwitchedOffAgain", {{true, 0x41, kStop02}, {false, 0x41, kStop02}}, {}},
             {"OffAtAnotherAddressIsAnotherOutput",
              {{true, 0xC0, kStop02}, {false, 0xA1, kStop02}},
              {{0xC0, kStop02}}},
             {"OffOfWhatWasNeverOn", {{false, 0x41, kLifterStop}, {true, 0x41, kStop02}}, {{0x41, kStop02}}},
         }) {
        SCOPED_TRACE(c.name);
        OutputReleases releases;
        for (const Step& s : c.steps) {
            if (s.on)
                releases.switchedOn(s.target, s.off, s.name);
            else
                releases.switchedOff(s.target, s.off);
        }
        EXPECT_EQ(releases.empty(), c.due.empty());
        EXPECT_EQ(releases.takeAll(), c.due);
        EXPECT_TRUE(releases.empty());
        EXPECT_TRUE(releases.takeAll().empty());
    }
}

// A release the unit refused is counted, goes out again alone (the others stay), and is no longer refused
// once the user switches the output on again.
TEST(OutputReleases, RefusedReleasesAreCountedAndTakenAlone)
{
    OutputReleases releases;
    releases.switchedOn(0x41, kLifterStop, {});
    releases.switchedOn(0x41, kStop02, {});
    EXPECT_EQ(releases.refused(0x41, kStop02), 1);
    EXPECT_EQ(releases.refused(0x41, kStop02), 2);
    EXPECT_EQ(releases.refused(0xC0, kStop02), 0) << "no such release: nothing counted";
    EXPECT_EQ(releases.takeRefused(), (std::vector<Release>{{0x41, kStop02, 2}}));
    EXPECT_EQ(releases.takeAll(), (std::vector<Release>{{0x41, kLifterStop, 0}}));

    releases.keep({0x41, kStop02, 1});
    releases.switchedOn(0x41, kStop02, {});
    EXPECT_TRUE(releases.takeRefused().empty());
    EXPECT_EQ(releases.takeAll(), (std::vector<Release>{{0x41, kStop02, 0}}));
}

// Where the identification tells units of a kind apart, a release is the unit's whose output it switches off:
// while another unit is identified, or none yet, it is neither found nor taken, and it stays due.
TEST(OutputReleases, ReleasesWaitForTheUnitIdentifiedWhenTheyWereSwitchedOn)
{
    OutputReleases releases;
    releases.identified("first");
    releases.switchedOn(0x10, kStop02, {});
    releases.identified("second");
    EXPECT_TRUE(releases.holdsOthers());
    EXPECT_FALSE(releases.isDue(0x10, kStop02));
    releases.switchedOn(0x10, kStop02, {});
    EXPECT_EQ(releases.takeAll(), (std::vector<Release>{{0x10, kStop02, 0, false, "second"}}));

    releases.newRun();
    EXPECT_TRUE(releases.takeAll().empty()) << "taken before the unit was identified";
    EXPECT_FALSE(releases.empty());
    releases.identified("first");
    EXPECT_FALSE(releases.holdsOthers());
    EXPECT_EQ(releases.takeAll(), (std::vector<Release>{{0x10, kStop02, 0, false, "first"}}));
}

// What may still be on is said by the unit's name, then each release due, the oldest first, as the names of
// what it switches off with its request in brackets; a release nothing of which has a name, by its request.
TEST(OutputReleases, LeftOnNamesTheUnitAndWhatEachReleaseSwitchesOff)
{
    struct On
    {
        Bytes off;
        std::string name;
    };
    struct Case
    {
        const char* name;
        std::vector<On> on;
        std::string said; // after the unit's name and ": "
    };
    const std::string siren = kSiren + " (" + hexText(kStop02) + ")";
    for (const Case& c : std::initializer_list<Case>{
             {"OneOutput", {{kStop02, kSiren}}, siren},
             {"NoCaption", {{kLifterStop, ""}}, hexText(kLifterStop)},
             {"OldestFirst",
              {{kLifterStop, ""}, {kStop02, kSiren}, {kBootMotorOff, kBootMotor}},
              hexText(kLifterStop) + "; " + siren + "; " + kBootMotor + " (" + hexText(kBootMotorOff) + ")"},
             {"OneRequestSwitchesBothOff",
              {{kStop02, kSiren}, {kStop02, kInteriorLight}},
              kSiren + ", " + kInteriorLight + " (" + hexText(kStop02) + ")"},
             {"SwitchedOnTwice", {{kStop02, kSiren}, {kStop02, kSiren}}, siren},
             // The window sets the item off with a space: the text does not.
             {"CaptionLaidOut",
              {{kStop02, busoformtexts::kTestItems[0]}},
              std::string(busoformtexts::kTestItems[0]).substr(1) + " (" + hexText(kStop02) + ")"},
         }) {
        SCOPED_TRACE(c.name);
        OutputReleases releases;
        for (const On& on : c.on)
            releases.switchedOn(0x41, on.off, on.name);
        EXPECT_EQ(releases.leftOn(epprioratexts::kCaption), unitName() + ": " + c.said);
    }
}

// A release taken to go out and kept back, as one the unit did not hear, keeps its names, and so does one of
// an earlier diagnosis switched on again in this one; the same output is found by its request whatever it is
// called, and is gone once its request went out.
TEST(OutputReleases, ReleasesKeepTheirNamesAcrossDiagnoses)
{
    OutputReleases releases;
    releases.switchedOn(0x41, kStop02, kSiren);
    for (Release& release : releases.takeAll())
        releases.keep(std::move(release));
    releases.newRun();
    releases.switchedOn(0x41, kStop02, kInteriorLight);
    EXPECT_EQ(releases.leftOn(epprioratexts::kCaption),
              unitName() + ": " + kSiren + ", " + kInteriorLight + " (" + hexText(kStop02) + ")");
    const std::vector<Release> due = releases.takeAll();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due.front().Names, (Names{kSiren, kInteriorLight}));
    EXPECT_TRUE(due.front().sameOutput({0x41, kStop02}));

    releases.keep(due.front());
    releases.switchedOff(0x41, kStop02);
    EXPECT_TRUE(releases.empty());
}

// An output that a release of them all switches off went off by a request of its own: the release stays due
// for the others, without its name.
TEST(OutputReleases, AnOutputOffAloneLeavesTheReleaseToTheOthers)
{
    const std::string pump = abstexts::kOutputs[2];
    const std::string valve = abstexts::kOutputs[3];
    OutputReleases releases;
    releases.switchedOn(0x22, kAbsRelease, pump);
    releases.switchedOn(0x22, kAbsRelease, valve);
    releases.switchedOffAlone(0x22, kAbsRelease, pump);
    EXPECT_EQ(releases.leftOn(abstexts::kCaption81),
              std::string(abstexts::kCaption81) + ": " + valve + " (" + hexText(kAbsRelease) + ")");
    releases.switchedOffAlone(0x22, kAbsRelease, valve);
    EXPECT_TRUE(releases.isDue(0x22, kAbsRelease)) << "only the release's going out takes it";
    EXPECT_EQ(releases.leftOn(abstexts::kCaption81),
              std::string(abstexts::kCaption81) + ": " + hexText(kAbsRelease));
}
