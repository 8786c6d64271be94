#include "EmulatorBus.h"

#include <algorithm>
#include <cstring>

EmulatorBus::EmulatorBus(FakeClock& clock) : m_clock(clock) {}

ControllerModel& EmulatorBus::AddController(std::string description, std::string serial)
{
    auto port = std::make_unique<Port>();
    port->model = std::make_unique<ControllerModel>(std::move(description), std::move(serial));
    m_controllers.push_back(std::move(port));
    return *m_controllers.back()->model;
}

EmulatorBus::Port* EmulatorBus::Live(BusHandle handle)
{
    const auto index = static_cast<std::size_t>(handle) - 1;
    if (handle < 1 || index >= m_controllers.size())
        return nullptr;
    Port* port = m_controllers[index].get();
    return port->open && !port->vanished ? port : nullptr;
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

BusStatus EmulatorBus::GetNumDevices(std::uint32_t& count)
{
    if (countStatus != BUS_SUCCESS)
        return countStatus;
    count = static_cast<std::uint32_t>(m_controllers.size());
    return BUS_SUCCESS;
}

BusStatus EmulatorBus::GetProductString(std::uint32_t device, char* buffer, std::uint32_t flag)
{
    if (device >= m_controllers.size())
        return BUS_DEVICE_NOT_FOUND;
    const ControllerModel& model = *m_controllers[device]->model;
    const BusStatus status = flag == BUS_RETURN_DESCRIPTION ? model.faults.descriptionStatus
                                                            : model.faults.serialStatus;
    if (status != BUS_SUCCESS)
        return status;
    const std::string& text = flag == BUS_RETURN_DESCRIPTION ? model.description : model.serial;
    const std::size_t length = std::min<std::size_t>(text.size(), BUS_MAX_STRING - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return BUS_SUCCESS;
}

BusStatus EmulatorBus::Open(std::uint32_t device, BusHandle& handle)
{
    if (device >= m_controllers.size())
        return BUS_DEVICE_NOT_FOUND;
    Port& port = *m_controllers[device];
    if (port.model->faults.openStatus != BUS_SUCCESS)
        return port.model->faults.openStatus;
    port.open = true;
    handle = static_cast<BusHandle>(device + 1);
    return BUS_SUCCESS;
}

BusStatus EmulatorBus::Close(BusHandle handle)
{
    ++closeCalls;
    const auto index = static_cast<std::size_t>(handle) - 1;
    if (handle < 1 || index >= m_controllers.size() || !m_controllers[index]->open)
        return BUS_INVALID_HANDLE;
    m_controllers[index]->open = false;
    return BUS_SUCCESS;
}

BusStatus EmulatorBus::SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs)
{
    readTimeoutMs = readMs;
    writeTimeoutMs = writeMs;
    return BUS_SUCCESS;
}

BusStatus EmulatorBus::SetBaudRate(BusHandle handle, std::uint32_t baud)
{
    Port* port = Live(handle);
    if (!port)
        return BUS_INVALID_HANDLE;
    if (port->model->faults.baudRateStatus != BUS_SUCCESS)
        return port->model->faults.baudRateStatus;
    port->settings.baudRate = baud;
    return BUS_SUCCESS;
}

BusStatus EmulatorBus::SetLineControl(BusHandle handle, std::uint16_t lineControl)
{
    Port* port = Live(handle);
    if (!port)
        return BUS_INVALID_HANDLE;
    if (port->model->faults.lineControlStatus != BUS_SUCCESS)
        return port->model->faults.lineControlStatus;
    port->settings.lineControl = lineControl;
    return BUS_SUCCESS;
}

BusStatus EmulatorBus::SetFlowControl(BusHandle handle, const FlowControl& flow)
{
    Port* port = Live(handle);
    if (!port)
        return BUS_INVALID_HANDLE;
    if (port->model->faults.flowControlStatus != BUS_SUCCESS)
        return port->model->faults.flowControlStatus;
    port->settings.flow = flow;
    port->settings.flowSet = true;
    return BUS_SUCCESS;
}

BusStatus EmulatorBus::FlushBuffers(BusHandle handle, bool, bool receive)
{
    Port* port = Live(handle);
    if (!port)
        return BUS_INVALID_HANDLE;
    if (receive)
        port->incoming.erase(port->incoming.begin(), port->incoming.begin() + Arrived(*port));
    return BUS_SUCCESS;
}

BusStatus EmulatorBus::Write(BusHandle handle, const std::uint8_t* data, std::uint32_t count,
                             std::uint32_t& written)
{
    written = 0;
    Port* port = Live(handle);
    if (!port)
        return BUS_INVALID_HANDLE;
    if (port->model->faults.writeStatus != BUS_SUCCESS)
        return port->model->faults.writeStatus;
    for (std::uint8_t byte : port->model->Receive(data, count))
        port->incoming.push_back({m_clock.NowMs(), port->model->faults.replyDelayMs, byte});
    written = count;
    return BUS_SUCCESS;
}

BusStatus EmulatorBus::CheckRXQueue(BusHandle handle, std::uint32_t& waiting)
{
    Port* port = Live(handle);
    if (!port)
        return BUS_INVALID_HANDLE;
    waiting = Arrived(*port);
    return BUS_SUCCESS;
}

BusStatus EmulatorBus::Read(BusHandle handle, std::uint8_t* data, std::uint32_t count, std::uint32_t& read)
{
    read = 0;
    Port* port = Live(handle);
    if (!port)
        return BUS_INVALID_HANDLE;
    read = std::min(count, Arrived(*port));
    for (std::uint32_t i = 0; i < read; ++i) {
        data[i] = port->incoming.front().byte;
        port->incoming.pop_front();
    }
    return read == count ? BUS_SUCCESS : BUS_READ_TIMED_OUT;
}

BusStatus EmulatorBus::WaitForInput(BusHandle handle, std::uint32_t count, std::uint32_t timeoutMs)
{
    ++waitCalls;
    Port* port = Live(handle);
    if (!port)
        return BUS_INVALID_HANDLE;
    // Bytes reach the host in order, so the count-th byte is there once it
    // and every byte before it have arrived.
    std::uint32_t wait = timeoutMs;
    if (count >= 1 && count <= port->incoming.size()) {
        std::uint32_t untilArrival = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            const InFlight& byte = port->incoming[i];
            const std::uint32_t age = m_clock.NowMs() - byte.sentAt;
            untilArrival = std::max(untilArrival, byte.delayMs > age ? byte.delayMs - age : 0u);
        }
        wait = std::min(wait, untilArrival);
    }
    m_clock.Advance(wait);
    return BUS_SUCCESS;
}
