#include "CVerrinApp.h"

#include <csignal>
#include <memory>

#include <QApplication>

#include "AppIcon.h"
#include "CVerrinDlg.h"
#include "RemoteWindow.h"
#include "StopOnSignal.h"

CVerrinApp::CVerrinApp(const RerorLink& link, std::string profilePath, std::function<StartDecision()> awaitStart,
                       std::string journalFolder)
    : m_link(link),
      m_profilePath(std::move(profilePath)),
      m_awaitStart(std::move(awaitStart)),
      m_journalFolder(std::move(journalFolder))
{
}

bool CVerrinApp::InitInstance()
{
    QApplication::setApplicationName(APPLICATION_NAME);
    // Lets the desktop match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName("org.verrin.Verrin");

    CVerrinDlg dialog(m_link);
    dialog.SetJournalFolder(m_journalFolder);
    // Before discovery and its boxes: a second start only brings the running
    // program to the front, and opens no port.
    const StartDecision start = m_awaitStart ? m_awaitStart() : StartDecision::Run;
    if (start == StartDecision::End)
        return false;
    // Offered from the start: a call during start-up's boxes is answered Busy,
    // and without a box no call is taken before the window runs.
    const auto remote =
        start == StartDecision::RunOnSessionBus ? std::make_unique<RemoteWindow>(dialog, m_link.prompts) : nullptr;
    // Logout, kill or Ctrl+C in the terminal ends the program as quitting
    // with Yes does: a running profile is stopped, which switches the panels
    // off. Nobody is there to ask about unsaved steps.
    const StopOnSignal endOnSignal({SIGINT, SIGTERM, SIGHUP}, [&dialog](int signal) {
        dialog.StopProfileRun(StopCause::Signal);
        // The panels-off is posted; it must reach the controllers before the
        // process goes. The ports are then closed as at any other end, which
        // takes away their lock files: a lock left behind costs the next
        // start a stale-lock check on each port.
        for (int panel = 0; panel < 4; ++panel) {
            dialog.Reror(panel).FinishPosted();
            dialog.Reror(panel).m_connection.reset();
        }
        EndAsSignalled(signal);
    });
    // Set as late as it can be, before the first window or box is shown:
    // start-up decodes the icon's images meanwhile, on another thread.
    QApplication::setWindowIcon(ApplicationIcon());
    dialog.DoModal(m_profilePath);
    return false;
}
