// The main window's part in panels whose controller comes back: it watches
// for them from the start, and gives each one that came back what the
// window holds for it.

#include "CVerrinDlg.h"
#include "ControllerWatch.h"
#include "PanelCommands.h"
#include "ProfileRun.h"

void CVerrinDlg::WatchForReturningControllers()
{
    m_returns.Hooks().restore = [this](int index) { RestorePanel(index); };
    m_returns.Hooks().otherController = [this](int index, const std::string& serial) {
        m_otherControllers[index] = serial;
        ShowPanelLinkMark(index);
        if (m_recorder)
            m_recorder->OtherControllerSeen(index, serial);
    };
    new ControllerWatch(m_returns, [this] { return DrivenPanels(m_panels[0].m_deviceCount); }, this);
}

// During a run the run decides (the running step's percent, off while
// paused); otherwise the panel gets what its mirror says, as if the
// operator had set it again.
void CVerrinDlg::RestorePanel(int index)
{
    if (ProfileRunning() && index < DrivenPanels(m_panels[0].m_deviceCount))
        return Runner().DriveAgain(index);
    SendMirror(m_panels[index]);
}
