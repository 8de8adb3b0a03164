// The program ended from outside while the box that says the unit refuses to switch an output off is open,
// as a process of its own against the simulator: the diagnosis's stop sends the release still due before the
// requests that close the session, as any stop of a diagnosis does.
#include "app/Program.h"
#include "frame/HexText.h"
#include "frame/ReleaseTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "platform/QtText.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/SimLink.h"
#include "tests/support/TestTime.h"
#include "tests/support/UnitWindowList.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr const char* kChildVariable = "QUILLMAR_TEST_REFUSED_RELEASE_PROGRAM";
constexpr int kStepMs = testtime::scaled(60000);

// One output of a unit window, and the adapter it is driven through.
struct OutputRow
{
    const UnitWindowEntry* unit;
    const UnitOutput* output;
    SimMode mode;
    std::string name;
};

std::ostream& operator<<(std::ostream& out, const OutputRow& row)
{
    return out << row.name;
}

// The first output of every unit window with one, with the K-Line adapter, and with the ELM327 where it
// drives it.
const std::vector<OutputRow>& rows()
{
    static const std::vector<OutputRow> all = [] {
        std::vector<OutputRow> out;
        for (const UnitWindowEntry* unit : talkingUnitWindows()) {
            if (unit->outputs.empty())
                continue;
            const UnitOutput& output = unit->outputs.front();
            out.push_back({unit, &output, SimMode::KLine, std::string(output.name) + "_KLine"});
            if (output.elm)
                out.push_back({unit, &output, SimMode::Elm327, std::string(output.name) + "_Elm327"});
        }
        return out;
    }();
    return all;
}

} // namespace

// The program of the child process: the window's diagnosis started with the output on, then the event loop
// until the program ends. Skipped unless started by the test below.
TEST(RefusedReleaseProgram, RunsItsDiagnosisUntilItEnds)
{
    const std::string name = qEnvironmentVariable(kChildVariable).toStdString();
    const auto row =
        std::find_if(rows().begin(), rows().end(), [&](const OutputRow& r) { return r.name == name; });
    if (row == rows().end())
        GTEST_SKIP() << "runs only as the child of ProgramSignalDuringTheRefusalBox";
    const bool kLine = row->mode == SimMode::KLine;
    Program program;
    Live().AutoStart = false;
    Live().KLineAdapter = kLine;
    Live().KLinePortIndex = 1;
    Live().ElmPortIndex = 1;
    Live().RequestInterval = 100;
    Hub().Options.AdapterKind = kLine ? akKLine : akElm327;
    std::unique_ptr<UnitWindow> window = row->unit->make();
    window->setReleaseLedger(program.releases());
    window->show();
    if (auto* climate = dynamic_cast<TSAUO*>(window.get()))
        climate->prepareShown();
    window->SpeedButton1Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->unitAskable(); }, testtime::scaled(20000)));
    row->output->switchOn(*window);
    // Tells the test once the refusal box is on show.
    childprogram::BoxWatch boxWatch;
    QApplication::exec();
}

class ProgramSignalDuringTheRefusalBox : public ::testing::TestWithParam<OutputRow>
{
  protected:
    ProgramFolder folder;
    std::unique_ptr<Simulator> sim;
    QProcess program;

    const UnitOutput& output() const { return *GetParam().output; }

    std::vector<SimRequest> since(size_t from) const
    {
        const std::vector<SimRequest> all = sim->requests();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }

    bool isOff(const SimRequest& r) const { return r.unit == output().address && r.payload == output().off; }

    template <typename Condition> void awaitOrKill(Condition condition, const char* what)
    {
        ASSERT_TRUE(childprogram::awaitOrKill(program, condition, kStepMs)) << what;
    }

    // The output on; the unit silent until its release has gone out unheard, then answering again but
    // refusing the release: three times in the diagnosis, then the box, which stays open. Once more at the
    // stop, so that the program's end tries it too.
    void refusalBoxOpen()
    {
        ASSERT_TRUE(folder.valid());
        SimOptions options;
        options.mode = GetParam().mode;
        sim = simlink::running(options, GetParam().unit->scenario, /*fromFile=*/true);
        ASSERT_TRUE(sim);
        ASSERT_TRUE(folder.mapPort(1, sim->devicePath()));
        childprogram::start(program, "RefusedReleaseProgram.RunsItsDiagnosisUntilItEnds", folder.path(),
                            {{QString::fromLatin1(kChildVariable), QString::fromStdString(GetParam().name)}});
        ASSERT_TRUE(program.waitForStarted(testtime::kLongMs));
        ASSERT_NO_FATAL_FAILURE(awaitOrKill(
            [&] {
                const std::vector<SimRequest> all = sim->requests();
                return std::any_of(all.begin(), all.end(), [&](const SimRequest& r) {
                    return r.unit == output().address && r.payload == output().on && r.answered;
                });
            },
            "the output was never switched on"));
        sim->control("fault noanswer always");
        const size_t silentFrom = sim->requests().size();
        ASSERT_NO_FATAL_FAILURE(awaitOrKill(
            [&] {
                const std::vector<SimRequest> silent = since(silentFrom);
                return std::any_of(silent.begin(), silent.end(),
                                   [&](const SimRequest& r) { return isOff(r); });
            },
            "no release went out into the silence"));
        sim->clearFaults();
        sim->control("fault negative=22 count 4 when " + hexText(output().off));
        const QString caption = t(releasetexts::kReleaseRefusedCaption);
        ASSERT_NO_FATAL_FAILURE(
            awaitOrKill([&] { return childprogram::boxShown(folder.path()) == caption; }, "no refusal box"));
    }
};

TEST_P(ProgramSignalDuringTheRefusalBox, TheStopSendsTheReleaseBeforeTheSessionCloses)
{
    SKIP_UNDER_TSAN();
    ASSERT_NO_FATAL_FAILURE(refusalBoxOpen());
    const size_t signalledAt = sim->requests().size();
    ASSERT_NO_FATAL_FAILURE(childprogram::signalAndAwaitTheEnd(program, SIGTERM));
    const std::vector<SimRequest> after = since(signalledAt);
    const auto closing = std::find_if(after.begin(), after.end(),
                                      [](const SimRequest& r) { return r.payload == Bytes{0x82}; });
    ASSERT_NE(closing, after.end()) << "the session was not closed";
    EXPECT_TRUE(std::any_of(after.begin(), closing, [&](const SimRequest& r) { return isOff(r); }))
        << "the stop closed the session without the release due";
    sim->stop();
}

INSTANTIATE_TEST_SUITE_P(EveryWindowWithAnOutput, ProgramSignalDuringTheRefusalBox,
                         ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<OutputRow>& info) { return info.param.name; });
