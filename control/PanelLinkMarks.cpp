// Each panel's link as the main window shows it: a mark and a tooltip on the
// panel's selector, the badge under the logo, and the news passed to the run
// journal and the bus.

#include <QDateTime>
#include <QPushButton>
#include <QStyle>

#include "CVerrinDlg.h"
#include "ResourceIds.h"
#include "SimulationBadge.h"

void CVerrinDlg::WatchPanelLinks()
{
    for (int index = 0; index < 4; ++index)
        m_panels[index].OnLinkChange([this, index] { OnPanelLinkChanged(index); });
}

void CVerrinDlg::OnPanelLinkChanged(int index)
{
    const LinkState state = m_panels[index].State();
    const bool lost = state == LinkState::NotAnswering || state == LinkState::Gone;
    if (!lost) {
        m_linkLostAtMs[index] = 0;
        m_otherControllers[index].clear();
    }
    else if (m_linkLostAtMs[index] == 0)
        m_linkLostAtMs[index] = QDateTime::currentMSecsSinceEpoch();
    ShowPanelLinkMark(index);
    ShowSimulationBadge(m_selectedReror);
    if (m_recorder)
        m_recorder->PanelLinkChanged(index);
    if (m_runListener)
        m_runListener->LightChanged();
}

// A warning sign for a panel that does not answer, an error sign for one that
// is gone: the style's own icons, drawn beside the serial number, whatever
// the palette and whether or not the panel is the one selected.
void CVerrinDlg::ShowPanelLinkMark(int index)
{
    auto* selector = m_controls.Get<QPushButton>(IDC_REROR_SELECTORS[index]);
    const LinkState state = m_panels[index].State();
    QIcon mark;
    if (state == LinkState::NotAnswering)
        mark = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    else if (state == LinkState::Gone)
        mark = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    selector->setIcon(mark);
    const QString since = QDateTime::fromMSecsSinceEpoch(m_linkLostAtMs[index]).toString("HH:mm:ss");
    selector->setToolTip(state == LinkState::Simulated
                             ? QString()
                             : QString::fromStdString(
                                   PanelLinkTip(state, since.toStdString(), m_otherControllers[index])));
    selector->setProperty("linkState", static_cast<int>(state));
}

void CVerrinDlg::ReportSendFailure(std::int32_t status)
{
    if (status != LINK_OK)
        m_link.prompts.ShowMessage({QT_TRANSLATE_NOOP("Verrin", "USB Send Failed."), "", MessageIcon::None, Owner()});
}
