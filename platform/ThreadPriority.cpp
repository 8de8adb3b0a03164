#include "platform/ThreadPriority.h"

#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ThreadPriority {

namespace {
constexpr int NiceStep = 5;

bool realTime()
{
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

// On Linux a nice value applies to the one thread whose id is given.
bool lowerNice()
{
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, tid);
    if (errno != 0)
        return false;
    return setpriority(PRIO_PROCESS, tid, now - NiceStep) == 0;
}
} // namespace

void raiseCurrent()
{
    if (!realTime())
        lowerNice();
}

} // namespace ThreadPriority
