#include "DBusLight.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusServiceWatcher>
#include <QStringDecoder>

#include "DBusPanel.h"
#include "RemoteNames.h"

namespace {

constexpr const char* METHOD_OF_ACTION[] = {"SetIntensity", "Off", "ArmTrigger", "TriggerOff", "SetPowerOn",
                                            "PowerOnOff"};

// A panel command can hold the program for its acknowledgement time-out;
// a call it does not answer at all within this time has gone astray. The
// message that says so names it.
constexpr int CALL_TIMEOUT_MS = 10000;
// verrinctl waits this much longer before it leaves, so that a request the
// program took up just before the time-out is answered rather than reported
// as not done: one request takes well under this time.
constexpr int COMPLETION_GRACE_MS = 2000;
// For the bus daemon's own answers.
constexpr int BUS_CALL_TIMEOUT_MS = 1000;

Refusal RefusalOf(const QString& errorName)
{
    if (errorName == ERROR_LINK)
        return Refusal::Link;
    if (errorName == ERROR_FILE)
        return Refusal::File;
    if (errorName == ERROR_BUSY)
        return Refusal::Busy;
    if (errorName == ERROR_UNSAVED)
        return Refusal::Unsaved;
    if (errorName == ERROR_INVALID_ARGS)
        return Refusal::InvalidArgs;
    if (errorName == "org.freedesktop.DBus.Error.ServiceUnknown" ||
        errorName == "org.freedesktop.DBus.Error.NameHasNoOwner" ||
        errorName == "org.freedesktop.DBus.Error.Disconnected")
        return Refusal::NoLight;
    return Refusal::Link;
}

}  // namespace

// The panel entries are read straight off the reply: registering their type
// with Qt D-Bus costs start-up time and, in a short-lived process, a warning
// at exit when the type registry goes before the bus's thread.
DBusLight::DBusLight(QDBusConnection bus) : m_bus(std::move(bus)) {}

LightReply DBusLight::Call(const char* method, const QList<QVariant>& arguments, QDBusMessage* answer)
{
    if (!m_bus.isConnected())
        return {Refusal::NoLight, "no session bus, so no running verrin to talk to"};
    QDBusMessage call = QDBusMessage::createMethodCall(SERVICE_NAME, OBJECT_PATH, INTERFACE_NAME, method);
    call.setArguments(arguments);
    call.setAutoStartService(false);
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, CALL_TIMEOUT_MS + COMPLETION_GRACE_MS);
    // The program drops a request whose caller has left the bus before its
    // turn, and verrinctl leaves as soon as it has said so: a request given
    // up on is never carried out later, and one taken up in time is answered.
    if (reply.type() == QDBusMessage::ErrorMessage && reply.errorName() == "org.freedesktop.DBus.Error.NoReply" &&
        ProgramStillThere())
        return {Refusal::NoAnswer, "no reply from verrin within 10 s; nothing was done"};
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const Refusal refusal = RefusalOf(reply.errorName());
        if (refusal == Refusal::NoLight)
            return {refusal, "verrin is not running"};
        return {refusal, reply.errorMessage().toStdString()};
    }
    if (answer)
        *answer = reply;
    return {};
}

// No reply comes either when the time-out runs out or when the program ends
// before it answers; only in the first case is it still on the bus. A bus
// that does not answer this either counts as the first case: verrinctl
// leaves, and the program will drop the request.
bool DBusLight::ProgramStillThere()
{
    QDBusMessage ask = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", "NameHasOwner");
    ask << QString(SERVICE_NAME);
    const QDBusMessage answer = m_bus.call(ask, QDBus::Block, BUS_CALL_TIMEOUT_MS);
    return answer.type() != QDBusMessage::ReplyMessage || answer.arguments().value(0).toBool();
}

LightReply DBusLight::ListPanels(std::vector<PanelInfo>& panels)
{
    QDBusMessage answer;
    const LightReply reply = Call("ListPanels", {}, &answer);
    if (!reply.Ok() || answer.arguments().isEmpty())
        return reply;
    DBusPanelList list;
    answer.arguments().at(0).value<QDBusArgument>() >> list;
    LightReply statesReply;
    QMap<QString, QString> states;
    const QVariant statesValue = Property("PanelStates", statesReply);
    if (statesReply.Ok())
        statesValue.value<QDBusArgument>() >> states;
    for (const DBusPanel& panel : list)
        panels.push_back({panel.letter.toStdString(), panel.model.toStdString(), panel.serial.toStdString(),
                          panel.live, states.value(panel.letter, panel.live ? "live" : "simulated").toStdString()});
    return reply;
}

LightReply DBusLight::Panel(const std::string& letter, PanelAction action, std::int32_t percent)
{
    QList<QVariant> arguments{QString::fromStdString(letter)};
    if (TakesPercent(action))
        arguments.append(percent);
    return Call(METHOD_OF_ACTION[static_cast<int>(action)], arguments);
}

// A D-Bus string must be UTF-8; a file name that is not goes as its bytes.
LightReply DBusLight::LoadProfile(const std::string& path, UnsavedSteps unsaved)
{
    const bool discard = unsaved == UnsavedSteps::Discard;
    const QByteArray bytes = QByteArray::fromStdString(path);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return Call(discard ? "LoadProfileBytesDiscarding" : "LoadProfileBytes", {bytes});
    return Call(discard ? "LoadProfileDiscarding" : "LoadProfile", {text});
}

LightReply DBusLight::RunProfile(bool endless)
{
    return Call("RunProfile", {endless});
}

// A property, read with the same time-out as every call.
QVariant DBusLight::Property(const char* name, LightReply& reply)
{
    QDBusMessage get =
        QDBusMessage::createMethodCall(SERVICE_NAME, OBJECT_PATH, "org.freedesktop.DBus.Properties", "Get");
    get << QString(INTERFACE_NAME) << QString(name);
    get.setAutoStartService(false);
    const QDBusMessage answer = m_bus.call(get, QDBus::Block, CALL_TIMEOUT_MS);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
        reply = {Refusal::NoLight, "verrin is not running"};
        return {};
    }
    reply = {};
    return answer.arguments().at(0).value<QDBusVariant>().variant();
}

LightReply DBusLight::JournalPath(std::string& path)
{
    LightReply reply;
    path = Property("JournalPath", reply).toString().toStdString();
    return reply;
}

LightReply DBusLight::Stop()
{
    return Call("Stop", {});
}

LightReply DBusLight::Rescan(int& taken)
{
    QDBusMessage answer;
    const LightReply reply = Call("Rescan", {}, &answer);
    taken = reply.Ok() && !answer.arguments().isEmpty() ? answer.arguments().at(0).toInt() : 0;
    return reply;
}

void DBusLight::SetListener(ILightListener* listener)
{
    m_listener = listener;
    if (!listener)
        return;
    m_bus.connect(SERVICE_NAME, OBJECT_PATH, INTERFACE_NAME, "StepStarted", this,
                  SLOT(OnStepStarted(int, QList<int>)));
    m_bus.connect(SERVICE_NAME, OBJECT_PATH, INTERFACE_NAME, "RunEnded", this, SLOT(OnRunEnded(bool)));
    auto* watcher =
        new QDBusServiceWatcher(SERVICE_NAME, m_bus, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, &DBusLight::OnProgramGone);
}

void DBusLight::OnStepStarted(int index, const QList<int>& percents)
{
    if (m_listener)
        m_listener->StepStarted(index, std::vector<std::int32_t>(percents.begin(), percents.end()));
}

void DBusLight::OnRunEnded(bool stopped)
{
    if (m_listener)
        m_listener->RunEnded(stopped);
}

void DBusLight::OnProgramGone()
{
    if (m_listener)
        m_listener->LightGone();
}
