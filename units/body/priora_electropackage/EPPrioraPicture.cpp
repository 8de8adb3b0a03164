/*
 * Works out which overlays to show by comparing slot texts with the decoder's words. A slot that
 * is empty or reads "---" matches none of them, so its overlay stays hidden.
 */
#include "units/body/priora_electropackage/EPPrioraPicture.h"

#include "units/body/priora_electropackage/EPPrioraDecodeTexts.h"

using namespace epprioradecodetexts;

namespace {

// The pairs of overlays follow the same order as these slots, and the loops in from() rely on it.
constexpr int kFirstLifterSlot = 28;     // slots 28 to 31: PL, PP, ZL, ZP
constexpr int kFirstMirrorMoveSlot = 36; // slots 36 to 39: up, down, left, right

} // namespace

EPPrioraPicture EPPrioraPicture::from(const std::array<std::string, EPPrioraSlotCount>& values)
{
    const auto is = [&](int slot, const char* text) { return values[static_cast<size_t>(slot)] == text; };
    EPPrioraPicture picture;
    auto set = [&](EPPrioraOverlay overlay, bool shown) {
        picture.Shown[static_cast<size_t>(overlay)] = shown;
    };
    // Pair 1 reads slot 29 and sets overlays 2 and 3, PPup and PPdown; "стоп" sets both to hidden.
    for (int pair = 0; pair < 4; ++pair) {
        const auto up = static_cast<EPPrioraOverlay>(2 * pair);
        const auto down = static_cast<EPPrioraOverlay>(2 * pair + 1);
        set(up, is(kFirstLifterSlot + pair, kUp));
        set(down, is(kFirstLifterSlot + pair, kDown));
    }
    // Move 2 reads slot 38 and sets overlay 8 + 2 = 10, which is left.
    for (int move = 0; move < 4; ++move)
        set(static_cast<EPPrioraOverlay>(static_cast<int>(EPPrioraOverlay::up) + move),
            is(kFirstMirrorMoveSlot + move, kYes));
    set(EPPrioraOverlay::LGlass, is(32, kYes) || is(34, kYes));
    set(EPPrioraOverlay::RGlass, is(33, kYes) || is(35, kYes));
    set(EPPrioraOverlay::key, is(7, kClosed));
    set(EPPrioraOverlay::block, is(22, kYes) || is(23, kLocked));
    return picture;
}
