#include "RemoteWindow.h"

#include <QDBusConnection>

RemoteWindow::RemoteWindow(CVerrinDlg& window, IPrompts& prompts)
    : m_light(window), m_activation(window, prompts), m_service(m_light)
{
    m_service.OfferActivation(m_activation);
    // The bus answered start-up's question a moment ago, on this same
    // connection; should it stop answering now, publishing's own time-out
    // holds the window back for a second, not the library's 25 s.
    m_service.Publish(QDBusConnection::sessionBus());
}
