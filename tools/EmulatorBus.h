#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "ControllerModel.h"
#include "FakeClock.h"
#include "Transport.h"

// A transport with emulated controllers behind it, timed by a fake clock: a
// wait moves the clock on to the moment the answer arrives or the time-out
// ends, so tests never wait real time.
class EmulatorBus final : public ITransport {
public:
    explicit EmulatorBus(FakeClock& clock);

    ControllerModel& AddController(std::string description, std::string serial);
    ControllerModel& Controller(std::size_t index) { return *m_controllers.at(index)->model; }
    // The settings controller `index` was last opened with, if it ever was.
    const std::optional<LinkSettings>& Settings(std::size_t index) const { return m_controllers.at(index)->settings; }
    bool IsOpen(std::size_t index) const { return m_controllers.at(index)->open; }

    // The controller disappears: every later call on its connection fails.
    void Vanish(std::size_t index) { m_controllers.at(index)->vanished = true; }
    // The controller vanishes and is no longer listed; plugging it back in is
    // adding a controller again (a fresh model, as after a power cycle).
    void Unplug(std::size_t index)
    {
        Vanish(index);
        m_controllers.at(index)->plugged = false;
    }

    TransportStatus enumerateStatus = TransportStatus::Ok;
    int enumerateCalls = 0;  // each stands for a scan of the system's ports
    int closeCalls = 0;
    int waitCalls = 0;

    TransportStatus Enumerate(std::vector<ControllerIdentity>& controllers) override;
    TransportStatus Open(std::size_t index, const LinkSettings& settings,
                         std::unique_ptr<IConnection>& connection) override;

private:
    class Connection;
    struct InFlight {
        std::uint32_t sentAt;
        std::uint32_t delayMs;
        std::uint8_t byte;
    };
    struct Port {
        std::unique_ptr<ControllerModel> model;
        std::optional<LinkSettings> settings;
        bool open = false;
        bool vanished = false;
        bool plugged = true;
        std::deque<InFlight> incoming;
    };

    std::uint32_t Arrived(const Port& port) const;
    std::vector<Port*> Plugged() const;

    FakeClock& m_clock;
    std::vector<std::unique_ptr<Port>> m_controllers;
};
