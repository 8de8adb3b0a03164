#pragma once

#include <cstdint>
#include <vector>

// The frame an exchange stored for one request, handed back to the requester that asked for it: its own
// copy, which stays when the answer thread takes the link's frame. The exchange thread fills it before the
// exchange ends; the requester reads it once the exchange is done (an exchange it gave up on may still fill
// it, unread).
struct ExchangeAnswer
{
    std::vector<uint8_t> Frame; // as stored in RxFrame; empty when the exchange stored none
};
