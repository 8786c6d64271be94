#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FileStatus.h"

// The light as a script sees it: the panels on offer, the direct commands to
// one panel, and the profile runner. The main window offers it to the session
// bus; verrinctl offers it on the controllers it opens itself.

enum class PanelAction { SetIntensity, Off, ArmTrigger, TriggerOff, SetPowerOn, PowerOnOff };

struct PanelInfo {
    std::string letter;  // "A" to "D"
    std::string model;
    std::string serial;
    bool live = false;  // false for a simulated panel
    // How its link stands: "live", "not-answering", "gone" or "simulated".
    std::string link = "live";
};

// Hears what the profile runner does.
class ILightListener {
public:
    virtual ~ILightListener() = default;
    // The step's commands have been sent; percents of the panels the run drives, A first.
    virtual void StepStarted(int index, const std::vector<std::int32_t>& percents) = 0;
    // The run is over: stopped (Stop, by a script or the operator) or at the end of the profile.
    virtual void RunEnded(bool stopped) = 0;
    // The light went away before the run ended (the program left the bus):
    // nobody switched the panels off.
    virtual void LightGone() {}
    // A panel's link state, the run journal's path or its problem changed.
    virtual void LightChanged() {}
};

// What a light does once a request has been checked (LightRequests): the
// panel index is one of the panels on offer and the percent is within 0..100.
class ILightControl {
public:
    virtual ~ILightControl() = default;

    // Someone else has the light's attention: a box, a dialog or the
    // operator's pause. No request is carried out meanwhile.
    virtual bool WaitsForOperator() const = 0;
    virtual std::vector<PanelInfo> Panels() const = 0;
    virtual bool DemoMode() const = 0;
    // The operator's step list differs from what was last saved or opened.
    // verrinctl's own light keeps no list of the operator's.
    virtual bool HasUnsavedSteps() const { return false; }

    // The same path as the matching control of the window; returns the link status.
    virtual std::int32_t Apply(int panel, PanelAction action, std::int32_t percent) = 0;

    // Replaces the profile with the file's steps; any result but Ok leaves it as it was.
    virtual FileResult LoadProfile(const std::string& path) = 0;
    virtual void RunProfile(bool endless) = 0;
    virtual void Stop() = 0;
    virtual bool Running() const = 0;
    // The running step, -1 with no run.
    virtual int StepIndex() const = 0;

    // The current or last run's journal file; empty before the first run.
    virtual std::string JournalPath() const = 0;

    // At most one listener; nullptr removes it.
    virtual void SetListener(ILightListener* listener) = 0;

    // Look for Controllers, with no run going: controllers not in use become
    // the next free panels; returns how many panels were newly set up. A
    // light that opens its controllers afresh for every request (verrinctl's
    // own) offers all it found already.
    virtual int Rescan() { return 0; }
};
