#include "RemoteWindow.h"

#include <QDBusConnection>

RemoteWindow::RemoteWindow(CVerrinDlg& window) : m_light(window), m_service(m_light)
{
    m_service.Publish(QDBusConnection::sessionBus());
}
