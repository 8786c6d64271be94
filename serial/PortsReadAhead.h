#pragma once

#include <future>
#include <string>
#include <vector>

#include "ControllerPorts.h"

// Reading the system's serial port list walks every terminal device it has
// (a millisecond or so for 68 terminals here). Started before the display
// and the fonts are set up, on a thread of its own, the list is ready when
// discovery needs it. It is still the one reading of the list at start-up.
class PortsReadAhead {
public:
    // The USB controllers, or the ports named on the command line (`named`).
    explicit PortsReadAhead(std::vector<std::string> named);

    // The list; waits for the reading if it is not done yet. Once only.
    std::vector<ControllerPort> Take() { return m_reading.get(); }

private:
    std::future<std::vector<ControllerPort>> m_reading;
};
