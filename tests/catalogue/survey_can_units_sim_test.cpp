// The survey's CAN probes for the ABS and the airbag unit behind an ELM327: a unit that answers on CAN fills
// its row, one that stays silent, reports a bus error or cannot be reached gets the absent row.
#include "SurveyFixture.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using L = SurveyLabel;
using B = SurveyButton;
using I = SurveyImage;

// A unit at an address the survey never probes, for a car with nothing on CAN.
constexpr const char* Bystander = "unit 55 bystander\n";
constexpr const char* AbsOnCan = "unit 6A abs-can\ncan 7E3 7EB\n22 F1 96 -> 62 F1 96 \"ABS9-0265950\"\n";
constexpr const char* AirbagOnCan = "unit 6B airbag-can\ncan 7E5 7ED\n22 E3 05 -> 62 E3 05 \"TRW-2170-38\"\n";

// One row of the survey that may be found on CAN, and how it shows either way.
struct CanRow
{
    const char* name;
    L caption;
    L identification;
    B button;
    I found;
    I absent;
    std::string foundCaption;
    std::string identificationText;
    std::string foundStatus;
    std::string logFound;
    std::string logAbsent;
    std::string request;
    const char* headerCommand;
    const char* filterCommand;
};

const CanRow AbsRow{"ABS",
                    L::Label21,
                    L::Label33,
                    B::SpeedButton11,
                    I::YesABS,
                    I::NoABS,
                    "ABS9.0CAN",
                    "ABS9-0265950",
                    " АБС найдена. Читаются идентификаторы ...",
                    "ABS ",
                    "ABS не найдена ",
                    requestText(0x7E3, {0x22, 0xF1, 0x96}),
                    "ATSH7E3",
                    "ATCRA7EB"};
const CanRow AirbagRow{"airbag",
                       L::Label22,
                       L::Label34,
                       B::SpeedButton12,
                       I::YesPB,
                       I::NoPB,
                       "ТАКАТА",
                       "TRW-2170-38",
                       " ПБ найдены. Читаются идентификаторы ...",
                       "Подушки безопасности ",
                       "Блок подушек безопасности не найден ",
                       requestText(0x7E5, {0x22, 0xE3, 0x05}),
                       "ATSH7E5",
                       "ATCRA7ED"};

// What happens to one row's CAN probe.
enum class Probe {
    Found,     // the unit answers the request
    Silent,    // the request is made, no unit answers
    ErrorWord, // the request is made, the adapter reports a bus fault
    NotMade,   // no CAN request: no CAN set-up asked for, or the adapter refused it
};

struct CanCase
{
    const char* name;
    std::string scenario;
    bool canBox;
    bool adapterRefusesCan;
    const char* absError; // error word of the adapter for the ABS request, or nullptr
    const char* airbagError;
    Probe abs;
    Probe airbag;
};

const CanCase Cases[] = {
    {"BothOnCan", std::string(AbsOnCan) + AirbagOnCan, true, false, nullptr, nullptr, Probe::Found,
     Probe::Found},
    {"OnlyAbsOnCan", AbsOnCan, true, false, nullptr, nullptr, Probe::Found, Probe::Silent},
    {"OnlyAirbagOnCan", AirbagOnCan, true, false, nullptr, nullptr, Probe::Silent, Probe::Found},
    {"NoneOnCan", Bystander, true, false, nullptr, nullptr, Probe::Silent, Probe::Silent},
    {"BusFaults", std::string(AbsOnCan) + AirbagOnCan, true, false, "BUS ERROR", "CAN ERROR",
     Probe::ErrorWord, Probe::ErrorWord},
    {"AdapterRefusesCan", std::string(AbsOnCan) + AirbagOnCan, true, true, nullptr, nullptr, Probe::NotMade,
     Probe::NotMade},
    {"CanBoxUnticked", std::string(AbsOnCan) + AirbagOnCan, false, false, nullptr, nullptr, Probe::NotMade,
     Probe::NotMade},
};

void PrintTo(const CanCase& c, std::ostream* os)
{
    *os << c.name;
}

bool contains(const std::vector<std::string>& all, const std::string& item)
{
    return std::find(all.begin(), all.end(), item) != all.end();
}

class SurveyCanUnits : public SurveyFixture, public ::testing::WithParamInterface<CanCase>
{
  protected:
    void expectRow(const CanRow& row, Probe probe)
    {
        SCOPED_TRACE(row.name);
        const auto s = view_->shown();
        const bool found = probe == Probe::Found;
        EXPECT_EQ(s.label(row.caption), found ? row.foundCaption : "Отсутствует");
        EXPECT_EQ(s.label(row.identification), found ? row.identificationText : "");
        EXPECT_FALSE(s.button(row.button)); // found or not, nothing opens a CAN unit's window
        EXPECT_EQ(s.image(row.found), found);
        EXPECT_EQ(s.image(row.absent), !found);
        EXPECT_EQ(contains(s.panel1History, row.foundStatus), found);

        const bool asked = probe != Probe::NotMade;
        EXPECT_EQ(contains(requestTexts(), row.request), asked);
        // The adapter is set up with the unit's identifier pair whenever CAN units are asked for.
        const auto commands = sim_->commands();
        EXPECT_EQ(contains(commands, row.headerCommand), GetParam().canBox);
        EXPECT_EQ(contains(commands, row.filterCommand), GetParam().canBox);

        // The row's own log lines: the unit's line when it was asked on CAN, then the absent line.
        std::vector<std::string> expected;
        if (asked)
            expected.push_back(row.logFound);
        if (!found)
            expected.push_back(row.logAbsent);
        std::vector<std::string> lines;
        for (const std::string& line : logLines())
            if (line == row.logFound || line == row.logAbsent)
                lines.push_back(line);
        EXPECT_EQ(lines, expected);
    }
};

TEST_P(SurveyCanUnits, RowsShowWhatTheBusAnswered)
{
    const CanCase& c = GetParam();
    SimOptions options;
    options.mode = SimMode::Elm327;
    if (c.adapterRefusesCan)
        options.elmUnsupported = {"CRA"};
    startSimText(options, c.scenario);
    for (auto [id, word] : {std::pair{0x7E3, c.absError}, std::pair{0x7E5, c.airbagError}}) {
        if (!word)
            continue;
        FaultDef fault;
        fault.kind = FaultKind::ErrorWord;
        fault.unit = id;
        fault.text = word;
        sim_->setFault(fault);
    }
    runSurvey({true, c.canBox});

    expectRow(AbsRow, c.abs);
    expectRow(AirbagRow, c.airbag);
    const auto s = view_->shown();
    // Each of the two probes steps the bar three times, whatever the bus said: no immobilizer, so 27.
    EXPECT_EQ(s.progress, 27);
    EXPECT_TRUE(s.filled);
    // The airbag unit is always looked for on the K-Line first, with the adapter set up for it again.
    EXPECT_TRUE(contains(sim_->commands(), "ATSH812CF1"));
}

INSTANTIATE_TEST_SUITE_P(Survey, SurveyCanUnits, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<CanCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
