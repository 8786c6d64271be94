#pragma once

#include <optional>
#include <vector>

#include "ControllerPorts.h"
#include "Transport.h"

// The controllers' transport over the system's serial ports.
//
// Single-threaded by design: the program uses it from the GUI thread only,
// synchronously; every call returns once its work is done or its time-out
// has passed. Waits sleep in poll() and never spin.
//
// Controller i is the i-th port in ascending order of USB serial number
// (ControllerPorts.h). Every Enumerate takes the list afresh; Open uses the
// latest list.
class SerialBus final : public ITransport {
public:
    // Finds the controllers among the system's serial ports by their USB id.
    SerialBus();
    // As SerialBus(), with the list the first Enumerate takes read already.
    struct FirstUsbList {
        std::vector<ControllerPort> ports;
    };
    explicit SerialBus(FirstUsbList first);
    // Uses exactly these ports (pseudo-terminals have no USB id). By default
    // they are numbered by serial number just like discovered ones; the
    // operator's --port list keeps the order it was given in.
    enum class PortOrder { BySerialNumber, AsGiven };
    explicit SerialBus(std::vector<ControllerPort> ports, PortOrder order = PortOrder::BySerialNumber);

    TransportStatus Enumerate(std::vector<ControllerIdentity>& controllers) override;
    TransportStatus Open(std::size_t index, const LinkSettings& settings,
                         std::unique_ptr<IConnection>& connection) override;
    OpenRefusal LastOpenRefusal() const override { return m_lastRefusal; }

private:
    std::optional<std::vector<ControllerPort>> m_namedPorts;
    std::optional<std::vector<ControllerPort>> m_firstUsbList;
    std::vector<ControllerPort> m_ports;
    OpenRefusal m_lastRefusal;
};
