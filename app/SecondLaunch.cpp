#include "SecondLaunch.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <system_error>

#include <QDBusConnection>
#include <QDBusMessage>

#include "RemoteNames.h"
#include "SessionBusProbe.h"

namespace {

// The running program answers at once unless an operation holds it (a
// command's time-out, Burn All); longer than that, and it is not answering.
constexpr int HAND_OVER_TIMEOUT_MS = 10000;

// The running program may work in another folder. The name's bytes go as
// they are: a file name need not be UTF-8.
QByteArray AbsolutePath(const std::string& path)
{
    if (path.empty())
        return {};
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    return QByteArray::fromStdString(failed ? path : absolute.string());
}

}  // namespace

Launch HandOverToRunningProgram(const std::string& profilePath)
{
    if (ProbeSessionBus(std::chrono::milliseconds(1000)) == BusProbe::Silent)
        return Launch::SilentBus;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return Launch::First;
    QDBusMessage call = QDBusMessage::createMethodCall(SERVICE_NAME, OBJECT_PATH, INTERFACE_NAME, "Activate");
    call << AbsolutePath(profilePath);
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, HAND_OVER_TIMEOUT_MS);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return Launch::HandedOver;
    if (reply.errorName() == "org.freedesktop.DBus.Error.ServiceUnknown" ||
        reply.errorName() == "org.freedesktop.DBus.Error.NameHasNoOwner")
        return Launch::First;
    std::cerr << "verrin: a verrin already runs on this desktop but did not come to the front ("
              << reply.errorMessage().toStdString() << "); nothing was started\n";
    return Launch::Refused;
}
