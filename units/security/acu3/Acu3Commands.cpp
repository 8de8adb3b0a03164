/*
 * Hands the write requests to the polling thread: stored under the lock first, then announced
 * through WriteRequest.
 */
#include "units/security/acu3/Acu3Commands.h"

void Acu3Commands::askWrite(Requests requests)
{
    {
        std::lock_guard guard(lock_);
        write_ = std::move(requests);
    }
    WriteRequest = 1;
}

Acu3Commands::Requests Acu3Commands::writeRequests() const
{
    std::lock_guard guard(lock_);
    return write_;
}
