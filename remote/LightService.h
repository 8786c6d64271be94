#pragma once

#include <string>

#include <QDBusConnection>
#include <QDBusContext>
#include <QList>
#include <QObject>

#include "DBusPanel.h"

class IActivation;
#include "LightRequests.h"

// The light on the session bus: org.verrin.Verrin, object /org/verrin/Verrin,
// interface org.verrin.Verrin1. Each call is checked by LightRequests and
// carried out on the GUI thread by the light; a refusal is a D-Bus error
// (InvalidArgs, or org.verrin.Verrin1.Error.Link, .File, .Busy, .Unsaved).
class LightService final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.verrin.Verrin1")
    // The interface as scripts see it, with every argument named.
    Q_CLASSINFO("D-Bus Introspection",
                "  <interface name=\"org.verrin.Verrin1\">\n"
                "    <property name=\"DemoMode\" type=\"b\" access=\"read\">\n"
                "      <annotation name=\"org.freedesktop.DBus.Property.EmitsChangedSignal\" value=\"const\"/>\n"
                "    </property>\n"
                "    <property name=\"Running\" type=\"b\" access=\"read\"/>\n"
                "    <property name=\"StepIndex\" type=\"i\" access=\"read\"/>\n"
                "    <property name=\"PanelStates\" type=\"a{ss}\" access=\"read\"/>\n"
                "    <property name=\"JournalPath\" type=\"s\" access=\"read\"/>\n"
                "    <signal name=\"StepStarted\">\n"
                "      <arg name=\"index\" type=\"i\"/>\n"
                "      <arg name=\"percents\" type=\"ai\"/>\n"
                "    </signal>\n"
                "    <signal name=\"RunEnded\">\n"
                "      <arg name=\"stopped\" type=\"b\"/>\n"
                "    </signal>\n"
                "    <method name=\"ListPanels\">\n"
                "      <arg name=\"panels\" type=\"a(sssb)\" direction=\"out\"/>\n"
                "    </method>\n"
                "    <method name=\"SetIntensity\">\n"
                "      <arg name=\"panel\" type=\"s\" direction=\"in\"/>\n"
                "      <arg name=\"percent\" type=\"i\" direction=\"in\"/>\n"
                "      <arg name=\"status\" type=\"i\" direction=\"out\"/>\n"
                "    </method>\n"
                "    <method name=\"Off\">\n"
                "      <arg name=\"panel\" type=\"s\" direction=\"in\"/>\n"
                "      <arg name=\"status\" type=\"i\" direction=\"out\"/>\n"
                "    </method>\n"
                "    <method name=\"ArmTrigger\">\n"
                "      <arg name=\"panel\" type=\"s\" direction=\"in\"/>\n"
                "      <arg name=\"percent\" type=\"i\" direction=\"in\"/>\n"
                "      <arg name=\"status\" type=\"i\" direction=\"out\"/>\n"
                "    </method>\n"
                "    <method name=\"TriggerOff\">\n"
                "      <arg name=\"panel\" type=\"s\" direction=\"in\"/>\n"
                "      <arg name=\"status\" type=\"i\" direction=\"out\"/>\n"
                "    </method>\n"
                "    <method name=\"SetPowerOn\">\n"
                "      <arg name=\"panel\" type=\"s\" direction=\"in\"/>\n"
                "      <arg name=\"percent\" type=\"i\" direction=\"in\"/>\n"
                "      <arg name=\"status\" type=\"i\" direction=\"out\"/>\n"
                "    </method>\n"
                "    <method name=\"PowerOnOff\">\n"
                "      <arg name=\"panel\" type=\"s\" direction=\"in\"/>\n"
                "      <arg name=\"status\" type=\"i\" direction=\"out\"/>\n"
                "    </method>\n"
                "    <method name=\"LoadProfile\">\n"
                "      <arg name=\"path\" type=\"s\" direction=\"in\"/>\n"
                "    </method>\n"
                "    <method name=\"LoadProfileBytes\">\n"
                "      <arg name=\"path\" type=\"ay\" direction=\"in\"/>\n"
                "    </method>\n"
                "    <method name=\"LoadProfileDiscarding\">\n"
                "      <arg name=\"path\" type=\"s\" direction=\"in\"/>\n"
                "    </method>\n"
                "    <method name=\"LoadProfileBytesDiscarding\">\n"
                "      <arg name=\"path\" type=\"ay\" direction=\"in\"/>\n"
                "    </method>\n"
                "    <method name=\"RunProfile\">\n"
                "      <arg name=\"forever\" type=\"b\" direction=\"in\"/>\n"
                "    </method>\n"
                "    <method name=\"Stop\"/>\n"
                "    <method name=\"Rescan\">\n"
                "      <arg name=\"taken\" type=\"i\" direction=\"out\"/>\n"
                "    </method>\n"
                "    <method name=\"Activate\">\n"
                "      <arg name=\"profile\" type=\"ay\" direction=\"in\"/>\n"
                "    </method>\n"
                "  </interface>\n")
    // Not scriptable, unlike QObject's own objectName: the bus exports only
    // non-scriptable properties (see Publish), so only these are on it.
    Q_PROPERTY(bool DemoMode READ DemoMode SCRIPTABLE false)
    Q_PROPERTY(bool Running READ Running SCRIPTABLE false)
    Q_PROPERTY(int StepIndex READ StepIndex SCRIPTABLE false)
    Q_PROPERTY(DBusPanelStates PanelStates READ PanelStates SCRIPTABLE false)
    Q_PROPERTY(QString JournalPath READ JournalPath SCRIPTABLE false)
public:
    explicit LightService(ILightControl& light);
    ~LightService() override;

    // Offers the light on the bus. When the bus cannot be reached, does not
    // answer within a second, or another program owns the name, says so in
    // one line on stderr and returns false; the program then runs without
    // remote control.
    bool Publish(QDBusConnection bus);
    // What Activate does; without it, Activate does nothing.
    void OfferActivation(IActivation& activation);
    // The line that says the bus does not answer.
    static std::string SilentBusText();

    bool DemoMode() const { return m_light.DemoMode(); }
    bool Running() const { return m_light.Running(); }
    int StepIndex() const { return m_light.StepIndex(); }
    DBusPanelStates PanelStates() const;
    QString JournalPath() const { return QString::fromStdString(m_light.JournalPath()); }

public slots:
    DBusPanelList ListPanels();
    int SetIntensity(const QString& panel, int percent);
    int Off(const QString& panel);
    int ArmTrigger(const QString& panel, int percent);
    int TriggerOff(const QString& panel);
    int SetPowerOn(const QString& panel, int percent);
    int PowerOnOff(const QString& panel);
    // Refused (Unsaved) while the window's steps have unsaved changes.
    void LoadProfile(const QString& path);
    // The same for a file name that is not UTF-8, which a D-Bus string cannot carry.
    void LoadProfileBytes(const QByteArray& path);
    // The caller lets unsaved steps go.
    void LoadProfileDiscarding(const QString& path);
    void LoadProfileBytesDiscarding(const QByteArray& path);
    void RunProfile(bool endless);
    void Stop();
    // Look for Controllers; the number of panels newly set up.
    int Rescan();
    // The program was started again on this desktop: the window comes to
    // the front and opens the profile at this path (its bytes, as
    // LoadProfileBytes takes them; empty for none) as Open does.
    void Activate(const QByteArray& profilePath);

signals:
    void StepStarted(int index, const QList<int>& percents);
    void RunEnded(bool stopped);

private:
    // True when the caller has left the bus (its time-out ran out, or it was
    // ended) before its request got its turn; the request is then dropped
    // unanswered, since its caller has been told nothing was done.
    bool CallerGaveUp();
    int OnPanel(const QString& panel, PanelAction action, int percent);
    void Load(const std::string& path, UnsavedSteps unsaved);
    // Sends the refusal as the call's error reply; the slot's own result is then not sent.
    void Answer(const LightReply& reply);
    // Tells the bus which of its properties changed since it was last told.
    void AnnounceRunState();

    // Passes the runner's news on as the bus's signals.
    struct Relay final : ILightListener {
        explicit Relay(LightService& service) : service(service) {}
        void StepStarted(int index, const std::vector<std::int32_t>& percents) override;
        void RunEnded(bool stopped) override;
        void LightChanged() override { service.AnnounceRunState(); }
        LightService& service;
    };

    ILightControl& m_light;
    IActivation* m_activation = nullptr;
    Relay m_relay{*this};
    LightRequests m_requests;
    QDBusConnection m_bus{QString()};
    bool m_published = false;
    bool m_announcedRunning = false;
    int m_announcedStep = -1;
    DBusPanelStates m_announcedStates;
    QString m_announcedJournal;
};
