#include "Recovery.h"

#include "CReror.h"

std::int32_t SendWithRecovery(CReror& panel, int resyncs, const std::function<std::int32_t()>& command)
{
    const std::int32_t first = command();
    if (first == 0)
        return first;
    for (int i = 0; i < resyncs; ++i)
        panel.Resync();
    return command();
}
