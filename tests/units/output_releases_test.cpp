// The outputs a polling thread remembers as on, by the request that switches each off.
#include "frame/OutputReleases.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;
using Release = OutputReleases::Release;

const Bytes kStop02{0x32, 0x02};
const Bytes kLifterStop{0x32, 0x01};

} // namespace

TEST(OutputReleases, EachOffRequestOnceOldestFirstUntilItWentOut)
{
    struct Step
    {
        bool on;
        uint8_t target;
        Bytes off;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<Release> due;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"Nothing", {}, {}},
             {"TwoOutputsOneStop", {{true, 0x41, kStop02}, {true, 0x41, kStop02}}, {{0x41, kStop02}}},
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
                releases.switchedOn(s.target, s.off);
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
    releases.switchedOn(0x41, kLifterStop);
    releases.switchedOn(0x41, kStop02);
    EXPECT_EQ(releases.refused(0x41, kStop02), 1);
    EXPECT_EQ(releases.refused(0x41, kStop02), 2);
    EXPECT_EQ(releases.refused(0xC0, kStop02), 0) << "no such release: nothing counted";
    EXPECT_EQ(releases.takeRefused(), (std::vector<Release>{{0x41, kStop02, 2}}));
    EXPECT_EQ(releases.takeAll(), (std::vector<Release>{{0x41, kLifterStop, 0}}));

    releases.keep({0x41, kStop02, 1});
    releases.switchedOn(0x41, kStop02);
    EXPECT_TRUE(releases.takeRefused().empty());
    EXPECT_EQ(releases.takeAll(), (std::vector<Release>{{0x41, kStop02, 0}}));
}

// Where the identification tells units of a kind apart, a release is the unit's whose output it switches off:
// while another unit is identified, or none yet, it is neither found nor taken, and it stays due.
TEST(OutputReleases, ReleasesWaitForTheUnitIdentifiedWhenTheyWereSwitchedOn)
{
    OutputReleases releases;
    releases.identified("first");
    releases.switchedOn(0x10, kStop02);
    releases.identified("second");
    EXPECT_TRUE(releases.holdsOthers());
    EXPECT_FALSE(releases.isDue(0x10, kStop02));
    releases.switchedOn(0x10, kStop02);
    EXPECT_EQ(releases.takeAll(), (std::vector<Release>{{0x10, kStop02, 0, false, "second"}}));

    releases.newRun();
    EXPECT_TRUE(releases.takeAll().empty()) << "taken before the unit was identified";
    EXPECT_FALSE(releases.empty());
    releases.identified("first");
    EXPECT_FALSE(releases.holdsOthers());
    EXPECT_EQ(releases.takeAll(), (std::vector<Release>{{0x10, kStop02, 0, false, "first"}}));
}
