// A K-Line answer collected as its bytes arrive: in pieces of any size, with silences, read errors and a
// stop between them, pending answers (7F sid 78) first, by either read method. Properties: the collection
// stays inside the answer buffer, keeps the bytes in the order they came, ends only at a complete frame, a
// full buffer, silence, an error or the stop, drops only pending frames from the front and at most three
// of them, and leaves the rest of the buffer clear. The length-byte method keeps exactly the last frame's
// header and length.
#include "fuzz/ByteReader.h"
#include "fuzz/Check.h"
#include "link/AnswerFrame.h"
#include "link/KLineAnswer.h"
#include "link/TCOMPortFunc.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int Stop = -2;

// The line as the input scripts it: a control byte per read (0 silence, 0xFF read error, 0xFE stop,
// else 1..32 bytes that follow in the input). A piece larger than the room asked for stays on the line.
class ScriptedLine
{
  public:
    ScriptedLine(const uint8_t* data, size_t size) : in_(data, size) {}

    int read(uint8_t* buf, int room, int waitMs)
    {
        FUZZ_CHECK(room > 0 && waitMs > 0);
        if (pending_.empty()) {
            if (in_.remaining() == 0)
                return last_ = 0;
            const uint8_t control = in_.byte();
            if (control == 0x00)
                return last_ = 0;
            if (control == 0xFF) {
                ++errors_;
                return last_ = -1;
            }
            if (control == 0xFE)
                return last_ = Stop;
            pending_ = in_.bytes(size_t(control % 32 + 1));
            if (pending_.empty())
                return last_ = 0;
        }
        const size_t n = std::min(pending_.size(), size_t(room));
        std::memcpy(buf, pending_.data(), n);
        delivered_.insert(delivered_.end(), pending_.begin(), pending_.begin() + long(n));
        pending_.erase(pending_.begin(), pending_.begin() + long(n));
        return last_ = int(n);
    }

    int last() const { return last_; }
    int errors() const { return errors_; }
    const std::vector<uint8_t>& delivered() const { return delivered_; }

  private:
    ByteReader in_;
    std::vector<uint8_t> pending_;
    std::vector<uint8_t> delivered_;
    int last_ = 0;
    int errors_ = 0;
};

bool clearFrom(const std::vector<uint8_t>& buf, int from)
{
    return std::all_of(buf.begin() + from, buf.end(), [](uint8_t b) { return b == 0; });
}

} // namespace

// The test method's reads: exactly n bytes unless the line falls silent.
int testMethod(ScriptedLine& line, std::vector<uint8_t>& buf)
{
    const KLineAnswer::ExactSource read = [&line](uint8_t* b, int n, int waitMs) {
        int got = 0;
        while (got < n) {
            const int r = line.read(b + got, n - got, waitMs);
            if (r < 0)
                return r;
            if (r == 0)
                break;
            got += r;
        }
        return got;
    };
    const int got = KLineAnswer::collectByLength(read, buf.data(), int(buf.size()), 2100);
    if (got < 0) {
        FUZZ_CHECK(got == -1 || got == line.last());
        return 0;
    }
    const auto frame = AnswerFrame::read(buf.data(), got);
    FUZZ_CHECK(frame.has_value());
    const int claimed = buf[0] == 0x80 ? buf[3] : buf[0] - 0x80;
    FUZZ_CHECK(got == 4 + claimed);
    FUZZ_CHECK(clearFrom(buf, got));
    const auto& came = line.delivered();
    FUZZ_CHECK(came.size() >= size_t(got) && std::equal(buf.begin(), buf.begin() + got, came.end() - got));
    return 0;
}

// Input: the read method (bit 0 of the first byte: the test method), then the line's script.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int Room = TCOMPortFunc::FrameSize;
    if (size < 1)
        return 0;
    ScriptedLine line(data + 1, size - 1);
    // The answer buffer on the heap, exactly its size: one byte past it is a finding.
    std::vector<uint8_t> buf(Room, 0);
    if (data[0] & 1)
        return testMethod(line, buf);
    const KLineAnswer::Source read = [&line](uint8_t* buf, int room, int waitMs) {
        return line.read(buf, room, waitMs);
    };

    const int got = KLineAnswer::collect(read, buf.data(), Room, 0, 1000);
    const auto& came = line.delivered();
    if (got <= 0) {
        // Silence before the first byte, or an error or the stop at any time.
        FUZZ_CHECK(got == line.last() && (got < 0 || came.empty()));
        return 0;
    }
    FUZZ_CHECK(got <= Room && size_t(got) == came.size());
    FUZZ_CHECK(std::equal(came.begin(), came.end(), buf.begin()));
    FUZZ_CHECK(clearFrom(buf, got));
    const int whole = AnswerFrame::lineLength(buf.data(), got);
    if (line.last() > 0)
        FUZZ_CHECK((whole > 0 && got >= whole) || got == Room);

    const int errorsBefore = line.errors();
    const int left = KLineAnswer::dropPendingFrames(read, buf.data(), Room, got);
    if (left < -1) {
        FUZZ_CHECK(left == Stop && line.last() == Stop);
        return 0;
    }
    FUZZ_CHECK(left >= 0 && left <= Room);
    // A read error after a pending frame keeps the count from before it; what the failed read had
    // collected lies past that count, where no reader looks.
    if (line.errors() > errorsBefore)
        return 0;
    FUZZ_CHECK(clearFrom(buf, left));
    // What is left is what came, less whole pending frames from the front.
    const size_t total = line.delivered().size();
    FUZZ_CHECK(total >= size_t(left) && (total - size_t(left)) % KLineAnswer::PendingFrameSize == 0);
    const size_t dropped = (total - size_t(left)) / KLineAnswer::PendingFrameSize;
    FUZZ_CHECK(dropped <= KLineAnswer::MaxPendingFrames);
    FUZZ_CHECK(
        std::equal(buf.begin(), buf.begin() + left, line.delivered().begin() + long(total - size_t(left))));
    for (size_t k = 0; k < dropped; ++k)
        FUZZ_CHECK(KLineAnswer::isPendingFrame(line.delivered().data() + k * KLineAnswer::PendingFrameSize,
                                               KLineAnswer::PendingFrameSize));
    if (dropped < KLineAnswer::MaxPendingFrames)
        FUZZ_CHECK(!KLineAnswer::isPendingFrame(buf.data(), left));
    return 0;
}
