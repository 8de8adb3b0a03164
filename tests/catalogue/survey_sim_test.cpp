// The vehicle survey against simulated cars on a pseudo-terminal, through the program's own serial port.
#include "SurveyFixture.h"

#include "catalogue/SurveyRunner.h"
#include "link/LinkOwner.h"
#include "link/LinkTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/PortSearch.h"
#include "link/TCOMPortFunc.h"
#include "platform/PortMap.h"
#include "platform/SerialPort.h"
#include "tests/support/TestTime.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>

namespace {

using L = SurveyLabel;
using B = SurveyButton;
using I = SurveyImage;

constexpr Define_ECU::Options Everything{true, true};
constexpr Define_ECU::Options ExtraUnits{true, false};
constexpr Define_ECU::Options EngineOnly{false, false};

// The survey's own log lines, in the order written.
std::vector<std::string> unitLines(const std::vector<std::string>& lines)
{
    const std::vector<std::string> known = {std::string("Блок управления двигателем "),
                                            std::string("Не удалось соединиться с ЭБУ "),
                                            std::string("АПС6.1 "),
                                            std::string("АПС6(4) "),
                                            std::string("АПС не найден "),
                                            std::string("Электропакет ПРИОРА "),
                                            std::string("Электропакет Калина НОРМА "),
                                            std::string("Электропакет Калина ЛЮКС "),
                                            std::string("Электропакет не найден "),
                                            std::string("САУО/САУКУ "),
                                            std::string("САУО/САУКУ не найден "),
                                            std::string("ЭМУР "),
                                            std::string("ЭМУР не найден "),
                                            std::string("ABS "),
                                            std::string("ABS не найдена "),
                                            std::string("Подушки безопасности "),
                                            std::string("Блок подушек безопасности не найден ")};
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (std::find(known.begin(), known.end(), line) != known.end())
            out.push_back(line);
    return out;
}

bool contains(const std::vector<std::string>& all, const std::string& item)
{
    return std::find(all.begin(), all.end(), item) != all.end();
}

class SurveySim : public SurveyFixture
{
  protected:
    // A survey of the K-Line car with its extra units, now reading the immobilizer it found. With a fault
    // for that identification (unanswered, or held until the test releases it) the survey still waits for
    // it when the test acts: answered, it lets the survey close the unit by itself a few milliseconds later,
    // before a test thread slowed by a loaded machine gets to act.
    void startAndReadTheImmobilizer(std::optional<FaultKind> identification = std::nullopt)
    {
        startSimFile({}, "kalina_kline.txt");
        if (identification) {
            FaultDef fault;
            fault.kind = *identification;
            fault.unit = 0xC0;
            fault.when = {0x1A, 0x80};
            sim_->setFault(fault);
        }
        startSurvey(ExtraUnits);
        ASSERT_TRUE(waitForRequest(
            [](const SimRequest& r) {
                return r.unit == 0xC0 && r.payload == std::vector<uint8_t>{0x1A, 0x80};
            },
            testtime::scaled(20000)));
    }
};

// --- a car on the K-Line ------------------------------------------------------------------------------

// The simulated unit that the README's demonstration starts is found and named, so that its row opens it.
TEST_F(SurveySim, DemonstrationCarsEngineIsNamed)
{
    startSimFile({}, "january51.txt");
    runSurvey(EngineOnly);
    const auto s = view_->shown();
    EXPECT_EQ(s.label(L::Label11), std::string("Январь 5 EURO2"));
    EXPECT_TRUE(s.button(B::SpeedButton7));
    EXPECT_EQ(s.label(L::Label16), "21124");
    EXPECT_EQ(s.label(L::Label12), "2112-1411020-71");
    EXPECT_EQ(s.label(L::Label14), "J5V05L19");
    EXPECT_EQ(s.label(L::Label9), "LADA 112");
    EXPECT_EQ(s.label(L::Label29), std::string("Активирован"));
}

TEST_F(SurveySim, KLineCarListsExactlyItsUnits)
{
    startSimFile({}, "kalina_kline.txt");
    runSurvey(ExtraUnits);
    const auto s = view_->shown();

    // Engine: January 5.1 R83 with its records and the immobilizer state it keeps.
    EXPECT_EQ(s.label(L::Label11), std::string("Январь 5 R83"));
    EXPECT_TRUE(s.button(B::SpeedButton7));
    EXPECT_EQ(s.label(L::Label16), "VAZ-11183");
    EXPECT_EQ(s.label(L::Label12), "11183-1411020-22");
    EXPECT_EQ(s.label(L::Label14), "J5V07L19");
    EXPECT_EQ(s.label(L::Label9), "LADA KALINA");
    EXPECT_EQ(s.label(L::Label29), std::string("Активирован"));
    // Immobilizer APS-6.1, electropackage Kalina LUX (identified at the immobilizer's address).
    EXPECT_EQ(s.label(L::Label17), std::string("АПС6.1"));
    EXPECT_TRUE(s.button(B::SpeedButton13));
    EXPECT_TRUE(s.image(I::YesIMMO));
    EXPECT_FALSE(s.image(I::NoIMMO));
    EXPECT_EQ(s.label(L::Label18), std::string("Калина ЛЮКС"));
    EXPECT_EQ(s.label(L::Label30), "M62R15");
    EXPECT_TRUE(s.button(B::SpeedButton8));
    EXPECT_TRUE(s.image(I::YesEL));
    // Climate unit, Mando power steering, ABS 8.1 of the GAZ variant.
    EXPECT_EQ(s.label(L::Label19), std::string("Климат Panasonic"));
    EXPECT_EQ(s.label(L::Label31), "21720-8121020-010");
    EXPECT_TRUE(s.button(B::SpeedButton9));
    EXPECT_TRUE(s.image(I::YesSAUO));
    EXPECT_EQ(s.label(L::Label20), std::string("ЭМУР MANDO (Корея)"));
    EXPECT_EQ(s.label(L::Label32), "56300-1R000-0004");
    EXPECT_TRUE(s.button(B::SpeedButton10));
    EXPECT_TRUE(s.image(I::YesEUR));
    EXPECT_EQ(s.label(L::Label21), std::string("ABS8.1"));
    EXPECT_EQ(s.label(L::Label33), "21700-3538010");
    EXPECT_TRUE(s.button(B::SpeedButton11));
    EXPECT_TRUE(s.image(I::YesABS));
    EXPECT_EQ(Hub().AbsGazVariant, 1);
    EXPECT_EQ(s.label(L::Label22), std::string("Autoliv ACU3"));
    EXPECT_EQ(s.label(L::Label34), std::string("1118-3824010"));
    EXPECT_TRUE(s.button(B::SpeedButton12));
    EXPECT_TRUE(s.image(I::YesPB));
    for (I cross : {I::NoIMMO, I::NoEL, I::NoSAUO, I::NoEUR, I::NoABS, I::NoPB})
        EXPECT_FALSE(s.image(cross)) << controlName(cross);

    // Every probe stepped the bar by its fixed count: 28 with the immobilizer found.
    EXPECT_EQ(s.progressMax, 28);
    EXPECT_EQ(s.progress, 28);
    EXPECT_TRUE(s.filled);
    EXPECT_EQ(s.panels[1], "");
    EXPECT_EQ(s.panels[0], COMPortFunc.PortStatus());
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_FALSE(LinkOwner::busy());
    EXPECT_EQ(COMPortFunc.SurveyRunning, 0);

    // The log: one line per unit, and every request and answer of the identification reads.
    EXPECT_EQ(unitLines(logLines()),
              (std::vector<std::string>{std::string("Блок управления двигателем "), std::string("АПС6.1 "),
                                        std::string("Электропакет Калина ЛЮКС "), std::string("САУО/САУКУ "),
                                        std::string("ЭМУР "), std::string("ABS "),
                                        std::string("Подушки безопасности ")}));
    const std::string log = logText();
    const std::string request(LinkTexts::kLogRequest);
    for (const char* frame : {"82 10 f1 1a 9a", "82 10 f1 21 a0", "82 c0 f1 1a 80", "82 b1 f1 1a 80",
                              "82 04 f1 21 80", "82 22 f1 1a 80"})
        EXPECT_NE(log.find(request + frame), std::string::npos) << frame;
    EXPECT_NE(log.find(std::string(LinkTexts::kLogAnswer) + "8a f1 10 5a 9a 4a 35 56 30 37 4c 31 39"),
              std::string::npos);
    EXPECT_FALSE(Hub().LogFile.isOpen());

    // The probes and the identification requests in their fixed order, unit by unit.
    std::vector<std::string> identification;
    for (const std::string& r : requestTexts())
        if (r.find(": 81") == std::string::npos && r.find(": 82") == std::string::npos)
            identification.push_back(r);
    EXPECT_EQ(identification,
              (std::vector<std::string>{requestText(0x10, {0x1A, 0x90}), requestText(0x10, {0x1A, 0x91}),
                                        requestText(0x10, {0x1A, 0x97}), requestText(0x10, {0x1A, 0x9A}),
                                        requestText(0x10, {0x21, 0xA0}),
                                        // APS-6.1: no 1A 91.
                                        requestText(0xC0, {0x1A, 0x80}),
                                        // Kalina LUX: identification at the immobilizer's address.
                                        requestText(0xC0, {0x1A, 0x80}), requestText(0xB1, {0x1A, 0x80}),
                                        requestText(0x04, {0x21, 0x80}), requestText(0x22, {0x1A, 0x80}),
                                        requestText(0x2C, {0x21, 0x80})}));
    // The electropackage addresses are tried in turn until one answers; each found unit is closed.
    const auto all = requestTexts();
    const auto at = [&](const std::string& r) { return std::find(all.begin(), all.end(), r) - all.begin(); };
    EXPECT_LT(at(requestText(0x41, {0x81})), at(requestText(0xA1, {0x81})));
    EXPECT_FALSE(contains(all, requestText(0xA0, {0x81})));
    for (int unit : {0x10, 0xA1, 0xC0, 0xB1, 0x04, 0x22, 0x2C})
        EXPECT_TRUE(contains(all, requestText(unit, {0x82}))) << unit;
}

// Without the extra units only the engine unit is probed, with either K-Line read method; the test
// method logs the survey's exchanges too.
class SurveyReadMethod : public SurveyFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(SurveyReadMethod, EngineOnlyWithoutTheExtraUnits)
{
    Live().KLineTestMethod = GetParam();
    startSimFile({}, "kalina_kline.txt");
    runSurvey(EngineOnly);
    const auto s = view_->shown();
    EXPECT_EQ(s.label(L::Label9), "LADA KALINA");
    EXPECT_NE(logText().find(std::string(LinkTexts::kLogRequest) + "82 10 f1 1a 97"), std::string::npos);
    EXPECT_EQ(s.label(L::Label11), std::string("Январь 5 R83"));
    EXPECT_EQ(s.progressMax, 9);
    EXPECT_EQ(s.progress, 9);
    EXPECT_TRUE(s.filled);
    for (L row : {L::Label17, L::Label18, L::Label19, L::Label20, L::Label21, L::Label22})
        EXPECT_EQ(s.label(row), "") << controlName(row);
    for (const std::string& r : requestTexts())
        EXPECT_EQ(r.substr(0, 3), "10:") << r;
    EXPECT_EQ(unitLines(logLines()), std::vector<std::string>{std::string("Блок управления двигателем ")});
}

INSTANTIATE_TEST_SUITE_P(Survey, SurveyReadMethod, ::testing::Bool());

// A request that gets no answer leaves its labels as they are; the answer before is not read again.
TEST_F(SurveySim, UnansweredRequestLeavesItsLabels)
{
    startSimFile({}, "kalina_kline.txt");
    FaultDef fault;
    fault.kind = FaultKind::NoAnswer;
    fault.unit = 0x10;
    fault.when = {0x1A, 0x9A};
    sim_->setFault(fault);
    runSurvey(EngineOnly);
    const auto s = view_->shown();
    EXPECT_EQ(s.label(L::Label9), "LADA KALINA");
    EXPECT_EQ(s.label(L::Label14), "");
    EXPECT_EQ(s.label(L::Label11), "");
    EXPECT_FALSE(s.button(B::SpeedButton7));
    EXPECT_EQ(s.progress, 9);
    EXPECT_TRUE(contains(requestTexts(), requestText(0x10, {0x21, 0xA0})));
}

// --- a car behind an ELM327, with CAN units ------------------------------------------------------------

TEST_F(SurveySim, ElmCarWithCanUnits)
{
    SimOptions options;
    options.mode = SimMode::Elm327;
    startSimFile(options, "priora_elm_can.txt");
    runSurvey(Everything);
    const auto s = view_->shown();

    EXPECT_EQ(s.label(L::Label11), std::string("M74CAN (Итэлма)"));
    EXPECT_EQ(s.arrow(B::SpeedButton7), SurveyArrow::NoExchange); // nothing opens the CAN engine's window
    // Over CAN only the software identification and the immobilizer state are shown.
    EXPECT_EQ(s.label(L::Label16), "");
    EXPECT_EQ(s.label(L::Label12), "");
    EXPECT_EQ(s.label(L::Label14), "I4V04R08");
    EXPECT_EQ(s.label(L::Label29), std::string("Не активирован"));
    EXPECT_EQ(s.label(L::Label17), std::string("АПС6(4)"));
    EXPECT_TRUE(s.image(I::YesIMMO));
    EXPECT_EQ(s.label(L::Label18), std::string("Калина НОРМА"));
    EXPECT_EQ(s.label(L::Label30), "1118-37");
    EXPECT_TRUE(s.image(I::YesEL));
    EXPECT_EQ(s.label(L::Label19), std::string("Отсутствует"));
    EXPECT_TRUE(s.image(I::NoSAUO));
    EXPECT_FALSE(s.button(B::SpeedButton9));
    EXPECT_EQ(s.label(L::Label20), std::string("ЭУРУ (Калуга)"));
    EXPECT_EQ(s.label(L::Label32), "21700-3450010-01");
    EXPECT_TRUE(s.image(I::YesEUR));
    EXPECT_EQ(s.label(L::Label21), std::string("ABS9.0CAN"));
    EXPECT_EQ(s.label(L::Label33), "ABS9-0265950");
    EXPECT_EQ(s.arrow(B::SpeedButton11), SurveyArrow::NoExchange); // nothing opens the CAN unit's window
    EXPECT_TRUE(s.image(I::YesABS));
    EXPECT_EQ(s.label(L::Label22), std::string("Autoliv ACU3"));
    EXPECT_EQ(s.label(L::Label34), std::string("2170-3824010"));
    EXPECT_TRUE(s.button(B::SpeedButton12));
    EXPECT_TRUE(s.image(I::YesPB));
    EXPECT_EQ(s.progress, 28);
    EXPECT_TRUE(s.filled);

    // CAN set-ups with the unit's identifier pair; the airbag unit on the K-Line again; end of session.
    const auto commands = sim_->commands();
    for (const char* c : {"ATSH7E0", "ATCRA7E8", "ATSH7E3", "ATCRA7EB", "ATSH812CF1"})
        EXPECT_TRUE(contains(commands, c)) << c;
    EXPECT_FALSE(contains(commands, "ATSH7E5"));
    EXPECT_EQ(commands.back(), "ATZ");
    const auto all = requestTexts();
    EXPECT_TRUE(contains(all, requestText(0x7E0, {0x22, 0x00, 0xA0})));
    EXPECT_TRUE(contains(all, requestText(0xC0, {0x1A, 0x91})));
    EXPECT_TRUE(contains(all, requestText(0x7E3, {0x22, 0xF1, 0x96})));
    EXPECT_EQ(unitLines(logLines()),
              (std::vector<std::string>{std::string("Блок управления двигателем "), std::string("АПС6(4) "),
                                        std::string("Электропакет Калина НОРМА "),
                                        std::string("САУО/САУКУ не найден "), std::string("ЭМУР "),
                                        std::string("ABS "), std::string("Подушки безопасности ")}));
    EXPECT_NE(logText().find(std::string(LinkTexts::kLogRequest) + "83 10 f1 22 00 9a"), std::string::npos);
}

// The shipped Takata scenario beside the engine unit of the demonstration: the airbag row names the unit
// "ТАКАТА" with its identification, and its arrow stays off.
TEST_F(SurveySim, ShippedTakataScenarioFillsTheAirbagRow)
{
    std::string scenario;
    for (const char* file : {"january51.txt", "takata_can.txt"}) {
        QFile f(QStringLiteral(QM_SOURCE_DIR "/sim/scenarios/") + QString::fromLatin1(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        scenario += f.readAll().toStdString() + "\n";
    }
    SimOptions options;
    options.mode = SimMode::Elm327;
    startSimText(options, scenario);
    runSurvey(Everything);
    const auto s = view_->shown();
    EXPECT_EQ(s.label(L::Label22), std::string("ТАКАТА"));
    EXPECT_EQ(s.label(L::Label34), "21900-3824010");
    EXPECT_TRUE(s.image(I::YesPB));
    EXPECT_EQ(s.arrow(B::SpeedButton12), SurveyArrow::NoExchange); // nothing opens the unit's window
    EXPECT_TRUE(contains(requestTexts(), requestText(0x7E5, {0x22, 0xE3, 0x05})));
}

// The Priora electropackage also stands for the immobilizer row, whose button it leaves disabled; its
// shorter probe leaves the bar short of its end, and the end fills it.
TEST_F(SurveySim, PrioraElectropackageFillsTheImmobilizerRow)
{
    SimOptions options;
    options.mode = SimMode::Elm327;
    startSimText(options, R"(
unit 41 priora
1A 80 -> 5A 80 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 "21700-6512010-10" 00
)");
    runSurvey(ExtraUnits);
    const auto s = view_->shown();
    EXPECT_EQ(s.label(L::Label18), std::string("PRIORA"));
    EXPECT_EQ(s.label(L::Label30), "21700-6512010-10");
    EXPECT_TRUE(s.button(B::SpeedButton8));
    EXPECT_EQ(s.label(L::Label17), std::string("АПС PRIORA"));
    EXPECT_TRUE(s.image(I::YesIMMO));
    EXPECT_FALSE(s.image(I::NoIMMO));
    EXPECT_FALSE(s.button(B::SpeedButton13));
    EXPECT_FALSE(contains(requestTexts(), requestText(0x41, {0x82})));
    // Engine 7, immobilizer 3 (absent), Priora 2, four absent units 3 each, start and port 1 each.
    EXPECT_EQ(s.progress, 26);
    EXPECT_TRUE(s.filled);
}

// A CAN engine probe that gets no unit's answer counts as no engine, whatever the adapter says.
TEST_F(SurveySim, CanEngineProbeWithoutAnAnswerFindsNoEngine)
{
    SimOptions options;
    options.mode = SimMode::Elm327;
    for (const char* reply : {"", "CAN ERROR", "BUS ERROR"}) {
        SCOPED_TRACE(reply);
        startSimText(options, "unit C0 immobilizer\n");
        if (*reply) {
            FaultDef fault;
            fault.kind = FaultKind::ErrorWord;
            fault.unit = 0x7E0;
            fault.text = reply;
            sim_->setFault(fault);
        }
        view_ = std::make_shared<RecordingSurveyView>();
        runSurvey({false, true});
        const auto s = view_->shown();
        EXPECT_EQ(s.label(L::Label11), std::string("Не удалось соединиться с ЭБУ"));
        EXPECT_FALSE(s.button(B::SpeedButton7));
        EXPECT_EQ(s.progress, 9);
        EXPECT_EQ(unitLines(logLines()),
                  (std::vector<std::string>{std::string("Блок управления двигателем "),
                                            std::string("Не удалось соединиться с ЭБУ ")}));
        // Only the first CAN request is made.
        const auto all = requestTexts();
        EXPECT_TRUE(contains(all, requestText(0x7E0, {0x22, 0x00, 0x90})));
        EXPECT_FALSE(contains(all, requestText(0x7E0, {0x22, 0x00, 0x91})));
        sim_->stop();
    }
}

// An engine unit at 0x11 (MP7.0) is asked 21 01; its serial number names the model.
TEST_F(SurveySim, Mp70EngineAtItsOwnAddress)
{
    SimOptions options;
    options.mode = SimMode::Elm327;
    startSimText(options, R"(
unit 11 mp70
1A 91 -> 5A 91 "M7x2012345"
21 01 -> 61 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 04
)");
    runSurvey(EngineOnly);
    const auto s = view_->shown();
    EXPECT_EQ(s.label(L::Label11), std::string("MP7.0 EURO2"));
    EXPECT_EQ(s.label(L::Label12), "M7x2012345");
    EXPECT_EQ(s.label(L::Label29), std::string("Активирован"));
    EXPECT_TRUE(s.button(B::SpeedButton7));
    const auto all = requestTexts();
    EXPECT_TRUE(contains(all, requestText(0x11, {0x21, 0x01})));
    EXPECT_FALSE(contains(all, requestText(0x11, {0x21, 0xA0})));
    EXPECT_EQ(s.progress, 9);
    // A refused identification request shows the unit's negative answer.
    EXPECT_TRUE(contains(s.panel1History, std::string("ERROR 12: subFunctionNotSupported-invalidFormat")));
}

// --- cancel ----------------------------------------------------------------------------------------------

// A cancel while a found unit is read: the exchange on the line ends, the unit gets StopCommunication,
// and nothing else is sent; the survey has ended well within a second. The unit's answer comes only once
// the cancel is given, so that the cancel lands inside that exchange whatever the load.
TEST_F(SurveySim, CancelWhileReadingAUnitEndsCleanly)
{
    ASSERT_NO_FATAL_FAILURE(startAndReadTheImmobilizer(FaultKind::Hold));
    const auto cancelled = std::chrono::steady_clock::now();
    SurveyRunner::cancel();
    sim_->release();
    ASSERT_TRUE(view_->waitEnd(5000));
    const auto s = view_->shown();
    EXPECT_LT(s.endTime - cancelled, std::chrono::milliseconds(testtime::scaled(1000)));
    EXPECT_FALSE(SurveyRunner::running());
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_FALSE(LinkOwner::busy());
    EXPECT_FALSE(Hub().LogFile.isOpen());

    const auto all = requestTexts();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all.back(), requestText(0xC0, {0x82}));
    EXPECT_EQ(all[all.size() - 2], requestText(0xC0, {0x1A, 0x80}));
    // The rows after the immobilizer were never touched; the bar did not jump to its end.
    for (L row : {L::Label18, L::Label19, L::Label20, L::Label21, L::Label22})
        EXPECT_EQ(s.label(row), "") << controlName(row);
    EXPECT_FALSE(s.filled);
    EXPECT_EQ(unitLines(logLines()), std::vector<std::string>{std::string("Блок управления двигателем ")});

    // The link is free for the next survey.
    view_ = std::make_shared<RecordingSurveyView>();
    sim_->clearRecord();
    runSurvey(EngineOnly);
    EXPECT_EQ(view_->shown().label(L::Label11), std::string("Январь 5 R83"));
}

// A unit that gives a bad echo or no echo at all to the closing StopCommunication after a cancel: the
// exchange still ends the survey's wait, long before the link guard would.
class SurveyCancelClosing : public SurveySim, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(SurveyCancelClosing, EndsWithTheClosingExchange)
{
    ASSERT_NO_FATAL_FAILURE(startAndReadTheImmobilizer(FaultKind::NoAnswer));
    ASSERT_EQ(sim_->control(std::string("fault ") + GetParam() + " unit C0 when 82").rfind("ok", 0), 0u);
    SurveyRunner::cancel();
    ASSERT_TRUE(view_->waitEnd(COMPortFunc.GuardMs / 2)) << "the survey waited for the guard";
    EXPECT_FALSE(SurveyRunner::running());
    EXPECT_FALSE(COMPortFunc.PortOpen());
    const auto all = requestTexts();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all.back(), requestText(0xC0, {0x82}));
    EXPECT_EQ(all[all.size() - 2], requestText(0xC0, {0x1A, 0x80}));
}

INSTANTIATE_TEST_SUITE_P(Survey, SurveyCancelClosing, ::testing::Values("wrongecho", "noecho"),
                         [](const auto& info) { return std::string(info.param); });

// The adapter unplugged in the middle of a survey: the units left are not found, the survey ends by
// itself and the user is told once that the adapter is gone.
TEST_F(SurveySim, UnpluggedAdapterEndsTheSurveyWithOneBox)
{
    std::atomic<int> boxes{0};
    std::atomic<bool> adapterGone{false};
    COMPortFunc.SetBoxFunction([&](std::string_view caption, std::string_view, std::stop_token) {
        ++boxes;
        adapterGone = caption == LinkTexts::kCaption011;
    });
    startSimFile({}, "kalina_kline.txt");
    startSurvey(ExtraUnits);
    ASSERT_TRUE(waitForRequest([](const SimRequest& r) { return r.unit == 0xC0; }, testtime::scaled(20000)));
    sim_->closePort();
    ASSERT_TRUE(view_->waitEnd(30000)) << "the survey did not end";
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_EQ(boxes.load(), 1);
    EXPECT_TRUE(adapterGone.load());
    // The engine found before stays; the extra units are not found.
    EXPECT_EQ(view_->shown().label(L::Label11), std::string("Январь 5 R83"));
    EXPECT_TRUE(view_->shown().filled);
}

// A cancel while an absent unit is being woken ends at once: no session, nothing to close.
TEST_F(SurveySim, CancelWhileWakingAnAbsentUnitEndsCleanly)
{
    startSimText({}, "unit C0 immobilizer\n");
    startSurvey(ExtraUnits);
    ASSERT_TRUE(waitForRequest(
        [](const SimRequest& r) { return r.unit == 0x10 && !r.payload.empty() && r.payload[0] == 0x81; },
        testtime::kLongMs));
    const auto cancelled = std::chrono::steady_clock::now();
    SurveyRunner::cancel();
    ASSERT_TRUE(view_->waitEnd(5000));
    const auto s = view_->shown();
    EXPECT_LT(s.endTime - cancelled, std::chrono::milliseconds(testtime::scaled(1000)));
    EXPECT_FALSE(COMPortFunc.PortOpen());
    for (const std::string& r : requestTexts())
        EXPECT_EQ(r.substr(0, 3), "10:") << r;
    // Cancelled before the probe could tell: the engine row stays empty.
    EXPECT_EQ(s.label(L::Label11), "");
    EXPECT_TRUE(unitLines(logLines()).empty());
}

// --- port, log and link ---------------------------------------------------------------------------------

// The port chosen cannot be opened: the survey ends there, and the status bar and the log say why and which
// port.
TEST_F(SurveySim, NoPortEndsAfterThePortStepAndSaysWhy)
{
    startSimFile({}, "kalina_kline.txt");
    PortMap ports;
    ports.load(folder_.path() + "/INI/comports.cfg");
    const struct
    {
        int port;
        std::string device;
        std::string why;
    } cases[] = {
        {98, ports.device(98), "Не удалось открыть порт"}, // mapped to no device
        {1, sim_->devicePath(), "Порт занят другой программой"},
    };
    SerialPort otherProgram;
    ASSERT_TRUE(otherProgram.open(sim_->devicePath(), 10400));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Live().KLinePortIndex = c.port;
        runSurvey(ExtraUnits, 5000);
        const auto s = view_->shown();
        EXPECT_EQ(s.progress, 1);
        EXPECT_EQ(s.panels[0], c.why + ": " + c.device);
        for (int i = 0; i < int(L::Count); ++i)
            EXPECT_EQ(s.label(L(i)), "");
        EXPECT_NE(logText().find(c.why + ": " + c.device), std::string::npos) << logText();
        EXPECT_TRUE(requestTexts().empty());
        EXPECT_FALSE(LinkOwner::busy());
        EXPECT_EQ(s.panel1History, std::vector<std::string>{std::string("Файл открыт успешно")});
    }
}

// With the port list at "AUTO" the survey searches for the port. The search wakes the unit of the type
// chosen last; unless that is the engine unit at 0x10, the survey wakes the engine unit itself.
TEST_F(SurveySim, AutoPortIsSearchedAndTheEngineWokenByTheSurvey)
{
    struct Case
    {
        int unitType;
        int searchTarget;
    };
    for (const Case c : {Case{15, 0xC0}, Case{0, 0x10}, Case{7, 0x10}}) {
        SCOPED_TRACE(c.unitType);
        startSimFile({}, "kalina_kline.txt");
        SurveyRunner::setPortSearch([](std::stop_token stop) { return PortSearch::searchSilently(stop); });
        Live().KLinePortIndex = 0;
        Hub().UnitType = c.unitType;
        view_ = std::make_shared<RecordingSurveyView>();
        runSurvey(EngineOnly);
        SurveyRunner::setPortSearch(nullptr);
        const auto s = view_->shown();
        EXPECT_EQ(s.label(L::Label11), std::string("Январь 5 R83"));
        EXPECT_EQ(s.progress, 9);
        const auto all = requestTexts();
        EXPECT_TRUE(contains(all, requestText(c.searchTarget, {0x81})));
        // The immobilizer's search never wakes 0x10: the survey did.
        EXPECT_TRUE(contains(all, requestText(0x10, {0x81})));
        EXPECT_EQ(Live().KLinePortIndex, 0);
        sim_->stop();
    }
}

TEST_F(SurveySim, AutoPortWithoutAdapterEndsAfterTheSearch)
{
    startSimText({}, "unit 10 engine\n");
    sim_->closePort();
    SurveyRunner::setPortSearch([](std::stop_token stop) { return PortSearch::searchSilently(stop); });
    Live().KLinePortIndex = 0;
    runSurvey(ExtraUnits);
    SurveyRunner::setPortSearch(nullptr);
    const auto s = view_->shown();
    EXPECT_EQ(s.progress, 1);
    for (int i = 0; i < int(L::Count); ++i)
        EXPECT_EQ(s.label(L(i)), "");
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_FALSE(LinkOwner::busy());
}

TEST_F(SurveySim, LogIsCreatedAnewForTheOwnerOnly)
{
    startSimFile({}, "kalina_kline.txt");
    {
        QFile old(folder_.filePath("LOG/define.log"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older survey\n");
    }
    runSurvey(EngineOnly);
    EXPECT_EQ(logText().find("an older survey"), std::string::npos);
    EXPECT_FALSE(logText().empty());
    const auto perms =
        std::filesystem::status(folder_.filePath("LOG/define.log").toStdString()).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(SurveySim, RefusedWhileAnotherPartHoldsTheLink)
{
    startSimFile({}, "kalina_kline.txt");
    LinkOwner other("research");
    ASSERT_TRUE(other.owns());
    EXPECT_EQ(SurveyRunner::start(view_, ExtraUnits), SurveyRunner::Start::LinkBusy);
    EXPECT_FALSE(SurveyRunner::running());
    EXPECT_EQ(view_->shown().starts, 0);
    other.release();
    startSurvey(EngineOnly);
    EXPECT_EQ(SurveyRunner::start(view_, EngineOnly), SurveyRunner::Start::AlreadyRunning);
    ASSERT_TRUE(view_->waitEnd(20000));
}

} // namespace
