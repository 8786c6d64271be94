/*
 * Tracks, for each of the four panels, when it went gone, whether a set-up attempt went
 * unanswered, and which other serials were reported. Look refreshes this from the records' states.
 * When any offered panel is gone, it enumerates once and passes the list to TryPanel for each gone
 * panel. TryPanel matches the controller by serial, sets up the record again and calls the hooks,
 * with restore before cameBack.
 */
#include "PanelReturns.h"

#include <optional>
#include <vector>

PanelReturns::PanelReturns(CReror (&panels)[4], const RerorLink& link, PanelReturnHooks hooks)
    : m_panels(panels), m_link(link), m_hooks(std::move(hooks))
{
}

bool PanelReturns::AnyGone(int offered) const
{
    // Bounded by 4 as well, so an offered count above four never reads past the array.
    for (int i = 0; i < offered && i < 4; ++i) {
        if (m_panels[i].State() == LinkState::Gone)
            return true;
    }
    return false;
}

bool PanelReturns::InUse(const std::string& serial, int offered) const
{
    for (int i = 0; i < offered && i < 4; ++i) {
        if (m_panels[i].m_serial == serial)
            return true;
    }
    return false;
}

void PanelReturns::Look(int offered, const std::string& how)
{
    const std::uint32_t now = m_link.clock.NowMs();
    for (int i = 0; i < 4; ++i) {
        // Only offered panels are checked for a vanished controller; the rest are treated as not
        // gone.
        if (i < offered)
            m_panels[i].NoteIfVanished();
        Absence& absence = m_absence[i];
        const bool gone = i < offered && m_panels[i].State() == LinkState::Gone;
        // The first Look that sees a panel gone starts a fresh absence. Later ones keep its start
        // time, retry wait and told serials; a panel no longer gone is cleared.
        if (gone && !absence.gone)
            absence = {true, now, false, 0, {}};
        else if (!gone)
            absence = {};
    }
    if (!AnyGone(offered))
        return;
    std::vector<ControllerIdentity> controllers;
    // A failed enumeration leaves every absence as it was until the next Look.
    if (m_link.transport.Enumerate(controllers) != TransportStatus::Ok)
        return;
    for (int i = 0; i < offered && i < 4; ++i) {
        if (m_absence[i].gone)
            TryPanel(i, controllers, offered, how);
    }
}

void PanelReturns::TryPanel(int panel, const std::vector<ControllerIdentity>& controllers, int offered,
                            const std::string& how)
{
    Absence& absence = m_absence[panel];
    CReror& record = m_panels[panel];
    for (std::size_t device = 0; device < controllers.size(); ++device) {
        const std::optional<std::string>& serial = controllers[device].serial;
        // Controllers without a serial number can never match a panel and are not reported.
        if (!serial)
            continue;
        if (*serial != record.m_serial) {
            // insert().second is true only the first time a serial is seen during this absence, so
            // each other controller is told once. Serials used by an offered panel are never
            // reported.
            if (!InUse(*serial, offered) && absence.othersTold.insert(*serial).second && m_hooks.otherController)
                m_hooks.otherController(panel, *serial);
            continue;
        }
        const std::uint32_t now = m_link.clock.NowMs();
        // After an unanswered set-up, the panel is not tried again until 10000 ms after that
        // failure.
        if (absence.failedOnce && !DeadlinePassed(absence.failedAt, RETRY_AFTER_FAILURE_MS, now))
            return;
        const CReror::SetUp result = record.SetUpAgain(static_cast<std::uint32_t>(device), controllers[device]);
        // Only NotAnswered starts the wait; any other result other than Taken is tried again on
        // the next Look.
        if (result == CReror::SetUp::NotAnswered) {
            absence.failedOnce = true;
            absence.failedAt = now;
        }
        if (result != CReror::SetUp::Taken)
            return;
        // The time away runs from the first Look that saw the panel gone to just after the set-up.
        const std::uint32_t away = ElapsedMs(absence.since, m_link.clock.NowMs());
        absence = {};
        if (m_hooks.restore)
            m_hooks.restore(panel);
        if (m_hooks.cameBack)
            m_hooks.cameBack(panel, away, how);
        // The first controller with the panel's serial decides; later ones in the list are not
        // looked at for this panel.
        return;
    }
}
