#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "CReror.h"

// What the program hears about gone panels that are looked for again.
struct PanelReturnHooks {
    // Panel `panel` (0 for A) was set up again after `awayMs` gone; `how`
    // names what found it: "port" for a path looked at again, "usb" for a
    // device event, "scan" for the once-a-second look at the USB ports.
    std::function<void(int panel, std::uint32_t awayMs, const std::string& how)> cameBack;
    // A controller that is not the one panel `panel` had (serial `serial`)
    // was seen while the panel was gone; it is not taken. Told once per
    // serial number for as long as the panel stays gone.
    std::function<void(int panel, const std::string& serial)> otherController;
    // Gives a panel that came back the state the program holds for it; set
    // by the window, called right after cameBack's set-up and before it.
    std::function<void(int panel)> restore;
};

// Looks for the controllers of gone panels again. A panel is known by the
// serial number its record holds: a USB controller's own, or for a port
// named on the command line, the path it was named by (a symbolic link
// repointed to another terminal is still the same panel). Plain C++: the
// caller decides when to look (a timer, a device event).
class PanelReturns {
public:
    PanelReturns(CReror (&panels)[4], const RerorLink& link, PanelReturnHooks hooks);

    // Notes which of the first `offered` panels are gone (a controller that
    // vanished while idle included) and, when any is,
    // enumerates the controllers once and sets up each gone panel whose
    // controller is there. A panel whose controller opened but did not answer
    // is left alone for a while: such a port holds the caller for the
    // configuration read's whole time-out.
    void Look(int offered, const std::string& how);

    bool AnyGone(int offered) const;
    PanelReturnHooks& Hooks() { return m_hooks; }

    static constexpr std::uint32_t RETRY_AFTER_FAILURE_MS = 10000;

private:
    struct Absence {
        bool gone = false;
        std::uint32_t since = 0;
        bool failedOnce = false;
        std::uint32_t failedAt = 0;
        std::set<std::string> othersTold;
    };
    void TryPanel(int panel, const std::vector<ControllerIdentity>& controllers, int offered, const std::string& how);
    bool InUse(const std::string& serial, int offered) const;

    CReror (&m_panels)[4];
    RerorLink m_link;
    PanelReturnHooks m_hooks;
    Absence m_absence[4];
};
