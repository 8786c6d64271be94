#include "ControllerWatch.h"

#include <libudev.h>

#include <cstdlib>
#include <string_view>

#include <QSocketNotifier>

#include "ControllerPorts.h"

namespace {

bool IsControllerDevice(udev_device* device)
{
    const char* vendor = udev_device_get_property_value(device, "ID_VENDOR_ID");
    const char* product = udev_device_get_property_value(device, "ID_MODEL_ID");
    if (!vendor || !product)
        return false;
    return IsControllerUsbId(static_cast<std::uint16_t>(std::strtoul(vendor, nullptr, 16)),
                             static_cast<std::uint16_t>(std::strtoul(product, nullptr, 16)));
}

}  // namespace

ControllerWatch::ControllerWatch(PanelReturns& returns, std::function<int()> offered, QObject* parent)
    : QObject(parent), m_returns(returns), m_offered(std::move(offered))
{
    m_timer.setInterval(LOOK_INTERVAL_MS);
    connect(&m_timer, &QTimer::timeout, this, [this] { Look("once-a-second look"); });
    m_timer.start();
    // Once the event loop turns: at start-up that is after the window has
    // been shown, which the monitor's set-up would otherwise hold back. No
    // panel can be gone before then.
    QTimer::singleShot(0, this, [this] { OpenMonitor(); });
}

ControllerWatch::~ControllerWatch()
{
    delete m_notifier;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

void ControllerWatch::Look(const char* how)
{
    m_returns.Look(m_offered(), how);
}

void ControllerWatch::OpenMonitor()
{
    m_udev = udev_new();
    if (!m_udev)
        return;
    udev_monitor* monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor, "tty", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        if (monitor)
            udev_monitor_unref(monitor);
        return;
    }
    m_monitor = monitor;
    m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { DeviceEvent(); });
}

// Each event is taken off the socket, whatever it is, so that the notifier
// does not fire again for it.
void ControllerWatch::DeviceEvent()
{
    udev_device* device = udev_monitor_receive_device(m_monitor);
    if (!device)
        return;
    const char* action = udev_device_get_action(device);
    const bool added = action && std::string_view(action) == "add" && IsControllerDevice(device);
    udev_device_unref(device);
    if (added)
        Look("device event");
}
