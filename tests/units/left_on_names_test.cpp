// What the program says at its end of an output left on names it as the window does: every unit window with
// outputs, against its simulated unit, switches one on; the unit refuses its release at the stop, so that it
// stays due for the program's end. The text the end says of the unit (its box, or the unit's log) is the
// window's caption, then the output's caption as its list or dialog shows it with its off request in
// brackets, or the request alone where the window has no caption for it.
#include "frame/HexText.h"
#include "frame/ReleaseLedger.h"
#include "tests/support/UnitSimFixture.h"
#include "tests/support/UnitWindowList.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct OutputRow
{
    const UnitWindowEntry* unit;
    const UnitOutput* output;
};

void PrintTo(const OutputRow& row, std::ostream* os)
{
    *os << row.output->name;
}

// Every output of every unit window.
std::vector<OutputRow> rows()
{
    std::vector<OutputRow> out;
    for (const UnitWindowEntry* unit : talkingUnitWindows())
        for (const UnitOutput& output : unit->outputs)
            out.push_back({unit, &output});
    return out;
}

// The output as the end names it.
std::string said(const UnitOutput& output)
{
    const std::string request = hexText(output.off);
    if (!output.caption)
        return request;
    return QString::fromUtf8(output.caption).trimmed().toStdString() + " (" + request + ")";
}

} // namespace

class LeftOnNames : public UnitSimFixture<UnitWindow>, public ::testing::WithParamInterface<OutputRow>
{
  protected:
    const UnitOutput& output() const { return *GetParam().output; }

    bool switchedOn() const
    {
        const std::vector<SimRequest> all = sim->requests();
        return std::any_of(all.begin(), all.end(), [this](const SimRequest& r) {
            return r.unit == output().address && r.payload == output().on && r.answered;
        });
    }
};

TEST_P(LeftOnNames, TheEndNamesTheUnitAndTheOutputAsTheWindowShowsThem)
{
    startSim(SimMode::KLine, shippedScenario(GetParam().unit->scenario));
    showWindow(GetParam().unit->make());
    ASSERT_TRUE(startAndConnect());
    output().switchOn(*window);
    ASSERT_TRUE(waitFor([this] { return switchedOn(); })) << whatHappened();
    sim->control("fault negative=22 always when " + hexText(output().off));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));

    const std::vector<ReleaseLedger::Due> due = releases.due();
    ASSERT_EQ(due.size(), 1u) << whatHappened();
    EXPECT_EQ(due.front().Releases->leftOn(due.front().Where.Name),
              window->windowTitle().trimmed().toStdString() + ": " + said(output()))
        << whatHappened();
}

INSTANTIATE_TEST_SUITE_P(EveryOutput, LeftOnNames, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<OutputRow>& info) {
                             return std::string(info.param.output->name);
                         });
