#include "SimulationBadge.h"

#include <vector>

#include "CReror.h"
#include "ListedText.h"

namespace {

bool Lost(LinkState state)
{
    return state == LinkState::NotAnswering || state == LinkState::Gone;
}

}  // namespace

SimulationBadge BadgeFor(std::span<const CReror, 4> panels, int offered, int shown,
                         const std::string& journalProblem)
{
    if (panels[0].m_simulated)
        return {true, DEMO_MODE_BADGE, DEMO_MODE_BADGE_TIP};

    std::vector<std::string> lost;
    bool anyGone = false;
    bool anyNotAnswering = false;
    for (int index = 0; index < offered; ++index) {
        const LinkState state = panels[static_cast<std::size_t>(index)].State();
        if (!Lost(state))
            continue;
        lost.push_back(std::string(1, static_cast<char>('A' + index)));
        anyGone |= state == LinkState::Gone;
        anyNotAnswering |= state == LinkState::NotAnswering;
    }
    if (!lost.empty()) {
        const char* how = anyGone && anyNotAnswering ? "not answering or gone" : anyGone ? "gone" : "not answering";
        const std::string who = (lost.size() == 1 ? "Panel " : "Panels ") + Listed(lost);
        return {true, who + " " + how,
                who + (lost.size() == 1 ? " does" : " do") +
                    " not take commands: see the panel's button. The program goes on with the others."};
    }
    if (!journalProblem.empty())
        return {true, JOURNAL_PROBLEM_BADGE, journalProblem + " The run goes on without its journal."};
    if (panels[static_cast<std::size_t>(shown)].m_simulated)
        return {true, SIMULATED_PANEL_BADGE, SIMULATED_PANEL_BADGE_TIP};
    return {false, "", ""};
}

std::string PanelLinkTip(LinkState state, const std::string& since, const std::string& otherSerial)
{
    switch (state) {
    case LinkState::NotAnswering:
        return "Not answering since " + since + ": the last command was not acknowledged.";
    case LinkState::Gone:
        if (!otherSerial.empty())
            return "Gone since " + since + ": the controller vanished or its port failed. A controller with serial " +
                   otherSerial + " was found in its place and not taken.";
        return "Gone since " + since + ": the controller vanished or its port failed.";
    case LinkState::Simulated:
        return SIMULATED_PANEL_BADGE_TIP;
    case LinkState::Live:
        break;
    }
    return {};
}
