#pragma once

#include <cstdint>

#include "Transport.h"

// The result of every operation on a panel. Besides the three values below, a
// failed write passes the transport's failure code through unchanged
// (TransportStatus, Transport.h), which never coincides with them; the console
// shows the number to the operator.
enum LinkStatus : std::int32_t {
    LINK_OK = 0,
    LINK_TIMEOUT = 13,   // the expected bytes were not there before the deadline
    LINK_BAD_ACK = 127,  // an acknowledgement came, but not 0x7F
};

// The one place where a transport failure becomes a link status: its code
// passes through unchanged.
constexpr LinkStatus LinkStatusOf(TransportStatus status)
{
    return static_cast<LinkStatus>(static_cast<std::int32_t>(status));
}
