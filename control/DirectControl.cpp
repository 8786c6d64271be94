#include "DirectControl.h"

#include "PanelCommands.h"
#include "Scaling.h"

DirectResult ApplyDirectValue(CReror& panel, std::int32_t typed)
{
    const std::int32_t value = typed < 0 ? 0 : typed;
    if (value == 0) {
        SendOutputOff(panel);
        return {value, DirectOutcome::SwitchedOff};
    }
    if (value > 100)
        return {value, DirectOutcome::Refused};
    SendOutputOn(panel, PercentToLevel(value));
    return {value, DirectOutcome::SwitchedOn};
}

void ApplySliderPosition(CReror& panel, int position)
{
    if (position == SLIDER_BOTTOM)
        SendOutputOff(panel);
    else
        SendOutputOn(panel, PercentToLevel(SLIDER_BOTTOM - position));
}
