#include "SerialBus.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <QSerialPort>

#include "LinkCodes.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Milliseconds left until `deadline`, rounded up so that a wait never ends early.
int RemainingMs(SteadyClock::time_point deadline)
{
    const auto left = deadline - SteadyClock::now();
    if (left <= SteadyClock::duration::zero())
        return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

SteadyClock::time_point DeadlineIn(std::uint32_t ms)
{
    return SteadyClock::now() + std::chrono::milliseconds(ms);
}

bool PortFailed(const QSerialPort& port)
{
    const auto error = port.error();
    return error != QSerialPort::NoError && error != QSerialPort::TimeoutError;
}

}  // namespace

SerialBus::SerialBus() = default;

SerialBus::SerialBus(std::vector<ControllerPort> ports, PortOrder order)
{
    if (order == PortOrder::BySerialNumber)
        OrderBySerialNumber(ports);
    m_namedPorts = std::move(ports);
    m_ports = *m_namedPorts;
}

SerialBus::~SerialBus()
{
    for (auto& [handle, connection] : m_connections)
        Drop(connection);
}

SerialBus::Connection* SerialBus::Live(BusHandle handle)
{
    const auto it = m_connections.find(handle);
    if (it == m_connections.end() || it->second.gone || !it->second.port->isOpen())
        return nullptr;
    return &it->second;
}

// Takes whatever the port has received into its queue, waiting up to
// `timeoutMs` for something to arrive. False when the port has hung up or
// failed; the connection is then gone for good.
bool SerialBus::Receive(Connection& connection, int timeoutMs)
{
    QSerialPort& port = *connection.port;
    pollfd watch{static_cast<int>(port.handle()), POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&watch, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0 || (watch.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        Drop(connection);
        return false;
    }
    if ((watch.revents & POLLIN) != 0)
        port.waitForReadyRead(0);  // reads what is there without waiting again
    if (connection.gone || PortFailed(port)) {
        Drop(connection);
        return false;
    }
    port.clearError();
    return true;
}

// Marks the connection gone and closes its port at once: a hung-up port stays
// readable and writable for ever, and left open it would keep waking the event
// loop (and retrying what was left to write) while the window idles.
void SerialBus::Drop(Connection& connection)
{
    connection.gone = true;
    connection.port->disconnect();  // closing may report errors of its own
    if (connection.port->isOpen())
        connection.port->close();
}

// Waits until `count` bytes are queued or `timeoutMs` have passed; with no
// time at all it still takes what has arrived. False only when the connection
// is gone.
bool SerialBus::AwaitQueued(Connection& connection, std::uint32_t count, std::uint32_t timeoutMs)
{
    const auto deadline = DeadlineIn(timeoutMs);
    while (connection.port->bytesAvailable() < count) {
        const int left = RemainingMs(deadline);
        if (!Receive(connection, left))
            return false;
        if (left == 0)
            break;
    }
    return true;
}

BusStatus SerialBus::GetNumDevices(std::uint32_t& count)
{
    m_ports = m_namedPorts ? *m_namedPorts : FindControllerPorts();
    count = static_cast<std::uint32_t>(m_ports.size());
    return BUS_SUCCESS;
}

BusStatus SerialBus::GetProductString(std::uint32_t device, char* buffer, std::uint32_t flag)
{
    if (device >= m_ports.size())
        return BUS_DEVICE_NOT_FOUND;
    const ControllerPort& port = m_ports[device];
    const std::string* text = nullptr;
    if (flag == BUS_RETURN_DESCRIPTION)
        text = &port.description;
    else if (flag == BUS_RETURN_SERIAL_NUMBER)
        text = &port.serial;
    else
        return BUS_INVALID_PARAMETER;
    const std::size_t length = std::min<std::size_t>(text->size(), BUS_MAX_STRING - 1);
    std::memcpy(buffer, text->data(), length);
    buffer[length] = '\0';
    return BUS_SUCCESS;
}

BusStatus SerialBus::Open(std::uint32_t device, BusHandle& handle)
{
    if (device >= m_ports.size())
        return BUS_DEVICE_NOT_FOUND;
    auto port = std::make_unique<QSerialPort>(QString::fromStdString(m_ports[device].path));
    if (!port->open(QIODevice::ReadWrite))
        return BUS_DEVICE_NOT_FOUND;
    handle = m_nextHandle++;
    // The port also reads while the event loop idles between commands; a
    // hang-up found then drops the connection just as one found in a command.
    QSerialPort* watched = port.get();
    QObject::connect(watched, &QSerialPort::errorOccurred, watched, [this, handle, watched] {
        const auto it = m_connections.find(handle);
        if (it != m_connections.end() && PortFailed(*watched))
            Drop(it->second);
    });
    m_connections[handle] = Connection{std::move(port), false};
    return BUS_SUCCESS;
}

BusStatus SerialBus::Close(BusHandle handle)
{
    const auto it = m_connections.find(handle);
    if (it == m_connections.end())
        return BUS_INVALID_HANDLE;
    Drop(it->second);
    m_connections.erase(it);
    return BUS_SUCCESS;
}

BusStatus SerialBus::SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs)
{
    m_readTimeoutMs = readMs;
    m_writeTimeoutMs = writeMs;
    return BUS_SUCCESS;
}

BusStatus SerialBus::SetBaudRate(BusHandle handle, std::uint32_t baud)
{
    Connection* connection = Live(handle);
    if (!connection)
        return BUS_INVALID_HANDLE;
    if (baud == 0 || !connection->port->setBaudRate(static_cast<qint32>(baud)))
        return BUS_INVALID_BAUDRATE;
    return BUS_SUCCESS;
}

BusStatus SerialBus::SetLineControl(BusHandle handle, std::uint16_t lineControl)
{
    Connection* connection = Live(handle);
    if (!connection)
        return BUS_INVALID_HANDLE;
    const auto settings = DecodeLineControl(lineControl);
    if (!settings)
        return BUS_INVALID_PARAMETER;
    QSerialPort& port = *connection->port;
    if (!port.setDataBits(settings->dataBits) || !port.setParity(settings->parity) ||
        !port.setStopBits(settings->stopBits))
        return BUS_INVALID_PARAMETER;
    return BUS_SUCCESS;
}

BusStatus SerialBus::SetFlowControl(BusHandle handle, const FlowControl& flow)
{
    Connection* connection = Live(handle);
    if (!connection)
        return BUS_INVALID_HANDLE;
    const auto settings = DecodeFlowControl(flow);
    if (!settings)
        return BUS_INVALID_PARAMETER;
    QSerialPort& port = *connection->port;
    if (!port.setFlowControl(settings->flowControl))
        return BUS_INVALID_PARAMETER;
    if (settings->requestToSend && !port.setRequestToSend(*settings->requestToSend))
        return BUS_FUNCTION_NOT_SUPPORTED;
    if (settings->dataTerminalReady && !port.setDataTerminalReady(*settings->dataTerminalReady))
        return BUS_FUNCTION_NOT_SUPPORTED;
    return BUS_SUCCESS;
}

// Discards what has been received, in the port and in the kernel. On the
// transmit side there is nothing to discard: Write returns only once its bytes
// have left the port's own buffer (or drops them on a time-out), just as the
// controllers' USB library writes synchronously. Bytes the kernel has taken
// belong to commands that were sent in full; flushing them would cut a
// command split over several writes (and on a pseudo-terminal it would discard
// what the far side has not read yet).
BusStatus SerialBus::FlushBuffers(BusHandle handle, bool, bool receive)
{
    Connection* connection = Live(handle);
    if (!connection)
        return BUS_INVALID_HANDLE;
    if (receive && !connection->port->clear(QSerialPort::Input))
        return BUS_DEVICE_IO_FAILED;
    return BUS_SUCCESS;
}

BusStatus SerialBus::Write(BusHandle handle, const std::uint8_t* data, std::uint32_t count,
                           std::uint32_t& written)
{
    written = 0;
    Connection* connection = Live(handle);
    if (!connection)
        return BUS_INVALID_HANDLE;
    QSerialPort& port = *connection->port;
    if (port.write(reinterpret_cast<const char*>(data), count) != static_cast<qint64>(count))
        return BUS_WRITE_ERROR;
    const auto deadline = DeadlineIn(m_writeTimeoutMs);
    while (port.bytesToWrite() > 0) {
        const int left = RemainingMs(deadline);
        if (left == 0) {
            port.clear(QSerialPort::Output);  // the rest of a late command must not go out later
            return BUS_WRITE_TIMED_OUT;
        }
        if (!port.waitForBytesWritten(left) && (connection->gone || PortFailed(port))) {
            Drop(*connection);
            return BUS_WRITE_ERROR;
        }
    }
    port.clearError();
    written = count;
    return BUS_SUCCESS;
}

BusStatus SerialBus::CheckRXQueue(BusHandle handle, std::uint32_t& waiting)
{
    waiting = 0;
    Connection* connection = Live(handle);
    if (!connection || !Receive(*connection, 0))
        return BUS_INVALID_HANDLE;
    waiting = static_cast<std::uint32_t>(connection->port->bytesAvailable());
    return BUS_SUCCESS;
}

BusStatus SerialBus::Read(BusHandle handle, std::uint8_t* data, std::uint32_t count, std::uint32_t& read)
{
    read = 0;
    Connection* connection = Live(handle);
    if (!connection || !AwaitQueued(*connection, count, m_readTimeoutMs))
        return BUS_INVALID_HANDLE;
    const qint64 got = connection->port->read(reinterpret_cast<char*>(data), count);
    read = static_cast<std::uint32_t>(std::max<qint64>(got, 0));
    return read == count ? BUS_SUCCESS : BUS_READ_TIMED_OUT;
}

BusStatus SerialBus::WaitForInput(BusHandle handle, std::uint32_t count, std::uint32_t timeoutMs)
{
    Connection* connection = Live(handle);
    if (!connection || !AwaitQueued(*connection, count, timeoutMs))
        return BUS_INVALID_HANDLE;
    return BUS_SUCCESS;
}
