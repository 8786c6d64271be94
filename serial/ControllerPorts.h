#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A serial port that reaches one panel controller, with the two USB strings
// the controller reports about itself.
struct ControllerPort {
    std::string path;         // e.g. /dev/ttyUSB0
    std::string description;  // USB product description
    std::string serial;       // USB serial number
};

struct UsbId {
    std::uint16_t vendor;
    std::uint16_t product;
};

// The USB ids of the panel controllers. Ports with any other id are never opened.
inline constexpr UsbId CONTROLLER_USB_IDS[] = {
    {0x10c4, 0xea61},
};

bool IsControllerUsbId(std::uint16_t vendor, std::uint16_t product);

// Controllers are numbered in ascending order of their USB serial-number
// strings (byte-wise), so panel A is the same controller whatever order the
// cables were plugged in or the kernel enumerated them. Ties keep the port
// path order.
void OrderBySerialNumber(std::vector<ControllerPort>& ports);

// The controller ports attached now, in controller order. Only looks at the
// system's port list; opens nothing.
std::vector<ControllerPort> FindControllerPorts();

// The ports named by the operator (--port), in the order given. A port the
// system knows as a USB-serial port keeps its USB strings; any other (a
// pseudo-terminal of the emulator, a plain serial port) is described as a
// serial port, with its name under /dev as the serial number.
std::vector<ControllerPort> NamedControllerPorts(const std::vector<std::string>& paths);
