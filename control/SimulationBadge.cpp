#include "SimulationBadge.h"

#include "CReror.h"

SimulationBadge BadgeFor(const CReror& shown, const CReror& panelA)
{
    if (!shown.m_simulated)
        return {false, "", ""};
    if (panelA.m_simulated)
        return {true, DEMO_MODE_BADGE, DEMO_MODE_BADGE_TIP};
    return {true, SIMULATED_PANEL_BADGE, SIMULATED_PANEL_BADGE_TIP};
}
