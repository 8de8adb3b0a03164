/*
 * Tests how K-line answers are gathered from a line that may deliver them in pieces, fall silent,
 * fail or be stopped. A scripted line stands in for the port: its source hands out the queued
 * pieces and notes each wait, so the tests can check the result, the number of reads and what
 * stays unread. Three ways in are covered: collecting until a frame is complete, dropping pending
 * frames from a buffer already filled, and reading exact counts taken from the frame's own length.
 */
#include "link/KLineAnswer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
// A read returns a byte count when positive, so these codes must stay at zero or below. Stop
// differs from ReadError so that a test can tell which of the two came through.
constexpr int Silence = 0;
constexpr int ReadError = -1;
constexpr int Stop = -2;

// A line that hands out scripted pieces; a code instead of a piece is returned as it is. Records the
// wait of every read.
class Line
{
  public:
    struct Piece
    {
        Bytes bytes;
        // 1 marks a piece that carries bytes; any other value is returned by the read in place of
        // data.
        int code = 1;
    };
    std::deque<Piece> script;
    std::vector<int> waits;

    void bytes(Bytes b) { script.push_back({std::move(b), 1}); }
    void code(int c) { script.push_back({{}, c}); }

    KLineAnswer::Source source()
    {
        // The function keeps a pointer to this Line, so the Line must outlive it. A piece larger
        // than the room is handed out over several reads, and an exhausted script reads as silence
        // for good.
        return [this](uint8_t* buf, int room, int waitMs) {
            waits.push_back(waitMs);
            if (script.empty())
                return Silence;
            Piece& p = script.front();
            if (p.code != 1) {
                const int c = p.code;
                script.pop_front();
                return c;
            }
            const int n = std::min<int>(room, int(p.bytes.size()));
            std::memcpy(buf, p.bytes.data(), size_t(n));
            p.bytes.erase(p.bytes.begin(), p.bytes.begin() + n);
            if (p.bytes.empty())
                script.pop_front();
            return n;
        };
    }
};

// Builds a short-format frame with the length in the first byte and the sum of all earlier bytes,
// modulo 256, at the end. The payload 7F 21 78 gives 83 F1 10 7F 21 78 9C, seven bytes in all.
Bytes frame(Bytes payload)
{
    Bytes f(payload.size() + 3);
    f[0] = uint8_t(0x80 + payload.size());
    f[1] = 0xF1;
    f[2] = 0x10;
    std::copy(payload.begin(), payload.end(), f.begin() + 3);
    uint8_t sum = 0;
    for (uint8_t b : f)
        sum = uint8_t(sum + b);
    f.push_back(sum);
    return f;
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Bytes Pending = frame({0x7F, 0x21, 0x78});
const Bytes Live = frame({0x61, 0x01, 0x0F, 0x03, 0x02, 0x41, 0x00});

struct Collected
{
    int got;
    Bytes held;
};

Collected collect(Line& line, int room = 500)
{
    Bytes buf(size_t(room), 0);
    const int got = KLineAnswer::collect(line.source(), buf.data(), room, 0, 1000);
    // A negative code leaves no bytes to compare, so the buffer is emptied rather than resized to
    // a huge size.
    buf.resize(size_t(std::max(got, 0)));
    return {got, buf};
}

// The first byte 0x87 announces 7 payload bytes, so the frame is complete at 3 + 7 + 1 = 11 and no
// third read may follow. Only the first read gets the long wait; the next one gets SilenceMs.
TEST(KLineAnswer, FrameInPiecesEndsAtItsLength)
{
    Line line;
    line.bytes({Live.begin(), Live.begin() + 2});
    line.bytes({Live.begin() + 2, Live.end()});
    line.bytes(frame({0x7E})); // the next answer stays on the line
    const Collected c = collect(line);
    EXPECT_EQ(c.got, int(Live.size()));
    EXPECT_EQ(c.held, Live);
    EXPECT_EQ(line.script.size(), 1u);
    EXPECT_EQ(line.waits, (std::vector<int>{1000, KLineAnswer::SilenceMs}));
}

// 0x7C gives no usable length, so only a read without bytes can end the answer: two pieces and one
// silence make three reads.
TEST(KLineAnswer, BytesThatAreNoFrameEndWithSilence)
{
    Line line;
    line.bytes({0x7C, 0xF1, 0x10});
    line.bytes({0x61, 0x01});
    const Collected c = collect(line);
    EXPECT_EQ(c.held, (Bytes{0x7C, 0xF1, 0x10, 0x61, 0x01}));
    EXPECT_EQ(line.waits.size(), 3u);
}

TEST(KLineAnswer, EndlessBytesStopAtTheRoom)
{
    Line line;
    line.bytes(Bytes(40, 0x55));
    const Collected c = collect(line, 32);
    EXPECT_EQ(c.got, 32);
    EXPECT_EQ(line.script.front().bytes.size(), 8u);
}

// Silence keeps what has arrived, whereas an error or a stop replaces the count even when two
// bytes are already held.
TEST(KLineAnswer, SilenceErrorAndStop)
{
    struct Case
    {
        const char* name;
        Bytes first;
        int then;
        int expected;
    };
    const Case cases[] = {
        {"silence before the first byte", {}, Silence, 0},
        {"error before the first byte", {}, ReadError, ReadError},
        {"error inside the frame", {0x87, 0xF1}, ReadError, ReadError},
        {"stop inside the frame", {0x87, 0xF1}, Stop, Stop},
        {"silence inside the frame keeps the bytes", {0x87, 0xF1}, Silence, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Line line;
        // An empty piece would read as 0, the same as silence, and end the collection before the
        // scripted code is reached.
        if (!k.first.empty())
            line.bytes(k.first);
        line.code(k.then);
        EXPECT_EQ(collect(line).got, k.expected);
    }
}

struct PendingCase
{
    const char* name;
    Bytes arrived; // collected before the pending frames are looked at
    std::vector<Bytes> later;
    int expected;
    Bytes held;
};

// At most three pending frames are dropped, and the line is read for the answer when nothing is
// left behind them. Four of them are 28 bytes: 21 go and the last 7 are returned as the answer.
TEST(KLineAnswer, PendingAnswersAreDroppedFromTheFront)
{
    const PendingCase cases[] = {
        {"one pending, answer later", Pending, {Live}, int(Live.size()), Live},
        {"pending and answer together", Pending + Live, {}, int(Live.size()), Live},
        {"three pending frames", Pending + Pending + Pending, {Live}, int(Live.size()), Live},
        {"the fourth stays", Pending + Pending + Pending + Pending, {}, int(Pending.size()), Pending},
        {"pending, then silence", Pending, {}, 0, {}},
        {"no pending frame", Live, {}, int(Live.size()), Live},
        // A long-format answer whose length byte is 0x7F is not a pending frame unless byte 5 is 0x78.
        {"length byte 0x7F",
         Bytes{0x80, 0xF1, 0x10, 0x7F, 0x61, 0x01, 0x00},
         {},
         7,
         Bytes{0x80, 0xF1, 0x10, 0x7F, 0x61, 0x01, 0x00}},
    };
    for (const PendingCase& k : cases) {
        SCOPED_TRACE(k.name);
        Line line;
        for (const Bytes& b : k.later)
            line.bytes(b);
        Bytes buf(500, 0);
        std::copy(k.arrived.begin(), k.arrived.end(), buf.begin());
        const int got = KLineAnswer::dropPendingFrames(line.source(), buf.data(), 500, int(k.arrived.size()));
        EXPECT_EQ(got, k.expected);
        EXPECT_EQ(Bytes(buf.begin(), buf.begin() + std::max(got, 0)), k.held);
        // Moving the answer to the front must not leave old bytes behind it: of 7 + 11 = 18 bytes
        // held, 11 remain and positions 11 to 17 have to be zero again.
        EXPECT_TRUE(std::all_of(buf.begin() + std::max(got, 0), buf.end(), [](uint8_t b) { return b == 0; }));
    }
}

TEST(KLineAnswer, TheRealAnswerIsAwaitedLongerAfterAPendingFrame)
{
    Line line;
    line.bytes(Live);
    Bytes buf(500, 0);
    std::copy(Pending.begin(), Pending.end(), buf.begin());
    KLineAnswer::dropPendingFrames(line.source(), buf.data(), 500, int(Pending.size()));
    ASSERT_FALSE(line.waits.empty());
    EXPECT_EQ(line.waits.front(), KLineAnswer::PendingAnswerWaitMs);
}

// The stop code has to come through as it is, not as 0, which stands for silence after a pending
// frame.
TEST(KLineAnswer, StopWhileWaitingForTheRealAnswer)
{
    Line line;
    line.code(Stop);
    Bytes buf(500, 0);
    std::copy(Pending.begin(), Pending.end(), buf.begin());
    EXPECT_EQ(KLineAnswer::dropPendingFrames(line.source(), buf.data(), 500, int(Pending.size())), Stop);
}

// The test method reads exactly what it asks for: a line that has fewer bytes gives what it has.
KLineAnswer::ExactSource exact(Line& line)
{
    return [read = line.source()](uint8_t* buf, int n, int waitMs) {
        int got = 0;
        while (got < n) {
            const int r = read(buf + got, n - got, waitMs);
            if (r < 0)
                return r;
            // Silence ends the loop with a short count, which leaves it to the caller to decide
            // that the frame is incomplete.
            if (r == 0)
                break;
            got += r;
        }
        return got;
    };
}

struct LengthCase
{
    const char* name;
    std::vector<Bytes> line;
    int expected;
    Bytes held;
};

// Unlike the collection above, a frame that is not complete gives -1 here and not the bytes so
// far: Live without its checksum has 10 of 11 bytes and fails. With a separate length byte the
// read ends at 4 + 2 = 6, before the checksum. After three pending frames the fourth is returned
// and Live stays unread.
TEST(KLineAnswer, TestMethodReadsEachFrameByItsLength)
{
    const Bytes longFormat{0x80, 0xF1, 0x10, 0x02, 0x7E, 0x00, 0xE1};
    const LengthCase cases[] = {
        {"short format, checksum read", {Live}, int(Live.size()), Live},
        {"long format leaves its checksum", {longFormat}, 6, Bytes(longFormat.begin(), longFormat.end() - 1)},
        {"pending then answer", {Pending + Live}, int(Live.size()), Live},
        {"three pending, the fourth kept",
         {Pending + Pending + Pending + Pending + Live},
         int(Pending.size()),
         Pending},
        {"no frame", {Bytes{0x7C, 0xF1, 0x10, 0x61}}, -1, {}},
        {"short header", {Bytes{0x87, 0xF1}}, -1, {}},
        {"frame cut short", {Bytes(Live.begin(), Live.end() - 1)}, -1, {}},
        {"pending, then nothing", {Pending}, -1, {}},
    };
    for (const LengthCase& k : cases) {
        SCOPED_TRACE(k.name);
        Line line;
        for (const Bytes& b : k.line)
            line.bytes(b);
        Bytes buf(500, 0);
        const int got = KLineAnswer::collectByLength(exact(line), buf.data(), 500, 2100);
        EXPECT_EQ(got, k.expected);
        if (got > 0) {
            EXPECT_EQ(Bytes(buf.begin(), buf.begin() + got), k.held);
        }
    }
}

// The stop arrives after a pending frame was read whole, and must not turn into the -1 of an
// incomplete frame.
TEST(KLineAnswer, TestMethodStopsAtOnce)
{
    Line line;
    line.bytes(Pending);
    line.code(Stop);
    Bytes buf(500, 0);
    EXPECT_EQ(KLineAnswer::collectByLength(exact(line), buf.data(), 500, 2100), Stop);
}

} // namespace
