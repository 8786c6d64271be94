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

std::vector<ControllerPort> NamedControllerPorts(const std::vector<std::string>& paths)
{
    std::vector<ControllerPort> ports;
    for (const std::string& path : paths) {
        ControllerPort port{path, "Serial port", path};
        constexpr std::string_view DEVICE_FOLDER = "/dev/";
        if (port.serial.starts_with(DEVICE_FOLDER) && port.serial.size() > DEVICE_FOLDER.size())
            port.serial.erase(0, DEVICE_FOLDER.size());
        const QSerialPortInfo info(QString::fromStdString(path));
        if (!info.description().isEmpty())
            port.description = info.description().toStdString();
        if (!info.serialNumber().isEmpty())
            port.serial = info.serialNumber().toStdString();
        ports.push_back(std::move(port));
    }
    return ports;
}
