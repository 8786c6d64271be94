#include "SerialBus.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <QSerialPort>
#include <QTimer>

#include "Deadline.h"

namespace {

// While no command waits for an answer, the port still reads whatever the
// controller sends, into this buffer. Bounding it keeps memory flat when a
// controller chatters unasked: once it is full the port stops reading and the
// kernel's own fixed buffer holds (and then drops) the rest. Every command
// starts by discarding it all, and no answer is longer than 50 bytes.
constexpr qint64 READ_BUFFER_BYTES = 4096;

bool PortFailed(const QSerialPort& port)
{
    const auto error = port.error();
    return error != QSerialPort::NoError && error != QSerialPort::TimeoutError;
}

QSerialPort::DataBits DataBitsOf(int bits)
{
    switch (bits) {
    case 5: return QSerialPort::Data5;
    case 6: return QSerialPort::Data6;
    case 7: return QSerialPort::Data7;
    default: return QSerialPort::Data8;
    }
}

QSerialPort::Parity ParityOf(Parity parity)
{
    switch (parity) {
    case Parity::Odd: return QSerialPort::OddParity;
    case Parity::Even: return QSerialPort::EvenParity;
    case Parity::Mark: return QSerialPort::MarkParity;
    case Parity::Space: return QSerialPort::SpaceParity;
    case Parity::None: break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits StopBitsOf(StopBits stopBits)
{
    switch (stopBits) {
    case StopBits::OneAndHalf: return QSerialPort::OneAndHalfStop;
    case StopBits::Two: return QSerialPort::TwoStop;
    case StopBits::One: break;
    }
    return QSerialPort::OneStop;
}

QSerialPort::FlowControl FlowControlOf(FlowControl flow)
{
    switch (flow) {
    case FlowControl::RtsCts: return QSerialPort::HardwareControl;
    case FlowControl::XonXoff: return QSerialPort::SoftwareControl;
    case FlowControl::None: break;
    }
    return QSerialPort::NoFlowControl;
}

// Applies the link settings to an open port; the first refusal names itself.
TransportStatus Apply(QSerialPort& port, const LinkSettings& settings)
{
    if (settings.baudRate == 0 || !port.setBaudRate(static_cast<qint32>(settings.baudRate)))
        return TransportStatus::BaudRateRefused;
    if (settings.dataBits < 5 || settings.dataBits > 8 || !port.setDataBits(DataBitsOf(settings.dataBits)) ||
        !port.setParity(ParityOf(settings.parity)) || !port.setStopBits(StopBitsOf(settings.stopBits)) ||
        !port.setFlowControl(FlowControlOf(settings.flowControl)))
        return TransportStatus::SettingRefused;
    return TransportStatus::Ok;
}

// One open serial port. Once the port hangs up or fails, the connection is
// gone for good and every call fails with Gone.
class SerialConnection final : public IConnection {
public:
    SerialConnection(std::unique_ptr<QSerialPort> port, std::uint32_t writeTimeoutMs)
        : m_port(std::move(port)), m_writeTimeoutMs(writeTimeoutMs)
    {
        // The port also reads while the event loop idles between commands; a
        // hang-up found then drops the connection just as one found in a command.
        QObject::connect(m_port.get(), &QSerialPort::errorOccurred, m_port.get(), [this] {
            if (PortFailed(*m_port))
                Drop();
        });
        QObject::connect(m_port.get(), &QSerialPort::readyRead, m_port.get(), [this] {
            if (m_pending && static_cast<std::size_t>(m_port->bytesAvailable()) >= m_pending->count)
                EndPendingWait();
        });
        m_waitTimer.setSingleShot(true);
        m_waitTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_waitTimer, &QTimer::timeout, &m_waitTimer, [this] { EndPendingWait(); });
    }
    ~SerialConnection() override
    {
        m_pending.reset();
        Drop();
    }

    TransportStatus Write(std::span<const std::uint8_t> bytes) override;
    TransportStatus WaitForInput(std::size_t count, std::uint32_t timeoutMs, std::size_t& waiting) override;
    TransportStatus Read(std::span<std::uint8_t> into, std::size_t& got) override;
    TransportStatus FlushReceive() override;
    bool Vanished() const override { return m_gone; }
    void WaitForInputLater(std::size_t count, std::uint32_t timeoutMs, WaitEnded ended) override;
    void FinishWaiting() override;
    void EndWaitIfDue() override;

private:
    struct PendingWait {
        std::size_t count;
        Deadline deadline;
        WaitEnded ended;
    };

    bool Receive(int timeoutMs);
    bool AwaitQueued(std::size_t count, std::uint32_t timeoutMs);
    void EndPendingWait();
    void EndWait(PendingWait wait, bool stillThere);
    void Drop();

    std::unique_ptr<QSerialPort> m_port;
    std::uint32_t m_writeTimeoutMs;
    bool m_gone = false;  // hung up or failed: the controller has vanished
    // A wait left to the event loop: the port's readyRead ends it early, the
    // timer at its deadline.
    std::optional<PendingWait> m_pending;
    QTimer m_waitTimer;
};

// Marks the connection gone and closes its port at once: a hung-up port stays
// readable and writable for ever, and left open it would keep waking the event
// loop (and retrying what was left to write) while the window idles.
void SerialConnection::Drop()
{
    m_gone = true;
    if (m_pending)
        EndPendingWait();
    m_port->disconnect();  // closing may report errors of its own
    if (m_port->isOpen())
        m_port->close();
}

// Takes whatever the port has received into its queue, waiting up to
// `timeoutMs` for something to arrive. False when the port has hung up or
// failed; the connection is then gone for good.
bool SerialConnection::Receive(int timeoutMs)
{
    if (m_gone)
        return false;
    pollfd watch{static_cast<int>(m_port->handle()), POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&watch, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0 || (watch.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        Drop();
        return false;
    }
    if ((watch.revents & POLLIN) != 0)
        m_port->waitForReadyRead(0);  // reads what is there without waiting again
    if (m_gone || PortFailed(*m_port)) {
        Drop();
        return false;
    }
    m_port->clearError();
    return true;
}

// Waits until `count` bytes are queued or `timeoutMs` have passed; with no
// time at all it still takes what has arrived. False only when the connection
// is gone.
bool SerialConnection::AwaitQueued(std::size_t count, std::uint32_t timeoutMs)
{
    const Deadline deadline = Deadline::In(timeoutMs);
    while (static_cast<std::size_t>(m_port->bytesAvailable()) < count) {
        const int left = deadline.RemainingMs();
        if (!Receive(left))
            return false;
        if (left == 0)
            break;
    }
    return true;
}

// Returns once the bytes have left the port's own buffer, or drops what is
// left of them on a time-out, so that the rest of a late command never goes
// out later.
TransportStatus SerialConnection::Write(std::span<const std::uint8_t> bytes)
{
    if (m_gone)
        return TransportStatus::Gone;
    const auto size = static_cast<qint64>(bytes.size());
    if (m_port->write(reinterpret_cast<const char*>(bytes.data()), size) != size)
        return TransportStatus::WriteFailed;
    const Deadline deadline = Deadline::In(m_writeTimeoutMs);
    while (m_port->bytesToWrite() > 0) {
        const int left = deadline.RemainingMs();
        if (left == 0) {
            m_port->clear(QSerialPort::Output);
            return TransportStatus::WriteTimedOut;
        }
        if (!m_port->waitForBytesWritten(left) && (m_gone || PortFailed(*m_port))) {
            Drop();
            return TransportStatus::WriteFailed;
        }
    }
    m_port->clearError();
    return TransportStatus::Ok;
}

TransportStatus SerialConnection::WaitForInput(std::size_t count, std::uint32_t timeoutMs, std::size_t& waiting)
{
    if (!Receive(0) || !AwaitQueued(count, timeoutMs))
        return TransportStatus::Gone;
    waiting = static_cast<std::size_t>(m_port->bytesAvailable());
    return TransportStatus::Ok;
}

TransportStatus SerialConnection::Read(std::span<std::uint8_t> into, std::size_t& got)
{
    if (!Receive(0))
        return TransportStatus::Gone;
    const qint64 read = m_port->read(reinterpret_cast<char*>(into.data()), static_cast<qint64>(into.size()));
    got = static_cast<std::size_t>(std::max<qint64>(read, 0));
    return TransportStatus::Ok;
}

void SerialConnection::WaitForInputLater(std::size_t count, std::uint32_t timeoutMs, WaitEnded ended)
{
    PendingWait wait{count, Deadline::In(timeoutMs), std::move(ended)};
    if (!Receive(0) || static_cast<std::size_t>(m_port->bytesAvailable()) >= count || timeoutMs == 0)
        return EndWait(std::move(wait), !m_gone);
    m_pending = std::move(wait);
    m_waitTimer.start(static_cast<int>(timeoutMs));
}

void SerialConnection::FinishWaiting()
{
    if (!m_pending)
        return;
    m_waitTimer.stop();
    PendingWait wait = std::move(*m_pending);
    m_pending.reset();
    const bool stillThere = AwaitQueued(wait.count, static_cast<std::uint32_t>(wait.deadline.RemainingMs()));
    EndWait(std::move(wait), stillThere);
}

void SerialConnection::EndWaitIfDue()
{
    if (!m_pending)
        return;
    const bool stillThere = Receive(0);
    // Receiving may have ended the wait already, through readyRead or a hang-up.
    if (m_pending && (!stillThere || static_cast<std::size_t>(m_port->bytesAvailable()) >= m_pending->count ||
                      m_pending->deadline.Passed()))
        EndPendingWait();
}

// The wait is taken out before anything is read, so that the readyRead a
// read emits finds no wait to end twice, and `ended` may start the next one.
void SerialConnection::EndPendingWait()
{
    m_waitTimer.stop();
    PendingWait wait = std::move(*m_pending);
    m_pending.reset();
    const bool stillThere = !m_gone && Receive(0);
    EndWait(std::move(wait), stillThere);
}

void SerialConnection::EndWait(PendingWait wait, bool stillThere)
{
    if (!stillThere)
        return wait.ended(TransportStatus::Gone, 0);
    wait.ended(TransportStatus::Ok, static_cast<std::size_t>(m_port->bytesAvailable()));
}

// Discards what has been received, in the port and in the kernel. Nothing is
// discarded on the sending side: Write returns only once its bytes have left
// the port's own buffer, and what the kernel still holds belongs to commands
// sent in full; flushing it would cut a command split over several writes
// (and on a pseudo-terminal it would discard what the far side has not read yet).
TransportStatus SerialConnection::FlushReceive()
{
    if (m_gone)
        return TransportStatus::Gone;
    return m_port->clear(QSerialPort::Input) ? TransportStatus::Ok : TransportStatus::IoFailed;
}

}  // namespace

SerialBus::SerialBus() = default;

SerialBus::SerialBus(FirstUsbList first) : m_firstUsbList(std::move(first.ports)) {}

SerialBus::SerialBus(std::vector<ControllerPort> ports, PortOrder order)
{
    if (order == PortOrder::BySerialNumber)
        OrderBySerialNumber(ports);
    m_namedPorts = std::move(ports);
    m_ports = *m_namedPorts;
}

TransportStatus SerialBus::Enumerate(std::vector<ControllerIdentity>& controllers)
{
    if (m_namedPorts)
        m_ports = *m_namedPorts;
    else if (m_firstUsbList)
        m_ports = *std::exchange(m_firstUsbList, std::nullopt);
    else
        m_ports = FindControllerPorts();
    controllers.clear();
    for (const ControllerPort& port : m_ports)
        controllers.push_back({port.description, port.serial, port.path});
    return TransportStatus::Ok;
}

TransportStatus SerialBus::Open(std::size_t index, const LinkSettings& settings,
                                std::unique_ptr<IConnection>& connection)
{
    m_lastRefusal = {};
    if (index >= m_ports.size())
        return TransportStatus::NotFound;
    auto port = std::make_unique<QSerialPort>(QString::fromStdString(m_ports[index].path));
    if (!port->open(QIODevice::ReadWrite)) {
        m_lastRefusal = {port->errorString().toStdString(), port->error() == QSerialPort::PermissionError};
        return TransportStatus::NotFound;
    }
    const TransportStatus applied = Apply(*port, settings);
    if (applied != TransportStatus::Ok)
        return applied;  // the port closes as it goes
    port->setReadBufferSize(READ_BUFFER_BYTES);
    connection = std::make_unique<SerialConnection>(std::move(port), settings.writeTimeoutMs);
    return TransportStatus::Ok;
}
