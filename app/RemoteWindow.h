#pragma once

#include "LightService.h"
#include "WindowActivation.h"
#include "WindowLight.h"

class CVerrinDlg;
class IPrompts;

// The main window offered to scripts on the session bus for as long as it
// lives, and brought to the front when the program is started again. Made
// only on a session bus that has just answered (HandOverToRunningProgram).
class RemoteWindow {
public:
    RemoteWindow(CVerrinDlg& window, IPrompts& prompts);

private:
    WindowLight m_light;
    WindowActivation m_activation;
    LightService m_service;
};
