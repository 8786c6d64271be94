#pragma once

#include <functional>

#include "LinkStatus.h"

class CReror;

// Sends a command; if it fails, sends CMD_RESYNC `resyncs` times (1 or 2, their
// status unread) and the command once more. The last attempt's status counts;
// there is never a third attempt.
LinkStatus SendWithRecovery(CReror& panel, int resyncs, const std::function<LinkStatus()>& command);
