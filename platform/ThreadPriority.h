#pragma once

// Scheduling of a thread that keeps time with an outside device.
namespace ThreadPriority {

// Puts the calling thread ahead of the program's other threads where the system lets it: the lowest
// real-time priority, else a lower nice value than the process's. Where neither is allowed the thread
// stays as it was; the caller does not need to know.
void raiseCurrent();

} // namespace ThreadPriority
