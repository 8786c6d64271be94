/*
 * Builds the operator's text for a controller left simulated. It starts with the translated
 * failure sentence, then names the panel by letter, with its port when one is known. It ends with
 * the system's reason and the port-access remedy when the refusal carries them.
 */
#include "SimulatedPanelText.h"

#include "DiscoveryMessages.h"

namespace {

constexpr const char* MSG_PANEL_SIMULATED =
    QT_TRANSLATE_NOOP("Verrin", "Panel %1 is simulated: nothing is sent to it.");
constexpr const char* MSG_PANEL_ON_PORT_SIMULATED =
    QT_TRANSLATE_NOOP("Verrin", "Panel %1 (%2) is simulated: nothing is sent to it.");
constexpr const char* MSG_SYSTEM_SAYS = QT_TRANSLATE_NOOP("Verrin", "The system says: %1");

}  // namespace

std::string SimulatedPanelText(const char* failure, int panel, const std::string& port, const OpenRefusal& refusal)
{
    // Panel 0 gives letter A, 1 gives B.
    const std::string letter(1, static_cast<char>('A' + panel));
    std::string text = Tr(failure);
    text += ' ';
    text += port.empty() ? Filled(Tr(MSG_PANEL_SIMULATED), {letter})
                         : Filled(Tr(MSG_PANEL_ON_PORT_SIMULATED), {letter, port});
    if (!refusal.reason.empty()) {
        std::string reason = refusal.reason;
        // Adds a full stop only where the system's reason lacks one.
        if (!reason.ends_with('.'))
            reason += '.';
        text += ' ';
        text += Filled(Tr(MSG_SYSTEM_SAYS), {reason});
    }
    if (refusal.permissionDenied) {
        text += ' ';
        text += Tr(MSG_PORT_ACCESS);
    }
    return text;
}
