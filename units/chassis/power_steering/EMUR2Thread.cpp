/*
 * Asks for both identifications at the start, then only for what the open page shows.
 */
#include "units/chassis/power_steering/EMUR2Thread.h"

EMUR2Thread::~EMUR2Thread()
{
    // Joined here, while this class's overrides still exist for the running thread.
    stopAndJoin();
}

void EMUR2Thread::startRequests()
{
    request({0x21, 0x90});
    request({0x21, 0x80});
}

void EMUR2Thread::pass(int)
{
    if (page() == 0)
        request({0x21, 0xC2});
    if (page() == 1)
        codesPage({0x13, 0xFF, 0x00});
}
