// A unit window shows as live only what the unit answered. Behind the adapter stands another unit than the
// window's, or one that refuses what the window asks: the status says so instead of "data received", the
// read-outs are shown not current, and the window's requests stay off while it lasts. Identification text
// never shows control characters. A refused record stays said until the unit answers it, also one the window
// reads only once. The window's own unit, several scenarios behind the adapter, still reads as live.
#include "frame/FrameTexts.h"
#include "link/TErrorECU.h"
#include "link/TUnitCode.h"
#include "tests/support/UnitSimFixture.h"
#include "units/body/kalina_norma/TEPNormaForm.h"
#include "units/chassis/abs/TABS.h"
#include "units/security/aps/TAPS61.h"
#include "widgets/StringGrid.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct RefusalCase
{
    const char* Name;
    std::vector<const char*> Scenarios; // behind the adapter, in order: the first unit at an address answers
    std::function<std::unique_ptr<UnitWindow>()> Make;
    int Address;
    Bytes Polled;                      // a request of every pass
    std::string Status;                // what status panel 1 keeps saying
    bool Live;                         // the read-outs current and the requests on
    std::vector<const char*> Requests; // the window's request controls
    const char* Fault = nullptr;       // typed to the simulator before the start
};

std::unique_ptr<UnitWindow> norma()
{
    return std::make_unique<TEPNormaForm>();
}

std::unique_ptr<UnitWindow> absWindow(int code)
{
    auto window = std::make_unique<TABS>();
    window->prepare(code);
    return window;
}

std::string refusal(uint8_t code)
{
    return std::string(TErrorECU::NegativeResponseText(code));
}

const std::vector<const char*> kNormaRequests = {"Button1", "Button2", "Button13", "Button14"};
const std::vector<const char*> kAbsRequests = {"BitBtn1", "BitBtn2", "BitBtn3"};

const RefusalCase kCases[] = {
    {"NormaWindowLuxUnit",
     {"kalina_lux.txt", "kalina_norma.txt"},
     norma,
     0xA0,
     {0x21, 0x35},
     std::string(frametexts::kOtherUnit) + "11 18 20 07",
     false,
     kNormaRequests},
    {"NormaWindowNormaUnit",
     {"kalina_norma.txt", "kalina_lux.txt"},
     norma,
     0xA0,
     {0x21, 0x35},
     frametexts::kDataReceived,
     true,
     kNormaRequests},
    {"Abs81WindowAbs90Unit",
     {"abs90.txt", "abs81.txt"},
     [] { return absWindow(ucAbs81); },
     0x22,
     {0x21, 0x03},
     std::string(frametexts::kOtherUnit) + "ABS9.0",
     false,
     kAbsRequests},
    {"Abs81WindowAbs81Unit",
     {"abs81.txt", "abs90.txt"},
     [] { return absWindow(ucAbs81); },
     0x22,
     {0x21, 0x03},
     frametexts::kDataReceived,
     true,
     kAbsRequests},
    {"Abs81WindowRefusingAbs",
     {"kalina_kline.txt"},
     [] { return absWindow(ucAbs81Gaz); },
     0x22,
     {0x21, 0x03},
     refusal(0x11),
     false,
     kAbsRequests},
    // A record the window reads only once, at the start: its refusal stays said through the passes after.
    {"Aps61WindowRefusedBlackKey",
     {"aps61.txt"},
     [] { return std::make_unique<TAPS61>(); },
     0xC0,
     {0x21, 0x23},
     refusal(0x12),
     false,
     {"Button1", "Button3"},
     "fault negative=12 always unit C0 when 21 73"},
};

struct Param
{
    RefusalCase Case;
    SimMode Mode;
};

void PrintTo(const Param& p, std::ostream* os)
{
    *os << p.Case.Name << (p.Mode == SimMode::KLine ? "/KLine" : "/Elm327");
}

std::vector<Param> params()
{
    std::vector<Param> out;
    for (const RefusalCase& c : kCases)
        for (SimMode mode : {SimMode::KLine, SimMode::Elm327})
            out.push_back({c, mode});
    return out;
}

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c == QChar(0x7F); });
}

class UnitRefusal : public UnitSimFixture<UnitWindow>, public ::testing::WithParamInterface<Param>
{
  protected:
    const RefusalCase& c() const { return GetParam().Case; }

    void startScenarios()
    {
        SimOptions options;
        options.mode = GetParam().Mode;
        sim = std::make_unique<Simulator>(simlink::ownPath(options));
        std::string error;
        for (const char* file : c().Scenarios)
            ASSERT_TRUE(sim->addScenarioFile(std::string(QM_SOURCE_DIR "/sim/scenarios/") + file, &error))
                << error;
        ASSERT_TRUE(sim->start(&error)) << error;
        if (c().Fault)
            sim->control(c().Fault);
        ASSERT_TRUE(folder.mapPort(1, sim->devicePath()));
        useAdapter(GetParam().Mode == SimMode::KLine);
    }

    void openWindow()
    {
        window = c().Make();
        window->setReleaseLedger(releases);
        window->resize(1024, 700);
        window->chooseLogFile = [] { return QString(); };
        window->show();
    }

    bool requestsOn() const
    {
        bool on = true;
        for (const char* name : c().Requests) {
            auto* control = window->findChild<QWidget*>(QString::fromUtf8(name));
            EXPECT_TRUE(control) << name;
            on = on && control && control->isEnabled();
        }
        return on;
    }

    bool identificationShowsControlCharacters() const
    {
        for (const StringGrid* grid : window->findChildren<StringGrid*>())
            for (int col = 0; col < grid->columnCount(); ++col)
                for (int row = 0; row < grid->rowCount(); ++row)
                    if (hasControlCharacter(grid->cell(col, row)))
                        return true;
        return false;
    }
};

} // namespace

TEST_P(UnitRefusal, OnlyWhatTheUnitAnsweredShowsAsLive)
{
    startScenarios();
    openWindow();
    window->SpeedButton1Click();
    const QString status = QString::fromStdString(c().Status);
    ASSERT_TRUE(waitFor([&] { return panel(1) == status; })) << panel(1).toStdString();
    // Two more passes: the status stays, and so does what the window shows of the unit.
    const size_t passes = countTo(c().Address, c().Polled);
    ASSERT_TRUE(waitForCountTo(c().Address, c().Polled, passes + 2));
    QTest::qWait(0);
    EXPECT_EQ(panel(1), status);
    EXPECT_EQ(window->readoutsCurrent(), c().Live);
    EXPECT_TRUE(window->diagnosisRunning());
    EXPECT_EQ(requestsOn(), c().Live);
    EXPECT_FALSE(identificationShowsControlCharacters());
}

INSTANTIATE_TEST_SUITE_P(Units, UnitRefusal, ::testing::ValuesIn(params()),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             return std::string(info.param.Case.Name) +
                                    (info.param.Mode == SimMode::KLine ? "KLine" : "Elm327");
                         });
