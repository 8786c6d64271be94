#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "Bus.h"
#include "ControllerModel.h"
#include "FakeClock.h"

// The link settings a controller was given, as the bus saw them.
struct LinkSettings {
    std::uint32_t baudRate = 0;
    std::uint16_t lineControl = 0;
    FlowControl flow{};
    bool flowSet = false;
};

// A bus with emulated controllers behind it, timed by a fake clock: a wait
// moves the clock on to the moment the answer arrives or the time-out ends,
// so tests never wait real time.
class EmulatorBus final : public IBus {
public:
    explicit EmulatorBus(FakeClock& clock);

    ControllerModel& AddController(std::string description, std::string serial);
    ControllerModel& Controller(std::size_t index) { return *m_controllers.at(index)->model; }
    const LinkSettings& Settings(std::size_t index) const { return m_controllers.at(index)->settings; }
    bool IsOpen(std::size_t index) const { return m_controllers.at(index)->open; }

    // The controller disappears: every later call on its handle fails.
    void Vanish(std::size_t index) { m_controllers.at(index)->vanished = true; }

    BusStatus countStatus = BUS_SUCCESS;
    std::uint32_t readTimeoutMs = 0;
    std::uint32_t writeTimeoutMs = 0;
    int closeCalls = 0;
    int waitCalls = 0;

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
    struct InFlight {
        std::uint32_t sentAt;
        std::uint32_t delayMs;
        std::uint8_t byte;
    };
    struct Port {
        std::unique_ptr<ControllerModel> model;
        LinkSettings settings;
        bool open = false;
        bool vanished = false;
        std::deque<InFlight> incoming;
    };

    Port* Live(BusHandle handle);
    std::uint32_t Arrived(const Port& port) const;

    FakeClock& m_clock;
    std::vector<std::unique_ptr<Port>> m_controllers;
};
