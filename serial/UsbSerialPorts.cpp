#include "UsbSerialPorts.h"

#include <libudev.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr const char* TERMINALS_FOLDER = "/sys/class/tty";

struct UdevUnref {
    void operator()(udev* context) const { udev_unref(context); }
    void operator()(udev_device* device) const { udev_device_unref(device); }
};
template <typename T>
using UdevPtr = std::unique_ptr<T, UdevUnref>;

std::string Text(const char* value)
{
    return value ? std::string(value) : std::string();
}

std::uint16_t HexId(const char* value)
{
    return value ? static_cast<std::uint16_t>(std::strtoul(value, nullptr, 16)) : 0;
}

// The udev database writes spaces in names as underscores; the desktop
// shows them as spaces again.
std::string Spaced(std::string text)
{
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

// The database's value where it has one, else the USB device's attribute.
std::string Described(udev_device* terminal, const char* property, udev_device* usb, const char* attribute,
                      bool spaced)
{
    if (const char* known = udev_device_get_property_value(terminal, property))
        return spaced ? Spaced(known) : std::string(known);
    return Text(udev_device_get_sysattr_value(usb, attribute));
}

}  // namespace

// The terminals are taken from sysfs's directory of them rather than through
// a udev enumeration, which reads every terminal's whole description (some
// 10 ms here for 68 terminals); a terminal whose device is not a USB one is
// passed over on the name of its device's folder.
std::vector<UsbSerialPort> UsbSerialPorts()
{
    std::vector<UsbSerialPort> ports;
    const UdevPtr<udev> context(udev_new());
    std::error_code error;
    std::filesystem::directory_iterator terminals(TERMINALS_FOLDER, error);
    if (!context || error)
        return ports;
    for (const std::filesystem::directory_entry& entry : terminals) {
        const std::filesystem::path device = std::filesystem::canonical(entry.path() / "device", error);
        if (error || device.native().find("/usb") == std::string::npos)
            continue;
        const UdevPtr<udev_device> terminal(
            udev_device_new_from_subsystem_sysname(context.get(), "tty", entry.path().filename().c_str()));
        // Owned by the terminal: not to be unreferenced.
        udev_device* usb = terminal ? udev_device_get_parent_with_subsystem_devtype(terminal.get(), "usb", "usb_device")
                                    : nullptr;
        const char* node = usb ? udev_device_get_devnode(terminal.get()) : nullptr;
        if (!node)
            continue;
        ports.push_back({node, HexId(udev_device_get_sysattr_value(usb, "idVendor")),
                         HexId(udev_device_get_sysattr_value(usb, "idProduct")),
                         Described(terminal.get(), "ID_MODEL", usb, "product", true),
                         Described(terminal.get(), "ID_SERIAL_SHORT", usb, "serial", false)});
    }
    std::sort(ports.begin(), ports.end(), [](const UsbSerialPort& a, const UsbSerialPort& b) { return a.path < b.path; });
    return ports;
}
