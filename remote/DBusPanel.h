#pragma once

#include <QDBusArgument>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

// One entry of ListPanels on the bus: (sssb) letter, model, serial, live.
struct DBusPanel {
    QString letter;
    QString model;
    QString serial;
    bool live = false;
};
using DBusPanelList = QList<DBusPanel>;
Q_DECLARE_METATYPE(DBusPanel)

// PanelStates on the bus: a{ss}, panel letter to "live", "not-answering",
// "gone" or "simulated".
using DBusPanelStates = QMap<QString, QString>;

QDBusArgument& operator<<(QDBusArgument& argument, const DBusPanel& panel);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusPanel& panel);

// Makes the entry and the states known to Qt D-Bus; call before the first call or reply that carries it.
void RegisterDBusPanelType();
