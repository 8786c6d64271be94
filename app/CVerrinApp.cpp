#include "CVerrinApp.h"

#include <QApplication>

#include "AppIcon.h"
#include "CVerrinDlg.h"

CVerrinApp::CVerrinApp(const RerorLink& link) : m_link(link) {}

bool CVerrinApp::InitInstance()
{
    QApplication::setApplicationName(APPLICATION_NAME);
    QApplication::setWindowIcon(ApplicationIcon());

    CVerrinDlg dialog(m_link);
    dialog.DoModal();
    return false;
}
