/*
 * Gives a failed command one more try after resyncing the panel; a first success returns at once.
 */
#include "Recovery.h"

#include "CReror.h"

LinkStatus SendWithRecovery(CReror& panel, int resyncs, const std::function<LinkStatus()>& command)
{
    const LinkStatus first = command();
    if (first == LINK_OK)
        return first;
    for (int i = 0; i < resyncs; ++i)
        panel.Resync();
    return command();
}
