#include "LightService.h"

#include <iostream>

#include <QDBusMessage>

#include "Activation.h"
#include "RemoteNames.h"

namespace {

// Every call to the bus daemon has a time-out of its own: a bus that has
// stopped answering would otherwise hold the window for 25 s per call.
constexpr int BUS_CALL_TIMEOUT_MS = 1000;
// RequestName's flag and answers, as the bus daemon defines them.
constexpr unsigned NAME_DO_NOT_QUEUE = 4;
constexpr unsigned NAME_PRIMARY_OWNER = 1;
constexpr unsigned NAME_ALREADY_OWNER = 4;

QDBusMessage BusDaemonCall(const char* method)
{
    return QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                          method);
}

const char* ErrorName(Refusal refusal)
{
    switch (refusal) {
    case Refusal::Link:
        return ERROR_LINK;
    case Refusal::File:
        return ERROR_FILE;
    case Refusal::Busy:
        return ERROR_BUSY;
    case Refusal::Unsaved:
        return ERROR_UNSAVED;
    case Refusal::None:
    case Refusal::InvalidArgs:
    case Refusal::NoLight:
    case Refusal::NoAnswer:
        break;
    }
    return ERROR_INVALID_ARGS;
}

}  // namespace

LightService::LightService(ILightControl& light)
    : m_light(light),
      m_requests(light),
      m_announcedRunning(light.Running()),
      m_announcedStep(light.StepIndex()),
      m_announcedStates(PanelStates()),
      m_announcedJournal(JournalPath())
{
    RegisterDBusPanelType();
    m_light.SetListener(&m_relay);
}

LightService::~LightService()
{
    m_light.SetListener(nullptr);
    if (m_published) {
        // Not waited for: a bus that has stopped answering must not hold the
        // program's end. The name goes with the connection in any case.
        m_bus.send(BusDaemonCall("ReleaseName") << QString(SERVICE_NAME));
        m_bus.unregisterObject(OBJECT_PATH);
    }
}

bool LightService::Publish(QDBusConnection bus)
{
    if (!bus.isConnected()) {
        std::cerr << "verrin: no session bus; the program runs without remote control\n";
        return false;
    }
    // Slots and signals are exported from this class only; properties would
    // include QObject's objectName, which a script could then read and write.
    const auto exported = QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                          QDBusConnection::ExportNonScriptableProperties;
    if (!bus.registerObject(OBJECT_PATH, this, exported)) {
        std::cerr << "verrin: " << OBJECT_PATH << " is taken on the session bus; the program runs without remote control\n";
        return false;
    }
    // Asked with a time-out of its own, unlike QDBusConnection::registerService.
    const QDBusMessage answer = bus.call(BusDaemonCall("RequestName") << QString(SERVICE_NAME) << NAME_DO_NOT_QUEUE,
                                         QDBus::Block, BUS_CALL_TIMEOUT_MS);
    const bool owned = answer.type() == QDBusMessage::ReplyMessage &&
                       (answer.arguments().value(0).toUInt() == NAME_PRIMARY_OWNER ||
                        answer.arguments().value(0).toUInt() == NAME_ALREADY_OWNER);
    if (!owned) {
        bus.unregisterObject(OBJECT_PATH);
        if (answer.type() == QDBusMessage::ErrorMessage)
            std::cerr << SilentBusText() << "\n";
        else
            std::cerr << "verrin: another program owns " << SERVICE_NAME
                      << " on the session bus (is verrin already running?); this one runs without remote control\n";
        return false;
    }
    m_bus = bus;
    m_published = true;
    return true;
}

void LightService::OfferActivation(IActivation& activation)
{
    m_activation = &activation;
}

std::string LightService::SilentBusText()
{
    return "verrin: the session bus does not answer; the program runs without remote control";
}

// Asked of the bus itself, which saw the caller leave before this question.
// With no answer in time the bus is in trouble, and no answer of this
// program's would reach the caller either.
bool LightService::CallerGaveUp()
{
    if (!calledFromDBus())
        return false;
    const QDBusMessage answer =
        connection().call(BusDaemonCall("NameHasOwner") << message().service(), QDBus::Block, BUS_CALL_TIMEOUT_MS);
    if (answer.type() == QDBusMessage::ReplyMessage && answer.arguments().value(0).toBool())
        return false;
    setDelayedReply(true);
    return true;
}

void LightService::Answer(const LightReply& reply)
{
    if (!reply.Ok() && calledFromDBus())
        sendErrorReply(ErrorName(reply.refusal), QString::fromStdString(reply.message));
}

DBusPanelList LightService::ListPanels()
{
    std::vector<PanelInfo> panels;
    const LightReply reply = m_requests.ListPanels(panels);
    Answer(reply);
    DBusPanelList list;
    for (const PanelInfo& panel : panels)
        list.append({QString::fromStdString(panel.letter), QString::fromStdString(panel.model),
                     QString::fromStdString(panel.serial), panel.live});
    return list;
}

int LightService::OnPanel(const QString& panel, PanelAction action, int percent)
{
    if (CallerGaveUp())
        return 0;
    const LightReply reply = m_requests.Panel(panel.toStdString(), action, percent);
    Answer(reply);
    return reply.status;
}

int LightService::SetIntensity(const QString& panel, int percent)
{
    return OnPanel(panel, PanelAction::SetIntensity, percent);
}

int LightService::Off(const QString& panel)
{
    return OnPanel(panel, PanelAction::Off, 0);
}

int LightService::ArmTrigger(const QString& panel, int percent)
{
    return OnPanel(panel, PanelAction::ArmTrigger, percent);
}

int LightService::TriggerOff(const QString& panel)
{
    return OnPanel(panel, PanelAction::TriggerOff, 0);
}

int LightService::SetPowerOn(const QString& panel, int percent)
{
    return OnPanel(panel, PanelAction::SetPowerOn, percent);
}

int LightService::PowerOnOff(const QString& panel)
{
    return OnPanel(panel, PanelAction::PowerOnOff, 0);
}

void LightService::LoadProfile(const QString& path)
{
    Load(path.toStdString(), UnsavedSteps::Keep);
}

void LightService::LoadProfileBytes(const QByteArray& path)
{
    Load(path.toStdString(), UnsavedSteps::Keep);
}

void LightService::LoadProfileDiscarding(const QString& path)
{
    Load(path.toStdString(), UnsavedSteps::Discard);
}

void LightService::LoadProfileBytesDiscarding(const QByteArray& path)
{
    Load(path.toStdString(), UnsavedSteps::Discard);
}

void LightService::Load(const std::string& path, UnsavedSteps unsaved)
{
    if (CallerGaveUp())
        return;
    Answer(m_requests.LoadProfile(path, unsaved));
}

// Not refused while a box waits for the operator: the window takes the
// profile once the box is closed.
void LightService::Activate(const QByteArray& profilePath)
{
    if (!m_activation)
        return;
    if (profilePath.isEmpty())
        m_activation->Activate();
    else
        m_activation->Open(profilePath.toStdString());
}

void LightService::RunProfile(bool endless)
{
    if (CallerGaveUp())
        return;
    Answer(m_requests.RunProfile(endless));
}

void LightService::Stop()
{
    if (CallerGaveUp())
        return;
    Answer(m_requests.Stop());
}

int LightService::Rescan()
{
    if (CallerGaveUp())
        return 0;
    int taken = 0;
    Answer(m_requests.Rescan(taken));
    return taken;
}

// Running, StepIndex, PanelStates and JournalPath are announced as they
// change, as the interface
// promises by default: a script's proxy that keeps the properties (as GDBus
// proxies do) never reads a stale run. The properties go first, so a script
// that reads them on StepStarted or RunEnded finds them current.
void LightService::AnnounceRunState()
{
    QVariantMap changed;
    if (Running() != m_announcedRunning)
        changed.insert("Running", m_announcedRunning = Running());
    if (StepIndex() != m_announcedStep)
        changed.insert("StepIndex", m_announcedStep = StepIndex());
    if (PanelStates() != m_announcedStates)
        changed.insert("PanelStates", QVariant::fromValue(m_announcedStates = PanelStates()));
    if (JournalPath() != m_announcedJournal)
        changed.insert("JournalPath", m_announcedJournal = JournalPath());
    if (changed.isEmpty() || !m_published)
        return;
    QDBusMessage signal =
        QDBusMessage::createSignal(OBJECT_PATH, "org.freedesktop.DBus.Properties", "PropertiesChanged");
    signal << QString(INTERFACE_NAME) << changed << QStringList();
    m_bus.send(signal);
}

DBusPanelStates LightService::PanelStates() const
{
    DBusPanelStates states;
    for (const PanelInfo& panel : m_light.Panels())
        states.insert(QString::fromStdString(panel.letter), QString::fromStdString(panel.link));
    return states;
}

void LightService::Relay::StepStarted(int index, const std::vector<std::int32_t>& percents)
{
    service.AnnounceRunState();
    emit service.StepStarted(index, QList<int>(percents.begin(), percents.end()));
}

void LightService::Relay::RunEnded(bool stopped)
{
    service.AnnounceRunState();
    emit service.RunEnded(stopped);
}
