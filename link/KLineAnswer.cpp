#include "link/KLineAnswer.h"

#include "link/AnswerFrame.h"

#include <algorithm>
#include <cstring>

namespace KLineAnswer {

int collect(const Source& read, uint8_t* buf, int room, int have, int firstWaitMs)
{
    int got = have;
    if (got == 0) {
        const int r = read(buf, room, firstWaitMs);
        if (r <= 0)
            return r;
        got = r;
    }
    while (got < room) {
        const int whole = AnswerFrame::lineLength(buf, got);
        if (whole > 0 && got >= whole)
            break;
        const int r = read(buf + got, room - got, SilenceMs);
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
    return got >= PendingFrameSize && buf[3] == 0x7F && buf[5] == 0x78;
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

} // namespace KLineAnswer
