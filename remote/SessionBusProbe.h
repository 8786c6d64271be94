#pragma once

#include <chrono>
#include <string>

// Whether the session bus answers at all. A bus daemon that is stopped (or
// hung) still accepts connections but never answers, and D-Bus libraries
// wait 25 s for the answer to a connection's first call, which no caller
// can shorten. This asks first, with a time-out: it connects to the bus's
// socket and starts the authentication, which a live daemon answers at once.
enum class BusProbe {
    Answers,  // or could not be told: the bus is left to the D-Bus library
    Silent,   // connected, but no answer within the time given
};

// For the address in DBUS_SESSION_BUS_ADDRESS, or the default one.
BusProbe ProbeSessionBus(std::chrono::milliseconds within);

// For a bus address as D-Bus writes it ("unix:path=/run/user/1000/bus",
// "unix:abstract=/tmp/dbus-x,guid=...", several separated by ';'); only
// Unix sockets are probed.
BusProbe ProbeBusAddress(const std::string& address, std::chrono::milliseconds within);
