/*
 * Turns one survey answer into a list of window writes without touching the window itself.
 * ParseSurveyAnswer checks the frame header, copies the payload into a zero-padded buffer and
 * hands it to a Parser, which branches on the service byte and then on the address that was
 * probed. The engine caption is the one thing carried between answers: an engine identification
 * stores it, and a later immobilizer answer reads it to pick the right byte. The identification
 * therefore has to be parsed before the immobilizer state.
 */
#include "catalogue/SurveyParser.h"

#include "catalogue/SurveyAddresses.h"
#include "catalogue/SurveyCaptions.h"
#include "link/AnswerFrame.h"
#include "link/TErrorECU.h"
#include "platform/Cp1251.h"

#include <algorithm>
#include <array>

namespace {

using namespace SurveyCaptions;

// The engines the CAN identification names: no window of this program talks to them.
constexpr std::array<std::string_view, 4> kCanEngines{kM74CanAvtel, kME1797Can, kM74CanItelma, kM75CanItelma};

// Sources whose answers the survey reads.
namespace A = SurveyAddresses;
// A frame's source only has to appear in this list; it is not compared with the probed address,
// which alone decides how the payload is decoded.
constexpr std::array<uint8_t, 15> SurveySourceAddresses{
    A::Engine,   A::EngineMp70,  A::Immobilizer, 0x1F,          A::Mando,
    A::Steering, A::Steering2,   A::Climate,     A::Airbag,     A::Priora,
    A::Abs,      A::KalinaNorma, A::Abs53,       A::WiperLight, A::Gearbox};

// Firmware code sets of the engine software identification.
constexpr std::array<std::string_view, 7> E2a{"03E", "04D", "05D", "26F", "01C", "03D", "33L"};
// 22H is both here and in E3, so the order of the tests matters: B1 and I2 try this set first and
// report EURO2, while A2 uses E2a, which lacks 22H, and reports EURO3.
constexpr std::array<std::string_view, 10> E2b{"03E", "04D", "05D", "20E", "01C",
                                               "26F", "26E", "33E", "22H", "03D"};
// Kept out of E2b because only the I2 branch adds it to that set. After B1 the same code matches
// nothing and gives the unknown-firmware caption.
constexpr std::string_view E2cExtra = "33L";
constexpr std::array<std::string_view, 17> E3{"18E", "18D", "08D", "21E", "22H", "C02", "02C", "73D", "73C",
                                              "1KS", "3KS", "09D", "19D", "14E", "04C", "03C", "74C"};
constexpr std::array<std::string_view, 3> R2{"03", "05", "26"};
constexpr std::array<std::string_view, 2> R83{"07", "13"};
// Also kept apart from E3, since A2 and B1 report it as EURO4 while I2 groups it with EURO3.
constexpr std::string_view Euro4Code = "74D";
constexpr std::string_view Super11 = "SUPER11";

constexpr std::array<std::string_view, 3> MP70Euro2{"03", "20", "30"};
constexpr std::array<std::string_view, 3> MP70Euro3{"08", "16", "21"};

// Engine captions whose unit keeps the immobilizer state in bit 7 of byte 2 of 61 A0.
constexpr std::array<std::string_view, 8> ImmoStateInByte2{kM154R83,     kM154E2,     kJ5R83,   kJ5E2,
                                                           kJ72E2Itelma, kJ72E2Avtel, kVS51R83, kVS51E2};

// A row is found by the one-byte id at payload byte 4; the part number then comes from the table,
// not from the answer.
struct ClimatePartNumber
{
    uint8_t id;
    std::string_view partNumber;
    std::string_view caption;
};
constexpr std::array<ClimatePartNumber, 10> ClimatePartNumbers{{
    {0x11, "21102-8121020", kClimate},
    {0x15, "21102-8121020", kClimate},
    {0x1F, "21103-8121020", kClimate},
    {0x65, "2110-8121020", kClimate},
    {0xB5, "11186-8121020", kClimateKalina},
    {0x4E, "2170-8128020", kHeater},
    {0x6C, "2110-8128020", kHeater},
    {0x76, "2111-8128020", kHeater},
    {0x78, "21703-8128020", kHeaterPriora},
    {0xEE, "2123-8128020", kHeater},
}};

struct SteeringVariant
{
    char id;
    std::string_view caption;
};
constexpr std::array<SteeringVariant, 3> SteeringVariants{
    {{'1', kEuruKaluga}, {'2', kEmurKaluga}, {'0', kEuruDaaz}}};

// The unit's ten packed digits and the eleven-digit number shown for them. The two differ by more
// than the dash, so the shown form is looked up rather than computed.
struct AirbagPartNumber
{
    std::string_view digits;
    std::string_view shown;
};
constexpr std::array<AirbagPartNumber, 2> AirbagPartNumbers{
    {{"1183824010", "1118-3824010"}, {"2170382401", "2170-3824010"}}};

// The payload of one answer: bytes past the answer read zero.
class Payload
{
  public:
    static constexpr int Size = 500;

    // A payload longer than Size is cut and a shorter one leaves zeros behind it, so decoders can
    // read fixed offsets without checking the length.
    explicit Payload(std::span<const uint8_t> bytes)
    {
        const size_t n = std::min(bytes.size(), bytes_.size());
        std::copy_n(bytes.begin(), n, bytes_.begin());
    }
    uint8_t operator[](int i) const { return i >= 0 && i < Size ? bytes_[size_t(i)] : 0; }
    // A prefix test: bytes after the matched text are not looked at. A code running past the end
    // of the answer fails, because the padding zeros equal none of its characters.
    bool is(int at, std::string_view text) const
    {
        for (size_t i = 0; i < text.size(); ++i)
            if ((*this)[at + int(i)] != uint8_t(text[i]))
                return false;
        return true;
    }
    template <size_t N> bool isAny(int at, const std::array<std::string_view, N>& set) const
    {
        return std::any_of(set.begin(), set.end(), [&](std::string_view code) { return is(at, code); });
    }
    // Bytes from `at` up to the first zero, at most `length`, as display text.
    std::string text(int at, int length = Size) const
    {
        std::string raw;
        // With the default length the loop may run past the buffer, where operator[] yields zero
        // and ends it. The length counts bytes of the answer, not of the UTF-8 result, which can
        // be longer.
        for (int i = at; i < at + length && (*this)[i] != 0; ++i)
            raw.push_back(char((*this)[i]));
        return Cp1251::toUtf8(raw);
    }

  private:
    std::array<uint8_t, Size> bytes_{};
};

// Shared by the J, M and V identifications, whose two-digit code stands at bytes 5 and 6. Byte 4
// is skipped: "J4", any character, then "03" gives the EURO2 caption, and "07" in the same place
// gives R83.
std::string_view januaryFamily(const Payload& p, std::string_view euro2, std::string_view r83,
                               std::string_view unknown)
{
    if (p.isAny(5, R2))
        return euro2;
    if (p.isAny(5, R83))
        return r83;
    return unknown;
}

// Decodes the text that follows 5A 9A, so its first two characters are at bytes 2 and 3 and the
// firmware code starts at 4. No value means the caption already shown should stay, which differs
// from returning the undetermined caption.
std::optional<std::string_view> engineCaption(const Payload& p)
{
    const uint8_t first = p[2];
    const uint8_t second = p[3];
    switch (first) {
    case 'A':
        if (second == '2') {
            if (p.isAny(4, E2a) || p.is(4, Super11))
                return kJ72E2Avtel;
            if (p.isAny(4, E3))
                return kJ72E3Avtel;
            if (p.is(4, Euro4Code))
                return kJ72E4Avtel;
            return kJ72Unknown;
        }
        if (second == '3')
            return kM73Avtel;
        // An A identification with any other second character is read as if it began with B, so
        // "A1" followed by "03E" gives Bosch 7.9.7 EURO2, just as "B1" does.
        [[fallthrough]];
    case 'B':
        if (second == '1') {
            if (p.isAny(4, E2b))
                return kM797E2;
            if (p.isAny(4, E3))
                return kM797E3;
            if (p.is(4, Euro4Code))
                return kM797E4;
            return kM797Unknown;
        }
        if (second == '5')
            return kME1797;
        // Second characters not handled above go on to the six-character codes, which are compared
        // from byte 4. If none fits, the result is Bosch 7.9.7 with unknown firmware.
        [[fallthrough]];
    case '2':
        if (p.is(4, "XC052S"))
            return kM797E2;
        if (p.is(4, "YB072S"))
            return kM797E3;
        if (p.is(4, "YC041S"))
            return kM797E4;
        return kM797Unknown;
    case '3':
        // The zero at byte 10 requires the text to end right after the six characters at bytes 4
        // to 9; a longer number starting the same way is reported as unknown firmware.
        if (p.is(4, "XCO305") && p[10] == 0)
            return kM797E2;
        return kM797Unknown;
    case 'I':
        switch (second) {
        case '2':
            if (p.isAny(4, E2b) || p.is(4, E2cExtra))
                return kJ72E2Itelma;
            if (p.isAny(4, E3) || p.is(4, Euro4Code))
                return kJ72E3Itelma;
            return kJ72Unknown;
        case '3':
            return kM73Itelma;
        case '4':
            return p[4] == '2' ? kM74K : kM74;
        case '5':
            return kM75;
        default:
            return kEngineUndetermined;
        }
    case 'J':
        if (second == '4')
            return januaryFamily(p, kJ4E2, kJ4R83, kJ4Unknown);
        if (second == '5')
            return januaryFamily(p, kJ5E2, kJ5R83, kJ5Unknown);
        return std::nullopt;
    case 'M':
        if (second == '1')
            return januaryFamily(p, kM154E2, kM154R83, kM154Unknown);
        return std::nullopt;
    case 'V':
        return januaryFamily(p, kVS51E2, kVS51R83, kVS51Unknown);
    default:
        return kEngineUndetermined;
    }
}

// The CAN header is three bytes long instead of two, so both characters sit one byte later than in
// engineCaption. The cases fall through as well: "A5" is not matched under A and becomes
// ME17.9.7CAN under B. Some caption is returned for any input.
std::string_view canEngineCaption(const Payload& p)
{
    const uint8_t first = p[3];
    const uint8_t second = p[4];
    switch (first) {
    case 'A':
        if (second == '4')
            return kM74CanAvtel;
        [[fallthrough]];
    case 'B':
        if (second == '5')
            return kME1797Can;
        [[fallthrough]];
    case 'I':
        if (second == '4')
            return kM74CanItelma;
        if (second == '5')
            return kM75CanItelma;
        return kEngineUndetermined;
    default:
        return kEngineUndetermined;
    }
}

// Decodes a single answer. It refers to the caller's payload and state, so both must outlive it,
// and run() moves the collected writes out, so an instance is good for one call.
class Parser
{
  public:
    Parser(const Payload& p, uint8_t probed, SurveyParseState& state) : p_(p), probed_(probed), state_(state)
    {
    }

    SurveyAnswerWrites run()
    {
        // Positive answers carry the request's service byte plus 0x40, so 0x5A answers 0x1A and
        // 0x61 answers 0x21. 0x7F is the negative answer, with its reason code in byte 2. Other
        // services give no writes.
        switch (p_[0]) {
        case 0x5A:
            identification();
            break;
        case 0x61:
            localData();
            break;
        case 0x62:
            canData();
            break;
        case 0x7F:
            out_.status = std::string(TErrorECU::NegativeResponseText(p_[2]));
            break;
        case 0xC1:
            out_.connected = true;
            break;
        default:
            break;
        }
        // The explicit move is needed because out_ is a member, which a plain return would copy.
        return std::move(out_);
    }

  private:
    const Payload& p_;
    const uint8_t probed_;
    SurveyParseState& state_;
    SurveyAnswerWrites out_;

    bool probedEngine() const { return probed_ == A::Engine || probed_ == A::EngineMp70; }
    void label(SurveyLabel l, std::string text) { out_.labels.emplace_back(l, std::move(text)); }
    void label(SurveyLabel l, std::string_view text) { label(l, std::string(text)); }
    void button(SurveyButton b, SurveyArrow arrow) { out_.buttons.emplace_back(b, arrow); }

    // Stores the caption for localData as well as showing it. The CAN list is tested first because
    // those captions also pass isKnownEngineCaption. A caption with unknown firmware matches no
    // branch, so the button keeps the state it had.
    void engineCaption(std::string_view caption)
    {
        label(SurveyLabel::Label11, caption);
        state_.engineCaption = caption;
        if (std::ranges::find(kCanEngines, caption) != kCanEngines.end())
            button(SurveyButton::SpeedButton7, SurveyArrow::NoExchange);
        else if (isKnownEngineCaption(caption))
            button(SurveyButton::SpeedButton7, SurveyArrow::On);
        else if (caption == kEngineUndetermined)
            button(SurveyButton::SpeedButton7, SurveyArrow::Off);
    }

    void identification()
    {
        if (probedEngine()) {
            engineIdentification();
            return;
        }
        // Engines and ABS units branch off before the 0x80 check below: engines answer several
        // identification options, and an ABS answer with another option still gets a caption.
        if (probed_ == A::Abs || probed_ == A::Abs53) {
            absIdentification();
            return;
        }
        if (p_[1] != 0x80)
            return;
        switch (probed_) {
        case A::Immobilizer:
        case A::KalinaNorma:
            label(SurveyLabel::Label30, p_.text(2, 7));
            break;
        case A::Priora:
            label(SurveyLabel::Label30, p_.text(21, 16));
            break;
        case A::Climate:
            climateIdentification();
            break;
        case A::Steering:
        case A::Steering2:
            steeringIdentification();
            break;
        default:
            break;
        }
    }

    void engineIdentification()
    {
        switch (p_[1]) {
        case 0x90:
            label(SurveyLabel::Label16, p_.text(2));
            break;
        case 0x91:
            label(SurveyLabel::Label12, p_.text(2));
            // This family is recognised from the 0x91 answer instead of the software
            // identification. "M7" at bytes 2 and 3 selects it and the digits at 5 and 6 choose
            // the variant: "20" gives EURO2, "16" gives EURO3. Byte 4 is not examined.
            if (p_[2] == 'M' && p_[3] == '7')
                engineCaption(p_.isAny(5, MP70Euro2)   ? kMP70E2
                              : p_.isAny(5, MP70Euro3) ? kMP70E3
                                                       : kMP70Unknown);
            break;
        case 0x97:
            label(SurveyLabel::Label9, p_.text(2));
            break;
        case 0x9A:
            label(SurveyLabel::Label14, p_.text(2));
            // The :: reaches the free decoder, which the member of the same name hides. When it
            // returns nothing, the software version is still shown but the caption and the stored
            // state stay unchanged.
            if (const auto caption = ::engineCaption(p_))
                engineCaption(*caption);
            break;
        default:
            break;
        }
    }

    void climateIdentification()
    {
        const uint8_t id = p_[4];
        const auto* row = std::find_if(ClimatePartNumbers.begin(), ClimatePartNumbers.end(),
                                       [id](const ClimatePartNumber& r) { return r.id == id; });
        if (row != ClimatePartNumbers.end()) {
            label(SurveyLabel::Label31, row->partNumber);
            label(SurveyLabel::Label19, row->caption);
        } else if (id == 0x00) {
            label(SurveyLabel::Label31, p_.text(10, 17));
            // With id 0 the part number is sent as text from byte 10, and its tenth character
            // tells the two kinds apart. "21703-8121020" has '1' there and becomes Halla climate;
            // "21703-8128020" has '8' and becomes a heater.
            const bool climate = p_[19] == '1';
            label(SurveyLabel::Label19, !climate             ? kHeater
                                        : p_.is(10, "21703") ? kClimateHalla
                                        : p_.is(10, "21720") ? kClimatePanasonic
                                                             : kClimate);
        } else {
            // Only the caption is written here; the part number label is left as it was.
            label(SurveyLabel::Label19, kTypeUnknown);
        }
    }

    void steeringIdentification()
    {
        label(SurveyLabel::Label32, p_.text(19, 16));
        // Byte 34 is the last of the 16 part number bytes shown above, and 33 is the one before
        // it. Byte 33 counts only if 34 holds none of the variant digits: '2' at 34 settles the
        // type at once, while a zero byte at 34 and '0' at 33 give the third variant.
        for (const int at : {34, 33}) {
            for (const SteeringVariant& v : SteeringVariants) {
                if (p_[at] == uint8_t(v.id)) {
                    label(SurveyLabel::Label20, v.caption);
                    button(SurveyButton::SpeedButton10, SurveyArrow::On);
                    return;
                }
            }
        }
        label(SurveyLabel::Label20, kTypeUnknown);
    }

    void absIdentification()
    {
        if (p_[1] != 0x80) {
            label(SurveyLabel::Label21, kTypeUnknown);
            return;
        }
        label(SurveyLabel::Label33, p_.text(2, 13));
        // The system name comes from the unit itself, six characters such as "ABS8.1", so no list
        // of ABS types limits what is shown.
        label(SurveyLabel::Label21, p_.text(15, 6));
        button(SurveyButton::SpeedButton11, SurveyArrow::On);
        // Assigned for either outcome, so false is a real result; the optional stays unset only
        // when no such identification was read.
        out_.absGazVariant = p_[23] == '#';
    }

    void localData()
    {
        if (probed_ == A::Engine && p_[1] == 0xA0) {
            // Relies on the caption stored by an earlier identification; with none stored, byte 4
            // is used. For Январь 5 EURO2, 0x80 in byte 2 means not activated, while for an engine
            // outside the list it is 0x01 in byte 4.
            const bool inByte2 = std::find(ImmoStateInByte2.begin(), ImmoStateInByte2.end(),
                                           state_.engineCaption) != ImmoStateInByte2.end();
            const bool set = inByte2 ? (p_[2] & 0x80) != 0 : (p_[4] & 0x01) != 0;
            label(SurveyLabel::Label29, set ? kImmoInactive : kImmoActive);
        } else if (probed_ == A::EngineMp70 && p_[1] == 0x01) {
            // The sense is reversed compared with the branch above: here a set bit means the
            // immobilizer is active.
            label(SurveyLabel::Label29, (p_[34] & 0x04) != 0 ? kImmoActive : kImmoInactive);
        } else if (probed_ == A::Mando && p_[1] == 0x80) {
            label(SurveyLabel::Label32, p_.text(2, 16));
            // Byte 17 is the last of the 16 part number characters shown.
            const bool mando = p_[17] == '4';
            label(SurveyLabel::Label20, mando ? kEmurMando : kTypeUnknown);
            if (mando)
                button(SurveyButton::SpeedButton10, SurveyArrow::On);
        } else if (probed_ == A::Airbag && p_[1] == 0x80) {
            airbagPartNumber();
        }
    }

    // Unpacks bytes 2 to 6 into ten digits, high half first: 11 83 82 40 10 becomes "1183824010",
    // which the table shows as "1118-3824010".
    void airbagPartNumber()
    {
        static constexpr char Digits[] = "0123456789ABCDEF";
        std::string digits;
        for (int i = 2; i <= 6; ++i) {
            digits.push_back(Digits[p_[i] >> 4]);
            digits.push_back(Digits[p_[i] & 0x0F]);
        }
        // Provisional values. Writes are listed in order, so a later entry for the same label
        // replaces these: a known number gets its dashed form, and an unknown one keeps its raw
        // digits but has the caption overwritten.
        label(SurveyLabel::Label34, digits);
        label(SurveyLabel::Label22, kAutolivAcu3);
        const auto* known = std::find_if(AirbagPartNumbers.begin(), AirbagPartNumbers.end(),
                                         [&](const AirbagPartNumber& a) { return a.digits == digits; });
        if (known == AirbagPartNumbers.end()) {
            label(SurveyLabel::Label22, kTypeUnknown);
            return;
        }
        label(SurveyLabel::Label34, known->shown);
        button(SurveyButton::SpeedButton12, SurveyArrow::On);
    }

    // The CAN airbag and ABS units are named, but no window of this program talks to them: their rows'
    // arrows say so, whatever a probe on K-Line left.
    void canData()
    {
        if (probed_ == A::Airbag && p_[1] == 0xE3 && p_[2] == 0x05) {
            label(SurveyLabel::Label22, kTakata);
            label(SurveyLabel::Label34, p_.text(3));
            button(SurveyButton::SpeedButton12, SurveyArrow::NoExchange);
        } else if (probed_ == 0x22 && p_[1] == 0xF1 && (p_[2] == 0x87 || p_[2] == 0x96)) {
            // Either of the two identifiers fills the same part number label, so the answer parsed
            // last is the one that stays.
            label(SurveyLabel::Label21, kAbs90Can);
            label(SurveyLabel::Label33, p_.text(3));
            button(SurveyButton::SpeedButton11, SurveyArrow::NoExchange);
        } else if (probedEngine() && p_[2] == 0xA0) {
            // The same bit as byte 4 of the K-Line answer 61 A0, moved one byte on by the longer
            // CAN header. The stored caption plays no part here.
            label(SurveyLabel::Label29, (p_[5] & 0x01) != 0 ? kImmoInactive : kImmoActive);
        } else if (probedEngine() && p_[2] == 0x9A) {
            label(SurveyLabel::Label14, p_.text(3));
            engineCaption(canEngineCaption(p_));
        }
    }
};

} // namespace

// Works by exclusion, not by a list: any other non-empty text counts as known, including the CAN
// captions, which callers must sort out beforehand.
bool isKnownEngineCaption(std::string_view caption)
{
    return !caption.empty() && caption != kEngineUndetermined &&
           caption.find(kUnknownFirmware) == std::string_view::npos;
}

std::optional<std::string_view> EngineSoftwareCaption(std::span<const uint8_t> payload)
{
    // The temporary payload may vanish on return because the resulting view points at a caption
    // constant, not into the payload.
    return engineCaption(Payload(payload));
}

std::string_view CanEngineSoftwareCaption(std::span<const uint8_t> payload)
{
    return canEngineCaption(Payload(payload));
}

SurveyAnswerWrites ParseSurveyAnswer(std::span<const uint8_t> frame, uint8_t probed, SurveyParseState& state)
{
    // Target and source are read directly from bytes 1 and 2 below, so a shorter frame must be
    // turned away first.
    if (frame.size() < 3)
        return {};
    const auto header = AnswerFrame::read(frame.data(), int(frame.size()));
    if (!header || frame[1] != 0xF1 ||
        std::find(SurveySourceAddresses.begin(), SurveySourceAddresses.end(), frame[2]) ==
            SurveySourceAddresses.end())
        return {};
    // Start and length come from the decoded header, and subspan requires them to lie within the
    // frame. Checksum bytes or other data beyond that length never reach the decoders.
    const Payload payload(frame.subspan(size_t(header->PayloadStart), size_t(header->Length)));
    return Parser(payload, probed, state).run();
}
