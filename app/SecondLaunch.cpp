#include "SecondLaunch.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <system_error>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QUrl>
#include <QVariantMap>

#include "RemoteNames.h"
#include "SessionBusProbe.h"

namespace {

constexpr const char* APPLICATION_INTERFACE = "org.freedesktop.Application";
// The running program answers at once unless an operation holds it (a
// command's time-out, Burn All); longer than that, and it is not answering.
constexpr int HAND_OVER_TIMEOUT_MS = 10000;

QString FileUri(const std::string& path)
{
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    return QUrl::fromLocalFile(QString::fromStdString(failed ? path : absolute.string())).toString();
}

}  // namespace

Launch HandOverToRunningProgram(const std::string& profilePath)
{
    // A silent bus is the first program's to report when it offers itself there.
    if (ProbeSessionBus(std::chrono::milliseconds(1000)) == BusProbe::Silent)
        return Launch::First;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return Launch::First;
    QDBusMessage call = QDBusMessage::createMethodCall(SERVICE_NAME, OBJECT_PATH, APPLICATION_INTERFACE,
                                                       profilePath.empty() ? "Activate" : "Open");
    if (!profilePath.empty())
        call << QStringList{FileUri(profilePath)};
    call << QVariantMap();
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
