#include "ControllerPorts.h"

#include <algorithm>
#include <string_view>

#include "UsbSerialPorts.h"

bool IsControllerUsbId(std::uint16_t vendor, std::uint16_t product)
{
    return std::any_of(std::begin(CONTROLLER_USB_IDS), std::end(CONTROLLER_USB_IDS),
                       [&](const UsbId& id) { return id.vendor == vendor && id.product == product; });
}

void OrderBySerialNumber(std::vector<ControllerPort>& ports)
{
    std::sort(ports.begin(), ports.end(), [](const ControllerPort& a, const ControllerPort& b) {
        if (a.serial != b.serial)
            return a.serial < b.serial;
        return a.path < b.path;
    });
}

std::vector<ControllerPort> FindControllerPorts()
{
    std::vector<ControllerPort> ports;
    for (UsbSerialPort& port : UsbSerialPorts()) {
        if (IsControllerUsbId(port.vendor, port.product))
            ports.push_back({std::move(port.path), std::move(port.description), std::move(port.serial)});
    }
    OrderBySerialNumber(ports);
    return ports;
}

namespace {

// The system lists its ports by bare name and as /dev/NAME: no other path
// (a pseudo-terminal under /dev/pts, a symbolic link elsewhere) is in it.
bool SystemMayListIt(const std::string& path)
{
    constexpr std::string_view DEVICE_FOLDER = "/dev/";
    if (path.find('/') == std::string::npos)
        return true;
    return path.starts_with(DEVICE_FOLDER) && path.find('/', DEVICE_FOLDER.size()) == std::string::npos;
}

}  // namespace

// The system's port list is read at most once for all the names, and only
// when it can hold one of them.
std::vector<ControllerPort> NamedControllerPorts(const std::vector<std::string>& paths)
{
    constexpr std::string_view DEVICE_FOLDER = "/dev/";
    const bool listed = std::any_of(paths.begin(), paths.end(), SystemMayListIt);
    const std::vector<UsbSerialPort> known = listed ? UsbSerialPorts() : std::vector<UsbSerialPort>();
    std::vector<ControllerPort> ports;
    for (const std::string& path : paths) {
        ControllerPort port{path, "Serial port", path};
        if (port.serial.starts_with(DEVICE_FOLDER) && port.serial.size() > DEVICE_FOLDER.size())
            port.serial.erase(0, DEVICE_FOLDER.size());
        const auto info = std::find_if(known.begin(), known.end(), [&](const UsbSerialPort& candidate) {
            return candidate.path == path || candidate.path == std::string(DEVICE_FOLDER) + path;
        });
        if (info != known.end() && !info->description.empty())
            port.description = info->description;
        if (info != known.end() && !info->serial.empty())
            port.serial = info->serial;
        ports.push_back(std::move(port));
    }
    return ports;
}
