#pragma once

#include <cstdint>
#include <functional>

// Collecting one K-Line answer as its bytes arrive, apart from the port: the answer is complete by its
// header, or ends when the line falls silent when the bytes are no frame; a unit that needs more time
// first answers 7F sid 78, and at most three such frames are dropped, each followed by the next answer.
namespace KLineAnswer {

// Reads up to room bytes, waiting at most waitMs for the first: the count, 0 when the line stayed silent,
// -1 on a read error (the answer ends with what it has), or another negative code that ends the
// collection at once (the thread's stop).
using Source = std::function<int(uint8_t* buf, int room, int waitMs)>;

constexpr int SilenceMs = 21;            // a gap this long ends an answer whose length is unknown
constexpr int PendingAnswerWaitMs = 210; // the real answer after a pending frame
constexpr int MaxPendingFrames = 3;
constexpr int PendingFrameSize = 7; // 83 F1 src 7F sid 78 cs

// Collects into buf[0..room): `have` bytes are there already; otherwise the first byte is awaited for
// firstWaitMs. Returns the bytes held, or the source's code when nothing came or the collection ended.
int collect(const Source& read, uint8_t* buf, int room, int have, int firstWaitMs);

bool isPendingFrame(const uint8_t* buf, int got);

// Drops leading pending frames from buf[0..got), collecting what follows each. Returns the bytes held
// then (0 when nothing followed), or the source's ending code (below -1).
int dropPendingFrames(const Source& read, uint8_t* buf, int room, int got);

// Reads exactly n bytes unless the wait runs out: the count read, or a negative code as for Source.
using ExactSource = std::function<int(uint8_t* buf, int n, int waitMs)>;

// The test method: each frame is read by its header (four bytes, then as many as its length says), and
// up to three pending frames are read over. Returns the bytes of the frame kept in buf[0..room), -1 when
// a frame did not come whole or is no frame, or the source's ending code (below -1).
int collectByLength(const ExactSource& read, uint8_t* buf, int room, int waitMs);

} // namespace KLineAnswer
