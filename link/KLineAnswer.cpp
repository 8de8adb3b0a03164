#include "link/KLineAnswer.h"

#include "link/AnswerFrame.h"
#include "link/KwpService.h"

#include <algorithm>
#include <cstring>

namespace KLineAnswer {

namespace {

constexpr int HeaderBytes = 4; // enough for any frame to tell its length

// Bytes to ask for next: the header, then the rest of the frame it announces, so that a read need not
// wait past the frame's end; whatever comes when the bytes are no frame.
int wanted(const uint8_t* buf, int got, int room)
{
    const int whole = AnswerFrame::lineLength(buf, got);
    if (whole > 0)
        return std::min(whole, room) - got;
    if (got == 0 || AnswerFrame::lengthPending(buf, got))
        return std::min(HeaderBytes, room) - got;
    return room - got;
}

} // namespace

int collect(const Source& read, uint8_t* buf, int room, int have, int firstWaitMs)
{
    int got = have;
    if (got == 0) {
        const int r = read(buf, wanted(buf, 0, room), firstWaitMs);
        if (r <= 0)
            return r;
        got = r;
    }
    while (got < room) {
        const int whole = AnswerFrame::lineLength(buf, got);
        if (whole > 0 && got >= whole)
            break;
        const int r = read(buf + got, wanted(buf, got, room), SilenceMs);
        if (r < -1)
            return r;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        got += r;
    }
    return got;
}

bool isPendingFrame(const uint8_t* buf, int got)
{
    return got >= PendingFrameSize && buf[3] == KwpService::Negative && buf[5] == KwpService::ResponsePending;
}

int dropPendingFrames(const Source& read, uint8_t* buf, int room, int got)
{
    for (int dropped = 0; dropped < MaxPendingFrames && isPendingFrame(buf, got); ++dropped) {
        std::memmove(buf, buf + PendingFrameSize, static_cast<size_t>(got - PendingFrameSize));
        std::fill(buf + (got - PendingFrameSize), buf + got, 0);
        got -= PendingFrameSize;
        const int more = collect(read, buf, room, got, PendingAnswerWaitMs);
        if (more < -1)
            return more;
        got = std::max(more, got);
    }
    return got;
}

int collectByLength(const ExactSource& read, uint8_t* buf, int room, int waitMs)
{
    constexpr int Head = 4; // the header, and the first payload byte when the length is in the format byte
    for (int frames = 0;; ++frames) {
        std::fill(buf, buf + room, 0);
        const int head = read(buf, Head, waitMs);
        if (head < -1)
            return head;
        if (head != Head || !AnswerFrame::read(buf, Head))
            return -1;
        const int n = std::min(buf[0] == 0x80 ? buf[3] : buf[0] - 0x80, room - Head);
        const int body = read(buf + Head, n, waitMs);
        if (body < -1)
            return body;
        if (body < n)
            return -1;
        const int got = Head + body;
        if (frames == MaxPendingFrames || !isPendingFrame(buf, got))
            return got;
    }
}

} // namespace KLineAnswer
