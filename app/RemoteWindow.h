#pragma once

#include "LightService.h"
#include "WindowLight.h"

class CVerrinDlg;

// The main window offered to scripts on the session bus for as long as it lives.
class RemoteWindow {
public:
    explicit RemoteWindow(CVerrinDlg& window);

private:
    WindowLight m_light;
    LightService m_service;
};
