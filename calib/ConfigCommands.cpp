/*
 * Runs the console's two configuration-block commands on the panel, showing the shared set-failed
 * box whenever the link reports anything but LINK_OK.
 */
#include "ConfigCommands.h"

#include "CReror.h"
#include "ConsoleMessages.h"

void SendConfig(const ConsoleContext& context)
{
    // The start tick is taken before the write, so the reported time covers the whole write.
    const std::uint32_t start = context.clock.NowMs();
    if (context.panel.WriteConfig() != LINK_OK) {
        context.Show(MSG_CONFIG_SET_FAILED);
        return;
    }
    context.Show(ConfigurationBurnedIn(ElapsedMs(start, context.clock.NowMs())));
}

bool RefreshConfig(const ConsoleContext& context)
{
    if (context.panel.ReadConfig() == LINK_OK)
        return true;
    context.Show(MSG_CONFIG_SET_FAILED);
    return false;
}
