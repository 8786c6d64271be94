/*
 * Carries out "Look for Controllers" on the four panel records. The transport's controllers are
 * enumerated first. In Demo Mode, a Yes from the operator forgets every record and reruns full
 * discovery. Otherwise, unused controllers are opened into the free records after the offered
 * ones.
 */
#include "LookForControllers.h"

#include <algorithm>
#include <vector>

#include "DiscoveryMessages.h"

namespace {

constexpr int MAX_PANELS = 4;

// Demo Mode is judged by panel A alone: its record stays simulated while no controller backs it.
bool InDemoMode(const CReror (&panels)[4])
{
    return panels[0].m_simulated;
}

// Back to what a record holds before discovery.
void Forget(CReror& panel)
{
    panel.m_connection.reset();
    panel.m_open = false;
    panel.m_simulated = true;
    panel.m_deviceCount = 0;
    panel.m_model.clear();
    panel.m_serial.clear();
    panel.m_config = RerorConfig{};
    panel.m_outputOn = false;
    panel.m_outputLevel = 0;
}

// A controller with no serial number never counts as offered, so it is always taken when a record
// is free.
bool Offered(const CReror (&panels)[4], int offered, const std::optional<std::string>& serial)
{
    return serial && std::any_of(panels, panels + offered, [&](const CReror& panel) {
               return panel.m_serial == *serial;
           });
}

}  // namespace

LookResult LookForControllers(CReror (&panels)[4], const RerorLink& link, WindowRef owner)
{
    std::vector<ControllerIdentity> controllers;
    // A failed enumeration or an empty list leaves every record and Demo Mode as they were and
    // reports nothing taken.
    if (link.transport.Enumerate(controllers) != TransportStatus::Ok || controllers.empty())
        return {};

    if (InDemoMode(panels)) {
        if (!link.prompts.AskYesNo({Tr(MSG_LEAVE_DEMO_MODE), Tr(DEMO_MODE_CAPTION), MessageIcon::None, owner}))
            return {};
        // All four records go back to simulated so that discovery starts as it does at start.
        for (CReror& panel : panels)
            Forget(panel);
        DiscoverPanels(panels, link, owner);
        if (InDemoMode(panels))
            return {};
        return {panels[0].m_deviceCount, true};
    }

    // Panel A's count gives the offered panels, bounded to 0..4; with a count of 2, records 2 and
    // 3 are free.
    int offered = std::clamp(panels[0].m_deviceCount, 0, MAX_PANELS);
    int taken = 0;
    for (std::size_t device = 0; device < controllers.size() && offered < MAX_PANELS; ++device) {
        if (Offered(panels, offered, controllers[device].serial))
            continue;
        panels[offered].OpenReror(static_cast<std::uint32_t>(device), controllers[device], offered);
        ++offered;
        ++taken;
    }
    // Every offered record, old and new, gets the new count.
    for (int i = 0; i < offered; ++i)
        panels[i].m_deviceCount = offered;
    return {taken, false};
}
