// A write the user started ends whole, or its failure is told: Esc in the middle of it lets it finish
// before the session closes, a link that fails inside it ends with the write's failure text, a write clicked
// just before Esc goes out before the closing requests, and one still waiting when the link is given up for
// lost is said not done. Never silence.
#include "platform/QtText.h"
#include "tests/support/UnitSimFixture.h"
#include "units/body/kalina_lux/EPLuxDecodeTexts.h"
#include "units/body/kalina_lux/TEPLux.h"
#include "units/body/kalina_norma/EPNormaTexts.h"
#include "units/body/kalina_norma/TEPNormaForm.h"
#include "units/body/priora_electropackage/EPPrioraTexts.h"
#include "units/body/priora_electropackage/TEPPriora.h"
#include "units/body/wiper_light/BusoTexts.h"
#include "units/body/wiper_light/TBUSO.h"
#include "units/chassis/abs/AbsTexts.h"
#include "units/chassis/abs/TABS.h"
#include "units/security/acu3/Acu3Texts.h"
#include "units/security/acu3/TPBForm.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>
#include <thread>

namespace {

using Bytes = std::vector<uint8_t>;

bool startsWith(const Bytes& payload, const Bytes& prefix)
{
    return payload.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), payload.begin());
}

// One unit's write: the window, what makes the write possible, the click, and the requests it sends.
struct WriteCase
{
    const char* name;
    const char* scenario;
    std::function<std::unique_ptr<UnitWindow>()> make;
    int page;
    std::function<bool(UnitWindow&)> ready; // the write can be asked for
    std::function<void(UnitWindow&)> click;
    uint8_t address;
    std::vector<Bytes> parts; // the write's requests, each by its first bytes, in order
    const char* slowFault;    // keeps the write's exchange open long enough to be interrupted
    const char* lostFault;    // the link fails inside the write
    const char* done;
    const char* failed;
    const char* notDone; // the write never went out
};

std::unique_ptr<UnitWindow> airbagWindow()
{
    auto window = std::make_unique<TPBForm>();
    window->confirmAction = [](const QString&, const QString&) { return true; };
    return window;
}

std::unique_ptr<UnitWindow> absWindow()
{
    auto window = std::make_unique<TABS>();
    window->prepare(35);
    return window;
}

void writeAirbagData(UnitWindow& w)
{
    auto& window = static_cast<TPBForm&>(w);
    window.Edit3->setText(QStringLiteral("ABCDEFGH123456789"));
    const std::array<const char*, 3> production = {"05", "11", "07"};
    const std::array<const char*, 3> service = {"01", "02", "08"};
    for (size_t i = 0; i < 3; ++i) {
        window.ProductionDate[i]->setText(QString::fromLatin1(production[i]));
        window.ServiceDate[i]->setText(QString::fromLatin1(service[i]));
    }
    window.Button7->click();
}

void writeAbsCoding(UnitWindow& w)
{
    auto& window = static_cast<TABS&>(w);
    window.ComboBox1->setCurrentIndex(0);
    window.RadioButton1->setChecked(true);
    window.BitBtn3->click();
}

const std::vector<WriteCase>& writeCases()
{
    static const std::vector<WriteCase> cases = {
        {"KalinaLuxConfiguration",
         "kalina_lux.txt",
         [] { return std::make_unique<TEPLux>(); },
         1,
         [](UnitWindow& w) {
             auto& window = static_cast<TEPLux&>(w);
             return window.ValueListEditor1->cell(1, 7) != QStringLiteral("---") &&
                    window.BitBtn1->isEnabled();
         },
         [](UnitWindow& w) { static_cast<TEPLux&>(w).BitBtn1->click(); },
         0xC0,
         {{0x3B, 0x31},
          {0x3B, 0x32},
          {0x3B, 0x33},
          {0x3B, 0x34},
          {0x3B, 0x35},
          {0x3B, 0x36},
          {0x3B, 0x37},
          {0x3B, 0x38}},
         nullptr,
         "fault noanswer always when 3B 38",
         epluxdecodetexts::kWriteDone,
         epluxdecodetexts::kWriteFailed,
         epluxdecodetexts::kWriteFailed},
        {"PrioraConfiguration",
         "priora_ep.txt",
         [] { return std::make_unique<TEPPriora>(); },
         1,
         [](UnitWindow& w) { return static_cast<TEPPriora&>(w).BitBtn1->isEnabled(); },
         [](UnitWindow& w) { static_cast<TEPPriora&>(w).BitBtn1->click(); },
         0x41,
         {{0x31, 0x04, 0x00, 0x00}, {0x31, 0x04, 0x00}},
         "fault pending=2 count 1 when 31 04 00 00",
         "fault noanswer always when 31 04 00",
         epprioratexts::kWriteDone,
         epprioratexts::kWriteFailed,
         epprioratexts::kWriteFailed},
        {"WiperHeadlightLevel",
         "buso.txt",
         [] { return std::make_unique<TBUSO>(); },
         0,
         [](UnitWindow&) { return true; },
         [](UnitWindow& w) {
             auto& window = static_cast<TBUSO&>(w);
             window.ComboBox2->setCurrentIndex(2);
             window.Button4->click();
         },
         0xA5,
         {{0x31, 0x34, 0x20}},
         "fault pending=2 count 1 when 31 34",
         "fault noanswer always when 31 34",
         busotexts::kWriteDone,
         busotexts::kWriteFailed,
         busotexts::kWriteFailed},
        {"KalinaNormaSwitchOn",
         "kalina_norma.txt",
         [] { return std::make_unique<TEPNormaForm>(); },
         0,
         [](UnitWindow& w) { return static_cast<TEPNormaForm&>(w).Button14->isEnabled(); },
         [](UnitWindow& w) {
             auto& window = static_cast<TEPNormaForm&>(w);
             window.ComboBox6->setCurrentIndex(0);
             window.Button14->click();
         },
         0xA0,
         {{0x3B, 0x31}},
         "fault pending=2 count 1 when 3B 31",
         "fault noanswer always when 3B 31",
         epnormatexts::kWriteDone,
         epnormatexts::kWriteFailed,
         epnormatexts::kWriteFailed},
        {"AirbagVinAndDates",
         "acu3.txt",
         airbagWindow,
         2,
         [](UnitWindow& w) { return static_cast<TPBForm&>(w).Button7->isEnabled(); },
         writeAirbagData,
         0x2C,
         {{0x10, 0xC0}, {0x3B, 0x81}, {0x3B, 0xB0}, {0x3B, 0xC0}},
         "fault pending=2 count 1 when 3B 81",
         "fault noanswer always when 3B C0",
         acu3texts::kWriteDone,
         acu3texts::kWriteFailed,
         acu3texts::kWriteFailed},
        {"AbsCoding",
         "abs81.txt",
         absWindow,
         0,
         [](UnitWindow& w) {
             auto& window = static_cast<TABS&>(w);
             return window.SessionAccepted.load() == 1 && window.BitBtn3->isEnabled();
         },
         writeAbsCoding,
         0x22,
         {{0x3B, 0x01}, {0x3B, 0x68}},
         "fault pending=2 count 1 when 3B 01",
         "fault noanswer always when 3B 68",
         abstexts::kWriteDone,
         abstexts::kSomeWritesFailed,
         abstexts::kWriteFailed},
    };
    return cases;
}

enum class Interruption { Esc, LinkLost };

struct Row
{
    size_t unit;
    Interruption by;
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << writeCases()[row.unit].name << (row.by == Interruption::Esc ? "_Esc" : "_LinkLost");
}

std::vector<Row> rows()
{
    std::vector<Row> out;
    for (size_t u = 0; u < writeCases().size(); ++u)
        for (Interruption by : {Interruption::Esc, Interruption::LinkLost})
            out.push_back({u, by});
    return out;
}

} // namespace

// One unit's write window against its simulated unit.
class WriteWindow : public UnitSimFixture<UnitWindow>
{
  protected:
    size_t index = 0;
    const WriteCase& unit() const { return writeCases()[index]; }

    // The window on its page, the unit connected and the write possible.
    void openReady()
    {
        startSim(SimMode::KLine, shippedScenario(unit().scenario));
        window = unit().make();
        window->resize(1024, 700);
        window->chooseLogFile = [] { return QString(); };
        window->show();
        window->ui.PageControl->setCurrentIndex(unit().page);
        ASSERT_TRUE(startAndConnect());
        ASSERT_TRUE(waitFor([this] { return unit().ready(*window); }));
    }

    // TesterPresent requests so far, to whichever of the unit's addresses.
    size_t testerPresents() const
    {
        const std::vector<SimRequest> all = sim->requests();
        return static_cast<size_t>(std::count_if(
            all.begin(), all.end(), [](const SimRequest& r) { return r.payload == Bytes{0x3E}; }));
    }

    // The positions of the write's requests at the unit's address, in the order of its parts, and of the
    // StopCommunication after them; none where a part did not go out.
    struct Record
    {
        std::vector<size_t> parts;
        std::optional<size_t> stop;
    };
    Record record() const
    {
        const std::vector<SimRequest> all = sim->requests();
        Record r;
        size_t from = 0;
        for (const Bytes& part : unit().parts) {
            const auto it = std::find_if(
                all.begin() + static_cast<std::ptrdiff_t>(from), all.end(),
                [&](const SimRequest& s) { return s.unit == unit().address && startsWith(s.payload, part); });
            if (it == all.end())
                break;
            r.parts.push_back(static_cast<size_t>(it - all.begin()));
            from = r.parts.back() + 1;
        }
        for (size_t i = from; i < all.size() && !r.parts.empty(); ++i)
            if (all[i].payload == Bytes{0x82}) {
                r.stop = i;
                break;
            }
        return r;
    }
};

class InterruptedWrite : public WriteWindow, public ::testing::WithParamInterface<Row>
{
  protected:
    void SetUp() override
    {
        index = GetParam().unit;
        WriteWindow::SetUp();
    }
};

class StartedWrite : public WriteWindow, public ::testing::WithParamInterface<size_t>
{
  protected:
    void SetUp() override
    {
        index = GetParam();
        WriteWindow::SetUp();
    }
};

TEST_P(InterruptedWrite, EndsWholeOrSaysItFailed)
{
    ASSERT_NO_FATAL_FAILURE(openReady());
    const bool esc = GetParam().by == Interruption::Esc;
    if (const char* fault = esc ? unit().slowFault : unit().lostFault)
        sim->control(fault);
    unit().click(*window);
    ASSERT_TRUE(waitFor([this] { return !record().parts.empty(); }));
    if (esc) {
        QTest::keyClick(window.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
        const Record r = record();
        EXPECT_EQ(r.parts.size(), unit().parts.size()) << "the write was cut";
        ASSERT_TRUE(r.stop.has_value());
        EXPECT_LT(r.parts.back(), *r.stop);
        EXPECT_TRUE(waitFor([this] { return warnings.contains(t(unit().done)); }))
            << warnings.join("|").toStdString();
    } else {
        EXPECT_TRUE(waitFor([this] { return warnings.contains(t(unit().failed)); }))
            << warnings.join("|").toStdString();
        EXPECT_FALSE(warnings.contains(t(unit().done)));
        sim->clearFaults();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, InterruptedWrite, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::ostringstream name;
                             name << info.param;
                             return name.str();
                         });

// Esc right after the click, before the pass has taken the write: the write still goes out whole before the
// closing requests, and says so.
TEST_P(StartedWrite, ClickedJustBeforeEscGoesOutFirst)
{
    ASSERT_NO_FATAL_FAILURE(openReady());
    unit().click(*window);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    const Record r = record();
    ASSERT_EQ(r.parts.size(), unit().parts.size()) << "the write did not go out whole";
    ASSERT_TRUE(r.stop.has_value());
    EXPECT_LT(r.parts.back(), *r.stop);
    EXPECT_TRUE(waitFor([this] { return warnings.contains(t(unit().done)); }))
        << warnings.join("|").toStdString();
}

// The unit falls silent and the link is being given up while a write waits for its pass: it never goes out,
// and the user is told so when the link is lost instead of being left to guess.
TEST_P(StartedWrite, WaitingWhenTheLinkIsLostIsSaidNotDone)
{
    ASSERT_NO_FATAL_FAILURE(openReady());
    const size_t before = testerPresents();
    sim->control("fault noanswer always");
    // The link check's first TesterPresent: no pass takes a click until the link is back. Waited for without
    // the window's events, so that the click comes while the window still knows nothing of the loss.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (testerPresents() <= before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_GT(testerPresents(), before);
    unit().click(*window);
    EXPECT_TRUE(waitFor([this] { return warnings.contains(t(unit().notDone)); }))
        << warnings.join("|").toStdString();
    EXPECT_FALSE(warnings.contains(t(unit().done)));
    EXPECT_TRUE(record().parts.empty()) << "a part of the write went out";
    sim->clearFaults();
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, StartedWrite, ::testing::Range<size_t>(0, writeCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(writeCases()[info.param].name);
                         });
