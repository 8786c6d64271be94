#pragma once

#include <functional>

#include <QObject>
#include <QTimer>

#include "PanelReturns.h"

class QSocketNotifier;
struct udev;
struct udev_monitor;

// Looks for the controllers of gone panels again: once a second, and at once
// when the system reports a USB-serial port with the controllers' USB id
// plugged in (libudev's monitor). Without device events (no udev, as in a
// container) the once-a-second look still finds them.
class ControllerWatch final : public QObject {
public:
    static constexpr int LOOK_INTERVAL_MS = 1000;

    // `offered` tells how many panels are offered now.
    ControllerWatch(PanelReturns& returns, std::function<int()> offered, QObject* parent = nullptr);
    ~ControllerWatch() override;
    ControllerWatch(const ControllerWatch&) = delete;
    ControllerWatch& operator=(const ControllerWatch&) = delete;

    // From the event loop's first turn after construction on.
    bool HearsDeviceEvents() const { return m_monitor != nullptr; }

private:
    void Look(const char* how);
    void OpenMonitor();
    void DeviceEvent();

    PanelReturns& m_returns;
    std::function<int()> m_offered;
    QTimer m_timer;
    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    QSocketNotifier* m_notifier = nullptr;
};
