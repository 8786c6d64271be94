#include "RemoteWindow.h"

#include <chrono>
#include <iostream>

#include <QDBusConnection>

#include "SessionBusProbe.h"

RemoteWindow::RemoteWindow(CVerrinDlg& window, IPrompts& prompts)
    : m_light(window), m_activation(window, prompts), m_service(m_light)
{
    m_service.OfferActivation(m_activation);
    // Connecting to a bus that does not answer would hold the window back
    // for the library's 25 s.
    if (ProbeSessionBus(std::chrono::milliseconds(1000)) == BusProbe::Silent) {
        std::cerr << LightService::SilentBusText() << "\n";
        return;
    }
    m_service.Publish(QDBusConnection::sessionBus());
}
