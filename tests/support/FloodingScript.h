#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

#include <atomic>
#include <thread>

// A script that calls SetIntensity on panel B as fast as the bus carries it,
// from a thread of its own, until it is destroyed.
class FloodingScript {
public:
    explicit FloodingScript(const QString& address)
        : m_thread([this, address] {
              QDBusConnection bus = QDBusConnection::connectToBus(address, "flooding-script");
              while (!m_stop) {
                  QDBusMessage call = QDBusMessage::createMethodCall("org.verrin.Verrin", "/org/verrin/Verrin",
                                                                     "org.verrin.Verrin1", "SetIntensity");
                  call << QString("B") << 40;
                  if (bus.call(call, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage)
                      ++m_answered;
              }
              QDBusConnection::disconnectFromBus("flooding-script");
          })
    {
    }
    ~FloodingScript()
    {
        m_stop = true;
        m_thread.join();
    }
    FloodingScript(const FloodingScript&) = delete;
    FloodingScript& operator=(const FloodingScript&) = delete;

    int Answered() const { return m_answered; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_answered{0};
    std::thread m_thread;
};
