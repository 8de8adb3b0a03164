// A configuration write that has begun ends whole, or its failure is told: Esc in the middle of it lets it
// finish before the session closes, and a link that fails inside it ends with the write's failure text.
// Never silence.
#include "platform/QtText.h"
#include "tests/support/UnitSimFixture.h"
#include "units/body/kalina_lux/EPLuxDecodeTexts.h"
#include "units/body/kalina_lux/TEPLux.h"
#include "units/body/priora_electropackage/EPPrioraTexts.h"
#include "units/body/priora_electropackage/TEPPriora.h"
#include "units/body/wiper_light/BusoTexts.h"
#include "units/body/wiper_light/TBUSO.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>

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
};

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
         busotexts::kWriteFailed},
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

class InterruptedWrite : public UnitSimFixture<UnitWindow>, public ::testing::WithParamInterface<Row>
{
  protected:
    const WriteCase& unit() const { return writeCases()[GetParam().unit]; }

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

TEST_P(InterruptedWrite, EndsWholeOrSaysItFailed)
{
    startSim(SimMode::KLine, shippedScenario(unit().scenario));
    window = unit().make();
    window->resize(1024, 700);
    window->chooseLogFile = [] { return QString(); };
    window->show();
    window->ui.PageControl->setCurrentIndex(unit().page);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return unit().ready(*window); }));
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

INSTANTIATE_TEST_SUITE_P(LuxPrioraWiper, InterruptedWrite, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::ostringstream name;
                             name << info.param;
                             return name.str();
                         });
