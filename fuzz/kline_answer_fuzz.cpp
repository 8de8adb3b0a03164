// The bytes a K-Line unit sends back, as they were received. Properties: a frame is accepted only by
// its format byte (0x80 with the length in byte 3, 0x81..0xBF), its payload never reaches past the
// bytes received, the whole-frame length agrees with the header, and the log line covers only what came.
#include "fuzz/Check.h"
#include "link/AnswerFrame.h"
#include "link/LinkLog.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // Exactly the bytes received, on the heap: a read one past them is a finding.
    const std::vector<uint8_t> bytes(data, data + size);
    const uint8_t* frame = bytes.data();
    const int received = int(size);

    const auto header = AnswerFrame::read(frame, received);
    const bool format = frame[0] >= 0x80 && frame[0] <= 0xBF;
    if (header) {
        FUZZ_CHECK(format);
        FUZZ_CHECK(header->PayloadStart == (frame[0] == 0x80 ? 4 : 3));
        FUZZ_CHECK(header->Length >= 0 && header->PayloadStart + header->Length <= received);
        const int claimed = frame[0] == 0x80 ? frame[3] : frame[0] - 0x80;
        FUZZ_CHECK(header->Length <= claimed);
    } else {
        FUZZ_CHECK(!format || received < (frame[0] == 0x80 ? 4 : 3));
    }

    const int whole = AnswerFrame::lineLength(frame, received);
    FUZZ_CHECK(whole >= 0);
    if (whole > 0) {
        FUZZ_CHECK(format);
        FUZZ_CHECK(header.has_value() || received < 3);
        if (header && received >= whole)
            FUZZ_CHECK(header->PayloadStart + header->Length + 1 == whole);
    }
    const int logged = AnswerFrame::loggedLength(frame, received);
    FUZZ_CHECK(logged >= 0 && logged <= received);
    FUZZ_CHECK(!LinkLog::answerLine(frame, received).empty());

    // The prefixes are the same answer as it arrived byte by byte.
    for (int got = 1; got < received && got <= 8; ++got) {
        const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + got);
        const int partial = AnswerFrame::lineLength(prefix.data(), got);
        FUZZ_CHECK(partial == 0 || partial == whole);
    }
    return 0;
}
