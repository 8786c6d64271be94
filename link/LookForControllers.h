#pragma once

#include "OperatorText.h"

#include "CReror.h"

// The operator's (or a script's) "Look for Controllers", with no run going.
//
// Outside Demo Mode, controllers that no offered panel uses are set up as the
// next free panels (up to D), in the transport's order, as at start (with the
// same boxes for one that cannot be set up). In Demo Mode, when any
// controller is found, the operator is asked whether to leave Demo Mode; Yes
// sets up every controller found as at start, as discovery would have.
struct LookResult {
    int taken = 0;              // panels newly set up
    bool leftDemoMode = false;  // Demo Mode ended (the badge goes)
};

inline constexpr const char* MSG_LEAVE_DEMO_MODE =
    QT_TRANSLATE_NOOP("Verrin", "A controller was found. Leave Demo Mode and use it?");

LookResult LookForControllers(CReror (&panels)[4], const RerorLink& link, WindowRef owner);
