/*
 * Turns a typed value or a slider position into a single off or on command to one panel, the
 * percent scaled to a level by PercentToLevel.
 */
#include "DirectControl.h"

#include "PanelCommands.h"
#include "Scaling.h"

DirectResult ApplyDirectValue(CReror& panel, std::int32_t typed)
{
    const std::int32_t value = typed < 0 ? 0 : typed;
    if (value == 0)
        return {value, DirectOutcome::SwitchedOff, SendOutputOff(panel)};
    if (value > 100)
        return {value, DirectOutcome::Refused};
    return {value, DirectOutcome::SwitchedOn, SendOutputOn(panel, PercentToLevel(value))};
}

LinkStatus ApplySliderPosition(CReror& panel, int position)
{
    if (position == SLIDER_BOTTOM)
        return SendOutputOff(panel);
    // Position 30, for example, switches the panel on at 70 %.
    return SendOutputOn(panel, PercentToLevel(SLIDER_BOTTOM - position));
}
