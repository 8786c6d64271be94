/*
 * Converts a panel entry to and from its D-Bus structure and registers the entry, its list and the
 * state map with Qt D-Bus.
 */
#include "DBusPanel.h"

#include <QDBusMetaType>

QDBusArgument& operator<<(QDBusArgument& argument, const DBusPanel& panel)
{
    argument.beginStructure();
    argument << panel.letter << panel.model << panel.serial << panel.live;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusPanel& panel)
{
    argument.beginStructure();
    // Reads the fields in the same order as they are written above.
    argument >> panel.letter >> panel.model >> panel.serial >> panel.live;
    argument.endStructure();
    return argument;
}

void RegisterDBusPanelType()
{
    qDBusRegisterMetaType<DBusPanel>();
    qDBusRegisterMetaType<DBusPanelList>();
    qDBusRegisterMetaType<DBusPanelStates>();
}
