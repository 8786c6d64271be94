#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A terminal device whose parent is a USB device, with what that device
// reports about itself.
struct UsbSerialPort {
    std::string path;  // e.g. /dev/ttyUSB0
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    std::string description;  // the USB product string
    std::string serial;       // the USB serial number
};

// The system's USB-serial ports, read through libudev without opening any
// device: only terminals with a USB parent are looked at closely, so the
// system's other terminals (tens of virtual consoles and built-in serial
// ports) cost a directory entry each. The strings are the ones the udev
// database holds (the desktop's names for them), or where it has none (a
// system without udevd), the USB device's own.
std::vector<UsbSerialPort> UsbSerialPorts();
