#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Bus.h"
#include "ControllerPorts.h"

class QSerialPort;

// The controllers' bus over the system's serial ports.
//
// Single-threaded by design: the program uses it from the GUI thread only,
// synchronously; every call returns once its work is done or its time-out
// has passed. Waits sleep in poll() and never spin.
//
// Controller i is the i-th port in ascending order of USB serial number
// (ControllerPorts.h). The list is taken afresh by every GetNumDevices, as
// the USB library counts afresh; the other calls use the latest list.
class SerialBus final : public IBus {
public:
    // Finds the controllers among the system's serial ports by their USB id.
    SerialBus();
    // Uses exactly these ports (pseudo-terminals have no USB id). By default
    // they are numbered by serial number just like discovered ones; the
    // operator's --port list keeps the order it was given in.
    enum class PortOrder { BySerialNumber, AsGiven };
    explicit SerialBus(std::vector<ControllerPort> ports, PortOrder order = PortOrder::BySerialNumber);
    ~SerialBus() override;
    SerialBus(const SerialBus&) = delete;
    SerialBus& operator=(const SerialBus&) = delete;

    BusStatus GetNumDevices(std::uint32_t& count) override;
    BusStatus GetProductString(std::uint32_t device, char* buffer, std::uint32_t flag) override;
    BusStatus Open(std::uint32_t device, BusHandle& handle) override;
    BusStatus Close(BusHandle handle) override;
    BusStatus SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override;
    BusStatus SetBaudRate(BusHandle handle, std::uint32_t baud) override;
    BusStatus SetLineControl(BusHandle handle, std::uint16_t lineControl) override;
    BusStatus SetFlowControl(BusHandle handle, const FlowControl& flow) override;
    BusStatus FlushBuffers(BusHandle handle, bool transmit, bool receive) override;
    BusStatus Write(BusHandle handle, const std::uint8_t* data, std::uint32_t count,
                    std::uint32_t& written) override;
    BusStatus CheckRXQueue(BusHandle handle, std::uint32_t& waiting) override;
    BusStatus Read(BusHandle handle, std::uint8_t* data, std::uint32_t count, std::uint32_t& read) override;
    BusStatus WaitForInput(BusHandle handle, std::uint32_t count, std::uint32_t timeoutMs) override;

private:
    struct Connection {
        std::unique_ptr<QSerialPort> port;
        bool gone = false;  // hung up or failed: the controller has vanished
    };

    Connection* Live(BusHandle handle);
    void Drop(Connection& connection);
    bool Receive(Connection& connection, int timeoutMs);
    bool AwaitQueued(Connection& connection, std::uint32_t count, std::uint32_t timeoutMs);

    std::optional<std::vector<ControllerPort>> m_namedPorts;
    std::vector<ControllerPort> m_ports;
    std::map<BusHandle, Connection> m_connections;
    BusHandle m_nextHandle = 1;
    std::uint32_t m_readTimeoutMs = 0;
    std::uint32_t m_writeTimeoutMs = 1000;
};
