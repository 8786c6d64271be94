#pragma once

#include <cstdint>

#include "CReror.h"

// The intensity slider runs from 0 at the top (100 %) to 100 at the bottom (off).
constexpr int SLIDER_TOP = 0;
constexpr int SLIDER_BOTTOM = 100;
constexpr int SliderPositionForPercent(int percent)
{
    return SLIDER_BOTTOM - percent;
}

enum class DirectOutcome { SwitchedOff, SwitchedOn, Refused };

struct DirectResult {
    std::int32_t value;  // the value used, shown again in the direct box
    DirectOutcome outcome;
    std::int32_t status = 0;  // link status of the command sent, 0 when none was
};

// Direct Set with the value typed into the direct box: 0 (or less) switches
// the panel off, 1 to 100 switches it on at that intensity, above 100 nothing
// is sent and the panel is left as it is.
DirectResult ApplyDirectValue(CReror& panel, std::int32_t typed);

// The output a slider position stands for: the bottom switches the panel off,
// every other position switches it on at 100 - position percent.
LinkStatus ApplySliderPosition(CReror& panel, int position);
