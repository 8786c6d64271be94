// The floor of a remote command: a minimal Qt program that connects to the
// session bus, makes one empty method call (Peer.Ping) on the running program
// and writes one byte to stdout when the reply is in.

#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QDBusMessage ping = QDBusMessage::createMethodCall("org.verrin.Verrin", "/org/verrin/Verrin",
                                                             "org.freedesktop.DBus.Peer", "Ping");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(ping);
    const char mark = reply.type() == QDBusMessage::ReplyMessage ? 'y' : 'n';
    return write(STDOUT_FILENO, &mark, 1) == 1 ? 0 : 1;
}
