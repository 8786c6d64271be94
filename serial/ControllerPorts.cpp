#include "ControllerPorts.h"

#include <algorithm>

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
