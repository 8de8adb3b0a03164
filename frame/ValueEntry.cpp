#include "frame/ValueEntry.h"

#include "forms/IMFormTexts.h"
#include "frame/ActuatorValueForm.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace ValueEntry {
namespace {

using namespace imformtexts;

enum class Units { All, Word, Byte }; // Word: Mikas 10.3 and 7.6; Byte: every other unit

// How the entry becomes the raw value: the entry times a factor, cut; or the entry cut, then times a factor.
enum class Scale { ThenCut, CutThen };

struct Row
{
    uint8_t id1;
    uint8_t id2;
    Units units;
    double min;
    double max;
    double factor;
    Scale scale;
    const char* message;
};

// In the order they are tried; the first row of the identifier and unit decides.
constexpr std::array<Row, 8> kEngineRows{{
    {0x41, 0x70, Units::All, 0, 256, 1, Scale::ThenCut, kRange0To256},
    {0x42, 0x31, Units::Word, 0, 2560, 1, Scale::ThenCut, kRange0To2560},
    {0x42, 0x31, Units::Byte, 0, 2560, 0.1, Scale::ThenCut, kRange0To2560},
    {0x43, 0xC0, Units::Word, 0, 100, 1, Scale::ThenCut, kRange0To100},
    {0x43, 0xC0, Units::Byte, 0, 100, 256 * 0.01, Scale::ThenCut, kRange0To100},
    {0x61, 0x63, Units::Word, 0, 256, 1, Scale::ThenCut, kRange0To256},
    {0x61, 0x63, Units::Byte, -0.5, 0.5, 256, Scale::ThenCut, kRangeHalf},
    {0x44, 0x44, Units::Word, -256, 256, 10, Scale::CutThen, kRangeMinus256To256},
}};

constexpr std::array<Row, 3> kClimateRows{{
    {16, 16, Units::All, 0, 25.5, 10, Scale::ThenCut, kRange0To25_5},
    {17, 17, Units::All, 0, 127.5, 2, Scale::ThenCut, kRange0To127_5},
    {18, 18, Units::All, 0, 100, 1, Scale::ThenCut, kRange0To100},
}};

bool applies(const Row& row, int unitCode, uint8_t id)
{
    if (id != row.id1 && id != row.id2)
        return false;
    return row.units == Units::All || (row.units == Units::Word) == ActuatorRequests::wordUnit(unitCode);
}

// Range first, then the conversion; fits tells whether the raw value can be sent.
template <class Fits> Result convert(const Row& row, std::string_view text, Fits fits)
{
    const Result refused{Result::Refused, 0, row.message};
    const std::optional<double> x = NumberText::parse(text);
    if (!x || *x < row.min || *x > row.max)
        return refused;
    const int value = row.scale == Scale::ThenCut
                          ? cutScaled(*x, row.factor)
                          : static_cast<int>(std::trunc(*x)) * static_cast<int>(row.factor);
    if (!fits(value))
        return refused;
    return Result{Result::Stored, value, nullptr};
}

} // namespace

int cutScaled(double x, double factor)
{
    const double product = x * factor;
    const double whole = std::round(product);
    if (std::fabs(product - whole) <= 1e-9 * std::max(1.0, std::fabs(product)))
        return static_cast<int>(whole);
    return static_cast<int>(std::trunc(product));
}

Result engine(int unitCode, uint8_t id, std::string_view text)
{
    const auto* row = std::find_if(kEngineRows.begin(), kEngineRows.end(),
                                   [&](const Row& r) { return applies(r, unitCode, id); });
    if (row == kEngineRows.end())
        return Result{};
    const ActuatorRequests::ValueForm form = ActuatorRequests::valueForm(unitCode, id);
    return convert(*row, text, [&](int v) { return v >= form.Min && v <= form.Max; });
}

Result climate(uint8_t id, std::string_view text)
{
    const auto* row = std::find_if(kClimateRows.begin(), kClimateRows.end(),
                                   [&](const Row& r) { return applies(r, 0, id); });
    if (row == kClimateRows.end())
        return Result{};
    // The climate unit takes one raw byte.
    return convert(*row, text, [](int v) { return v >= 0 && v <= 255; });
}

} // namespace ValueEntry
