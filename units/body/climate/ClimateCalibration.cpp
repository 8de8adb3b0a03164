#include "units/body/climate/ClimateCalibration.h"

#include "frame/ValueEntry.h"
#include "platform/NumberText.h"
#include "units/body/climate/ClimateTexts.h"

namespace ClimateCalibration {

namespace {

constexpr std::size_t kFirstByte = 2;
constexpr std::size_t kRecordLength = kFirstByte + 3;

} // namespace

Entry check(const ClimateVariant& variant, const std::array<std::string, 3>& texts)
{
    if (variant.Calibration.size() != texts.size())
        return {};
    std::array<uint8_t, 3> bytes{};
    for (size_t i = 0; i < texts.size(); ++i) {
        const ClimateCalibrationInput& input = variant.Calibration[i];
        const std::optional<double> x = NumberText::parse(texts[i]);
        if (!x || *x < input.Min || *x > input.Max)
            return {std::nullopt, static_cast<int>(i), !x};
        bytes[i] = static_cast<uint8_t>(ValueEntry::cutScaled(*x, input.Write));
    }
    return {bytes, -1, false};
}

std::optional<std::array<std::string, 3>> readBack(const ClimateVariant& variant,
                                                   const AnswerPayload& payload)
{
    if (variant.Calibration.size() != 3)
        return std::nullopt;
    std::array<std::string, 3> texts;
    if (cutShort(payload)) {
        texts.fill(climatetexts::kNoValue);
        return texts;
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        const ClimateCalibrationInput& input = variant.Calibration[i];
        const int32_t raw = payload.s8(kFirstByte + i);
        texts[i] = input.Decimals == 0 ? NumberText::integer(raw * static_cast<int32_t>(input.ReadBack))
                                       : NumberText::fixed(raw * input.ReadBack, 15, input.Decimals);
    }
    return texts;
}

bool cutShort(const AnswerPayload& payload)
{
    return payload.size() < kRecordLength;
}

} // namespace ClimateCalibration
