#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>

#include "LightRequests.h"

class QDBusMessage;

// The running program's light, reached over the session bus. A request the
// program is not there to answer (no bus, nobody owns the name) ends in
// Refusal::NoLight.
class DBusLight final : public QObject, public ILightRequests {
    Q_OBJECT
public:
    explicit DBusLight(QDBusConnection bus);

    LightReply ListPanels(std::vector<PanelInfo>& panels) override;
    LightReply Panel(const std::string& letter, PanelAction action, std::int32_t percent) override;
    LightReply LoadProfile(const std::string& path, UnsavedSteps unsaved) override;
    LightReply RunProfile(bool endless) override;
    LightReply Stop() override;
    LightReply JournalPath(std::string& path) override;
    LightReply Rescan(int& taken) override;
    // Subscribes to the program's StepStarted and RunEnded, and hears the
    // program leave the bus.
    void SetListener(ILightListener* listener) override;

private slots:
    void OnStepStarted(int index, const QList<int>& percents);
    void OnRunEnded(bool stopped);
    void OnProgramGone();

private:
    bool ProgramStillThere();
    QVariant Property(const char* name, LightReply& reply);
    LightReply Call(const char* method, const QList<QVariant>& arguments, QDBusMessage* answer = nullptr);

    QDBusConnection m_bus;
    ILightListener* m_listener = nullptr;
};
