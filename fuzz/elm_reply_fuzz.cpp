// An ELM327 reply is text from the adapter: error words, hex digits, blanks, status lines and the
// prompt, up to the reply buffer's size. Properties: the classification is one of the codes; the
// rebuilt frame is the common header and the reply's last bytes (pending announcements and the CAN
// byte go from the front), stays inside the frame buffer, is refused only when the reply converts to more
// than one frame can carry, and logs as what it is.
#include "fuzz/Check.h"
#include "link/AnswerFrame.h"
#include "link/ElmReply.h"
#include "link/LinkLog.h"
#include "link/TCOMPortFunc.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

constexpr size_t ReplyLimit = 2000; // the exchange thread's reply buffer
constexpr int MaxPayload = 255;

std::vector<uint8_t> replyBytes(std::string_view reply)
{
    std::vector<uint8_t> bytes(reply.size() / 2 + 1);
    const int n = TCOMPortFunc::HexToBytesCount(reply, bytes.data(), int(bytes.size()));
    FUZZ_CHECK(n >= 0 && size_t(n) < bytes.size());
    bytes.resize(size_t(n));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const bool canMode = data[0] & 1;
    const uint8_t target = data[1];
    const std::string_view reply(reinterpret_cast<const char*>(data + 2), std::min(size - 2, ReplyLimit));

    const int code = ElmReply::classify(reply);
    FUZZ_CHECK(code >= ElmReply::elmOk && code <= ElmReply::elmErr);
    FUZZ_CHECK(!LinkLog::answerTextLine(reply).empty());

    // Heap buffers of the exact size, so the sanitizer sees one byte too far.
    std::vector<uint8_t> frame(TCOMPortFunc::FrameSize, 0);
    const int n = ElmReply::rebuild(reply, target, canMode, frame.data(), int(frame.size()));
    const std::vector<uint8_t> raw = replyBytes(reply);
    if (n < 0) {
        FUZZ_CHECK(n == -1);
        FUZZ_CHECK(raw.size() > size_t(MaxPayload));
        FUZZ_CHECK(std::all_of(frame.begin(), frame.end(), [](uint8_t b) { return b == 0; }));
        return 0;
    }
    FUZZ_CHECK(n >= 4 && n == 4 + frame[3]);
    FUZZ_CHECK(frame[0] == 0x80 && frame[1] == 0xF1 && frame[2] == target);
    FUZZ_CHECK(std::all_of(frame.begin() + n, frame.end(), [](uint8_t b) { return b == 0; }));
    const size_t m = frame[3];
    FUZZ_CHECK(m <= raw.size());
    FUZZ_CHECK(std::equal(frame.begin() + 4, frame.begin() + n, raw.end() - long(m)));
    if (!canMode)
        FUZZ_CHECK(!(m >= 3 && frame[4] == 0x7F && frame[6] == 0x78));

    const auto header = AnswerFrame::read(frame.data(), n);
    FUZZ_CHECK(header && header->PayloadStart == 4 && header->Length == int(m));
    FUZZ_CHECK(AnswerFrame::loggedLength(frame.data(), n) == n);
    FUZZ_CHECK(!LinkLog::answerLine(frame.data(), n).empty());
    return 0;
}
