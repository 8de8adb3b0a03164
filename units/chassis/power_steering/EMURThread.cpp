/*
 * Requests two records at the start, then on each pass those belonging to the page in view.
 */
#include "units/chassis/power_steering/EMURThread.h"

EMURThread::~EMURThread()
{
    stopAndJoin();
}

void EMURThread::startRequests()
{
    request({0x21, 0x01});
    request({0x1A, 0x80});
}

void EMURThread::pass(int)
{
    if (page() == 0)
        request({0x21, 0x01});
    if (page() == 1)
        codesPage({0x18, 0x00, 0xFF, 0x00});
    if (page() == 2) {
        request({0x1A, 0x80});
        request({0x21, 0x01});
    }
}
