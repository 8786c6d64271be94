#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A session bus of the test's own: dbus-daemon started for the test and
// stopped with it, so that no test ever reaches a desktop's bus.
class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        m_daemon.start("dbus-daemon", {"--session", "--print-address", "--nofork"});
        if (m_daemon.waitForStarted(5000) && m_daemon.waitForReadyRead(5000))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateSessionBus()
    {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000)) {
            m_daemon.kill();
            m_daemon.waitForFinished();
        }
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when the daemon could not be started.
    const QString& Address() const { return m_address; }
    // For stopping the daemon (SIGSTOP): a bus that accepts connections and never answers.
    qint64 DaemonPid() const { return m_daemon.processId(); }

    // The system's environment with this bus as the session bus, and a state
    // folder of the test's own, so that no run journal lands in the user's.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
        environment.insert("XDG_STATE_HOME", m_state.path());
        return environment;
    }

    // Where the programs started with Environment() keep their run journals.
    QString JournalFolder() const { return m_state.path() + "/verrin/runs"; }

private:
    QProcess m_daemon;
    QString m_address;
    QTemporaryDir m_state;
};
