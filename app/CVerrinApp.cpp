#include "CVerrinApp.h"

#include <QApplication>

#include "AppIcon.h"
#include "CVerrinDlg.h"

CVerrinApp::CVerrinApp(const RerorLink& link, std::string profilePath)
    : m_link(link), m_profilePath(std::move(profilePath))
{
}

bool CVerrinApp::InitInstance()
{
    QApplication::setApplicationName(APPLICATION_NAME);
    QApplication::setWindowIcon(ApplicationIcon());
    // Lets the desktop match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName("org.verrin.Verrin");

    CVerrinDlg dialog(m_link);
    dialog.DoModal(m_profilePath);
    return false;
}
