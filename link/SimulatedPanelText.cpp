#include "SimulatedPanelText.h"

#include "DiscoveryMessages.h"

std::string SimulatedPanelText(std::string_view demoModeText, int panel, const std::string& port,
                               const OpenRefusal& refusal)
{
    if (demoModeText.ends_with(IN_DEMO_MODE))
        demoModeText.remove_suffix(IN_DEMO_MODE.size());
    std::string text(demoModeText);
    text += " Panel ";
    text += static_cast<char>('A' + panel);
    if (!port.empty())
        text += " (" + port + ")";
    text += " is simulated: nothing is sent to it.";
    if (!refusal.reason.empty()) {
        text += " The system says: " + refusal.reason;
        if (!refusal.reason.ends_with('.'))
            text += '.';
    }
    if (refusal.permissionDenied) {
        text += ' ';
        text += MSG_PORT_ACCESS;
    }
    return text;
}
