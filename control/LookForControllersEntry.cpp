// The main window's "Look for Controllers": its menu entry, and the panels
// it offers once controllers plugged in since start are set up.

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "CVerrinDlg.h"
#include "LookForControllers.h"
#include "ResourceIds.h"
#include "Translated.h"

namespace {

constexpr const char* LOOK_FOR_CONTROLLERS_ENTRY = QT_TRANSLATE_NOOP("Verrin", "Look for Controllers");
constexpr const char* MSG_RUN_MUST_END =
    QT_TRANSLATE_NOOP("Verrin", "The run must end before controllers are looked for.");

}  // namespace

// The action is added to the window as well as to the system menu, which may be absent.
void CVerrinDlg::AddLookForControllersEntry()
{
    auto* entry = new QAction(Translated(LOOK_FOR_CONTROLLERS_ENTRY), this);
    entry->setObjectName("lookForControllersEntry");
    connect(entry, &QAction::triggered, this, [this] { LookForMoreControllers(); });
    addAction(entry);
    if (m_systemMenu)
        m_systemMenu->addAction(entry);
}

// Returns how many controllers were taken; 0 when a run is active or nothing changed.
int CVerrinDlg::LookForMoreControllers()
{
    if (ProfileRunning()) {
        m_link.prompts.ShowMessage({MSG_RUN_MUST_END, "", MessageIcon::Information, Owner()});
        return 0;
    }
    const LookResult result = LookForControllers(m_panels, m_link, Owner());
    // Leaving demo mode counts as a change even when no controller was taken, so the controls are
    // still refreshed.
    if (result.taken == 0 && !result.leftDemoMode)
        return 0;
    const std::int32_t count = m_panels[0].m_deviceCount;
    // Only the first four panels have selectors and step percent boxes; those up to the device
    // count are enabled.
    for (int index = 0; index < 4 && index < count; ++index) {
        m_controls.Get<QPushButton>(IDC_REROR_SELECTORS[index])->setEnabled(true);
        m_controls.Widget(IDC_STEP_PERCENTS[index])->setEnabled(true);
    }
    OfferAttachedPanels();
    // A selection beyond the panels now present falls back to panel A before the panel is shown.
    if (m_selectedReror >= count) {
        m_controls.Get<QPushButton>(IDC_REROR_A)->setChecked(true);
        m_selectedReror = 0;
    }
    ShowReror(m_selectedReror);
    return result.taken;
}
