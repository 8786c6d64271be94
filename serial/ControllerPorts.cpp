#include "ControllerPorts.h"

#include <algorithm>
#include <string_view>

#include <QSerialPortInfo>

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
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (!info.hasVendorIdentifier() || !info.hasProductIdentifier())
            continue;
        if (!IsControllerUsbId(info.vendorIdentifier(), info.productIdentifier()))
            continue;
        ports.push_back({info.systemLocation().toStdString(), info.description().toStdString(),
                         info.serialNumber().toStdString()});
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
// when it can hold one of them: reading it walks every terminal device the
// system has, which costs start-up tens of milliseconds.
std::vector<ControllerPort> NamedControllerPorts(const std::vector<std::string>& paths)
{
    const bool listed = std::any_of(paths.begin(), paths.end(), SystemMayListIt);
    const QList<QSerialPortInfo> known = listed ? QSerialPortInfo::availablePorts() : QList<QSerialPortInfo>();
    std::vector<ControllerPort> ports;
    for (const std::string& path : paths) {
        ControllerPort port{path, "Serial port", path};
        constexpr std::string_view DEVICE_FOLDER = "/dev/";
        if (port.serial.starts_with(DEVICE_FOLDER) && port.serial.size() > DEVICE_FOLDER.size())
            port.serial.erase(0, DEVICE_FOLDER.size());
        const QString name = QString::fromStdString(path);
        const auto info = std::find_if(known.begin(), known.end(), [&](const QSerialPortInfo& candidate) {
            return candidate.portName() == name || candidate.systemLocation() == name;
        });
        if (info != known.end() && !info->description().isEmpty())
            port.description = info->description().toStdString();
        if (info != known.end() && !info->serialNumber().isEmpty())
            port.serial = info->serialNumber().toStdString();
        ports.push_back(std::move(port));
    }
    return ports;
}
