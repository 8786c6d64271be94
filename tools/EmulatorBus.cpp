#include "EmulatorBus.h"

#include <algorithm>

// A connection to one emulated controller. Once the controller has vanished
// every call fails with Gone.
class EmulatorBus::Connection final : public IConnection {
public:
    Connection(EmulatorBus& bus, Port& port) : m_bus(bus), m_port(port) {}
    ~Connection() override
    {
        ++m_bus.closeCalls;
        m_port.open = false;
    }

    bool Vanished() const override { return m_port.vanished; }

    TransportStatus Write(std::span<const std::uint8_t> bytes) override
    {
        if (m_port.vanished)
            return TransportStatus::Gone;
        if (m_port.model->faults.writeStatus != TransportStatus::Ok)
            return m_port.model->faults.writeStatus;
        for (std::uint8_t byte : m_port.model->Receive(bytes.data(), bytes.size()))
            m_port.incoming.push_back({m_bus.m_clock.NowMs(), m_port.model->faults.replyDelayMs, byte});
        return TransportStatus::Ok;
    }

    TransportStatus WaitForInput(std::size_t count, std::uint32_t timeoutMs, std::size_t& waiting) override
    {
        ++m_bus.waitCalls;
        if (m_port.vanished)
            return TransportStatus::Gone;
        // Bytes reach the host in order, so the count-th byte is there once it
        // and every byte before it have arrived.
        std::uint32_t wait = timeoutMs;
        if (count >= 1 && count <= m_port.incoming.size()) {
            std::uint32_t untilArrival = 0;
            for (std::size_t i = 0; i < count; ++i) {
                const InFlight& byte = m_port.incoming[i];
                const std::uint32_t age = m_bus.m_clock.NowMs() - byte.sentAt;
                untilArrival = std::max(untilArrival, byte.delayMs > age ? byte.delayMs - age : 0u);
            }
            wait = std::min(wait, untilArrival);
        }
        m_bus.m_clock.Advance(wait);
        waiting = m_bus.Arrived(m_port);
        return TransportStatus::Ok;
    }

    TransportStatus Read(std::span<std::uint8_t> into, std::size_t& got) override
    {
        if (m_port.vanished)
            return TransportStatus::Gone;
        got = std::min<std::size_t>(into.size(), m_bus.Arrived(m_port));
        for (std::size_t i = 0; i < got; ++i) {
            into[i] = m_port.incoming.front().byte;
            m_port.incoming.pop_front();
        }
        return TransportStatus::Ok;
    }

    TransportStatus FlushReceive() override
    {
        if (m_port.vanished)
            return TransportStatus::Gone;
        m_port.incoming.erase(m_port.incoming.begin(), m_port.incoming.begin() + m_bus.Arrived(m_port));
        return TransportStatus::Ok;
    }

private:
    EmulatorBus& m_bus;
    Port& m_port;
};

EmulatorBus::EmulatorBus(FakeClock& clock) : m_clock(clock) {}

ControllerModel& EmulatorBus::AddController(std::string description, std::string serial)
{
    auto port = std::make_unique<Port>();
    port->model = std::make_unique<ControllerModel>(std::move(description), std::move(serial));
    m_controllers.push_back(std::move(port));
    return *m_controllers.back()->model;
}

// Bytes in flight that have reached the host by now, counted from the front.
std::uint32_t EmulatorBus::Arrived(const Port& port) const
{
    std::uint32_t count = 0;
    for (const InFlight& byte : port.incoming) {
        if (m_clock.NowMs() - byte.sentAt < byte.delayMs)
            break;
        ++count;
    }
    return count;
}

// Controllers are numbered among those plugged in, as a bus lists them.
std::vector<EmulatorBus::Port*> EmulatorBus::Plugged() const
{
    std::vector<Port*> plugged;
    for (const auto& port : m_controllers) {
        if (port->plugged)
            plugged.push_back(port.get());
    }
    return plugged;
}

TransportStatus EmulatorBus::Enumerate(std::vector<ControllerIdentity>& controllers)
{
    ++enumerateCalls;
    if (enumerateStatus != TransportStatus::Ok)
        return enumerateStatus;
    controllers.clear();
    for (const Port* port : Plugged()) {
        const ControllerModel& model = *port->model;
        ControllerIdentity identity;
        if (!model.faults.descriptionMissing)
            identity.description = model.description;
        if (!model.faults.serialMissing)
            identity.serial = model.serial;
        controllers.push_back(std::move(identity));
    }
    return TransportStatus::Ok;
}

// Each step of opening can be made to fail on its own, in the order a serial
// port takes them: the port itself, its baud rate, its line settings, its flow
// control. A failed step leaves nothing open.
TransportStatus EmulatorBus::Open(std::size_t index, const LinkSettings& settings,
                                  std::unique_ptr<IConnection>& connection)
{
    const std::vector<Port*> plugged = Plugged();
    if (index >= plugged.size())
        return TransportStatus::NotFound;
    Port& port = *plugged[index];
    const ControllerFaults& faults = port.model->faults;
    for (TransportStatus step : {faults.openStatus, faults.baudRateStatus, faults.lineSettingsStatus,
                                 faults.flowControlStatus}) {
        if (step != TransportStatus::Ok)
            return step;
    }
    port.settings = settings;
    port.open = true;
    connection = std::make_unique<Connection>(*this, port);
    return TransportStatus::Ok;
}
