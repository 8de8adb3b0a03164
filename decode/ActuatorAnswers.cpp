/*
 * Turns an actuator control answer into the state text and step value of the page on show. Byte 1
 * of the payload names the actuator, byte 2 the control parameter, and the state follows from byte
 * 3. A return of control is handled first and can touch both pages' labels; otherwise Target binds
 * the shown page's label and value, and the rules by actuator and parameter write through it. A
 * redraw is requested only when a label's text has changed.
 */
#include "decode/ActuatorAnswers.h"

#include "answer/DecodeTexts.h"
#include "decode/EngineTexts.h"
#include "link/TUnitCode.h"
#include "platform/NumberText.h"

#include <string>
#include <utility>

namespace ActuatorAnswers {
namespace {

using namespace decodetexts;

// Mikas 10.3 and 7.6 report two-byte states.
bool twoByteStates(int code)
{
    return code == ucMikas103 || code == ucMikas103Zaz || code == ucMikas76;
}

// Refers straight into EngineData, so a setState call changes the model at once.
struct Target
{
    std::string& label;
    int& value;
    int page;
};

void setState(Target& t, std::string text)
{
    // Leaves the step value alone; used for on/off states, which have none.
    t.label = std::move(text);
}

void setState(Target& t, std::string text, int value)
{
    t.label = std::move(text);
    t.value = value;
}

std::string num(int64_t v)
{
    return NumberText::integer(v);
}

std::string percentOfByte(uint8_t b)
{
    // 256 stands for 100 %, so 128 gives 50.0 and the largest byte, 255, gives 99.6.
    return NumberText::fixed(b * 100.0 / 256.0, 4, 1) + kPercent;
}

constexpr uint8_t kReturnControl = 0x00;

// The unit took the actuator back: the label of each page that chose it says so, whichever page shows,
// so that no state it had while driven stays on screen once the diagnosis ends.
void handedBack(uint8_t id, const DecodeContext& ctx, EngineData& data, DecodeEffects& fx)
{
    if (id == 0) // no actuator chosen
        return;
    const std::pair<uint8_t, std::string*> pages[] = {{ctx.SelectedActuator, &data.Label3},
                                                      {ctx.SelectedActuatorG, &data.Label4}};
    // Both pages are checked, as the same actuator may be chosen on each; a label that already has
    // the text asks for no redraw.
    for (const auto& [chosen, label] : pages)
        if (chosen == id && *label != enginetexts::kHandBack) {
            *label = enginetexts::kHandBack;
            fx.show(StepActuatorLabels);
        }
}

} // namespace

void decode(const AnswerPayload& p, const DecodeContext& ctx, EngineData& data, DecodeEffects& fx)
{
    // The size test makes sure the zero is a parameter byte the answer really carries.
    if (p.byte(2) == kReturnControl && p.size() >= 3) {
        handedBack(p.byte(1), ctx, data, fx);
        return;
    }
    const int page = ctx.page();
    if (page != 0 && page != 1)
        return;
    Target t{page == 0 ? data.Label3 : data.Label4, page == 0 ? data.ActuatorValue : data.ActuatorValueG,
             page};
    // A copy, since t.label is a reference the rules below overwrite.
    const std::string before = t.label;

    const uint8_t id = p.byte(1);
    const uint8_t param = p.byte(2);
    const uint8_t b3 = p.byte(3);
    const uint8_t b6 = p.byte(6);
    const bool wide = twoByteStates(ctx.UnitCode);
    const int word = static_cast<int>(p.be16(3));
    const bool report = param == 0x01;
    // A report (0x01) and an adjustment (0x07) share the rules that read the state from byte 3 on.
    const bool adjust = param == 0x07 || report;

    // A state byte other than 0xFF, 0x01 or 0x00 leaves the label as it was.
    if (id >= 0x01 && id <= 0x10 && (param == 0x01 || param == 0x06)) {
        if (b3 == 0xFF || b3 == 0x01)
            setState(t, kSwitchedOn);
        else if (b3 == 0x00)
            setState(t, kSwitchedOff);
    }
    // With two-byte states 00 78 reads as 120 steps; with one-byte states byte 3 alone is the
    // count.
    if ((id == 0x41 || id == 0x70) && adjust) {
        if (wide)
            setState(t, num(word) + kSteps, word);
        else
            setState(t, num(b3) + kSteps, b3);
    }
    if (id == 0x43 && adjust) {
        if (wide)
            setState(t, num(word) + (t.page == 0 ? kPercent : kMilliseconds), word);
        else
            setState(t, percentOfByte(b3), b3);
    }
    // An adjustment has its speed in byte 6, in tens of rpm: 85 shows as 850. The value kept is
    // the raw 85, not the rpm.
    if (id == 0x42 && param == 0x07)
        setState(t, num(b6 * 10) + kRpm, b6);
    if (id == 0x42 && report) {
        if (wide)
            setState(t, num(word) + (t.page == 0 ? kRpm : kRpmWide), word);
        else
            setState(t, num(b3 * 10) + kRpm, b3);
    }
    if (id == 0x31 && param == 0x06)
        setState(t, num(b6 * 10) + kRpm, b6);
    if (id == 0x31 && report)
        setState(t, num(b3 * 10) + kRpm, b3);
    if ((id == 0x61 || id == 0x63) && (param == 0x08 || report)) {
        if (wide)
            setState(t, num(word), word);
        else
            setState(t, NumberText::fixed(p.s8(3) / 256.0, 4, 3), b3);
    }
    if (id == 0xC0 && adjust) {
        if (wide)
            setState(t, num(word) + kPercent, word);
        else
            setState(t, percentOfByte(b3), b3);
    }
    // Signed tenths of a degree: FF 9C is -100 and shows -10.0. Units with one-byte states have no
    // rule for this actuator.
    if (id == 0x44 && adjust && wide)
        setState(t, NumberText::fixed(p.sbe16(3) * 0.1, 5, 1) + kCrankDegrees, word);

    if (t.label != before)
        fx.show(StepActuatorLabels);
}

} // namespace ActuatorAnswers
