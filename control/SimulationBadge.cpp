/*
 * Builds the main window's badge text and tooltip, and each panel's link tooltip, from the panels'
 * link states. BadgeFor checks its causes in a fixed order and returns on the first that applies.
 * As a result, a lost panel hides a journal problem, and both hide a simulated shown panel. Lost
 * panels are named by letter and described by one shared word chosen from the mix of their states.
 */
#include "SimulationBadge.h"

#include <vector>

#include "CReror.h"
#include "ListedText.h"

namespace {

constexpr const char* LOST_GONE = QT_TRANSLATE_NOOP("Verrin", "gone");
constexpr const char* LOST_NOT_ANSWERING = QT_TRANSLATE_NOOP("Verrin", "not answering");
constexpr const char* LOST_NOT_ANSWERING_OR_GONE = QT_TRANSLATE_NOOP("Verrin", "not answering or gone");
//: The badge: "Panel B not answering", "Panel B gone".
constexpr const char* BADGE_PANEL_LOST = QT_TRANSLATE_NOOP("Verrin", "Panel %1 %2");
//: The badge: "Panels B and C not answering or gone".
constexpr const char* BADGE_PANELS_LOST = QT_TRANSLATE_NOOP("Verrin", "Panels %1 %2");
constexpr const char* TIP_PANEL_LOST =
    QT_TRANSLATE_NOOP("Verrin",
                      "Panel %1 does not take commands: see the panel's button. The program goes on with the others.");
constexpr const char* TIP_PANELS_LOST =
    QT_TRANSLATE_NOOP("Verrin",
                      "Panels %1 do not take commands: see the panel's button. The program goes on with the others.");
constexpr const char* TIP_JOURNAL_PROBLEM = QT_TRANSLATE_NOOP("Verrin", "%1 The run goes on without its journal.");
constexpr const char* TIP_NOT_ANSWERING =
    QT_TRANSLATE_NOOP("Verrin", "Not answering since %1: the last command was not acknowledged.");
constexpr const char* TIP_GONE =
    QT_TRANSLATE_NOOP("Verrin", "Gone since %1: the controller vanished or its port failed.");
constexpr const char* TIP_GONE_OTHER_FOUND =
    QT_TRANSLATE_NOOP("Verrin", "Gone since %1: the controller vanished or its port failed. A controller with serial "
                                "%2 was found in its place and not taken.");

// Only these two states count as lost; Simulated and Live do not.
bool Lost(LinkState state)
{
    return state == LinkState::NotAnswering || state == LinkState::Gone;
}

}  // namespace

SimulationBadge BadgeFor(std::span<const CReror, 4> panels, int offered, int shown,
                         const std::string& journalProblem)
{
    // A simulated panel A is read as the whole set being in Demo Mode, so no other check runs.
    if (panels[0].m_simulated)
        return {true, Tr(DEMO_MODE_BADGE), Tr(DEMO_MODE_BADGE_TIP)};

    std::vector<std::string> lost;
    bool anyGone = false;
    bool anyNotAnswering = false;
    // Only the first `offered` panels are examined; panels past that count are ignored even when
    // lost.
    for (int index = 0; index < offered; ++index) {
        const LinkState state = panels[static_cast<std::size_t>(index)].State();
        if (!Lost(state))
            continue;
        lost.push_back(std::string(1, static_cast<char>('A' + index)));
        anyGone |= state == LinkState::Gone;
        anyNotAnswering |= state == LinkState::NotAnswering;
    }
    if (!lost.empty()) {
        // One word covers all lost panels. B not answering and C gone gives "Panels B and C not
        // answering or gone", while all gone or all not answering keep their own word.
        const char* how = anyGone && anyNotAnswering ? LOST_NOT_ANSWERING_OR_GONE
                          : anyGone                  ? LOST_GONE
                                                     : LOST_NOT_ANSWERING;
        const bool one = lost.size() == 1;
        const std::string who = Listed(lost);
        return {true, Filled(Tr(one ? BADGE_PANEL_LOST : BADGE_PANELS_LOST), {who, Tr(how)}),
                Filled(Tr(one ? TIP_PANEL_LOST : TIP_PANELS_LOST), {who})};
    }
    if (!journalProblem.empty())
        return {true, Tr(JOURNAL_PROBLEM_BADGE), Filled(Tr(TIP_JOURNAL_PROBLEM), {journalProblem})};
    // `shown` indexes the fixed span of four directly, so it must lie between 0 and 3.
    if (panels[static_cast<std::size_t>(shown)].m_simulated)
        return {true, Tr(SIMULATED_PANEL_BADGE), Tr(SIMULATED_PANEL_BADGE_TIP)};
    return {false, "", ""};
}

std::string PanelLinkTip(LinkState state, const std::string& since, const std::string& otherSerial)
{
    switch (state) {
    case LinkState::NotAnswering:
        return Filled(Tr(TIP_NOT_ANSWERING), {since});
    case LinkState::Gone:
        // The serial of the controller found in the panel's place is mentioned only for a gone
        // panel, and only when one was found.
        if (!otherSerial.empty())
            return Filled(Tr(TIP_GONE_OTHER_FOUND), {since, otherSerial});
        return Filled(Tr(TIP_GONE), {since});
    case LinkState::Simulated:
        return Tr(SIMULATED_PANEL_BADGE_TIP);
    case LinkState::Live:
        break;
    }
    // Live, and any state outside the cases, gives an empty tip.
    return {};
}
