#include "CVerrinApp.h"

#include <memory>

#include <QApplication>

#include "AppIcon.h"
#include "CVerrinDlg.h"
#include "RemoteWindow.h"

CVerrinApp::CVerrinApp(const RerorLink& link, bool offerOnSessionBus)
    : m_link(link), m_offerOnSessionBus(offerOnSessionBus)
{
}

bool CVerrinApp::InitInstance()
{
    QApplication::setApplicationName(APPLICATION_NAME);
    QApplication::setWindowIcon(ApplicationIcon());

    CVerrinDlg dialog(m_link);
    // Offered from the start: a call during start-up's boxes is answered Busy,
    // and without a box no call is taken before the window runs.
    const auto remote = m_offerOnSessionBus ? std::make_unique<RemoteWindow>(dialog) : nullptr;
    dialog.DoModal();
    return false;
}
