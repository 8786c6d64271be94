#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>
#include <QVariantMap>

class IActivation;

// The desktop's standard interface for starting a program that is already
// running, org.freedesktop.Application, beside the light on the program's
// object. The platform data (start-up notification ids) is not used.
class ApplicationAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
    // As the desktop's specification names the arguments, without Qt's type annotations.
    Q_CLASSINFO("D-Bus Introspection",
                "  <interface name=\"org.freedesktop.Application\">\n"
                "    <method name=\"Activate\">\n"
                "      <arg name=\"platform_data\" type=\"a{sv}\" direction=\"in\"/>\n"
                "    </method>\n"
                "    <method name=\"Open\">\n"
                "      <arg name=\"uris\" type=\"as\" direction=\"in\"/>\n"
                "      <arg name=\"platform_data\" type=\"a{sv}\" direction=\"in\"/>\n"
                "    </method>\n"
                "    <method name=\"ActivateAction\">\n"
                "      <arg name=\"action_name\" type=\"s\" direction=\"in\"/>\n"
                "      <arg name=\"parameter\" type=\"av\" direction=\"in\"/>\n"
                "      <arg name=\"platform_data\" type=\"a{sv}\" direction=\"in\"/>\n"
                "    </method>\n"
                "  </interface>\n")
public:
    ApplicationAdaptor(QObject* object, IActivation& activation);

public slots:
    void Activate(const QVariantMap& platformData);
    // Only local files count, and the window holds one profile: the last of them is opened.
    void Open(const QStringList& uris, const QVariantMap& platformData);
    // The program has no actions of its own: any of them brings the window to the front.
    void ActivateAction(const QString& name, const QVariantList& parameter, const QVariantMap& platformData);

private:
    IActivation& m_activation;
};
