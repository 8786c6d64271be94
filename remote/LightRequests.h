#pragma once

#include <string>
#include <vector>

#include "LightControl.h"
#include "LightReply.h"

// What a load does with steps the operator has not saved: a script must say
// that they may go, or the load is refused.
enum class UnsavedSteps { Keep, Discard };

// A script's requests to the light, each answered with a LightReply. The
// D-Bus client answers them from the running program; LightRequests answers
// them on a light at hand (the window behind the bus, or the controllers
// verrinctl opened itself).
class ILightRequests {
public:
    virtual ~ILightRequests() = default;
    virtual LightReply ListPanels(std::vector<PanelInfo>& panels) = 0;
    // `letter` names the panel, "A" to "D"; `percent` counts for the three
    // actions that take one and is ignored by the others.
    virtual LightReply Panel(const std::string& letter, PanelAction action, std::int32_t percent) = 0;
    virtual LightReply LoadProfile(const std::string& path, UnsavedSteps unsaved) = 0;
    virtual LightReply RunProfile(bool endless) = 0;
    virtual LightReply Stop() = 0;
    // The current or last run's journal file; empty before the first run.
    virtual LightReply JournalPath(std::string& path) = 0;
    // Refused (Busy) during a run; `taken` hears how many panels were newly set up.
    virtual LightReply Rescan(int& taken) = 0;
    virtual void SetListener(ILightListener* listener) = 0;
};

// Checks each request before the light sees it: nothing is done while the
// light waits for the operator, for a panel that is not on offer, or with a
// percent outside 0..100.
class LightRequests final : public ILightRequests {
public:
    explicit LightRequests(ILightControl& light) : m_light(light) {}

    LightReply ListPanels(std::vector<PanelInfo>& panels) override;
    LightReply Panel(const std::string& letter, PanelAction action, std::int32_t percent) override;
    LightReply LoadProfile(const std::string& path, UnsavedSteps unsaved) override;
    LightReply RunProfile(bool endless) override;
    LightReply Stop() override;
    LightReply JournalPath(std::string& path) override
    {
        path = m_light.JournalPath();
        return {};
    }
    LightReply Rescan(int& taken) override;
    void SetListener(ILightListener* listener) override { m_light.SetListener(listener); }

private:
    ILightControl& m_light;
};

// Panel index 0..3 of a letter (either case), or -1 for anything else.
int PanelIndexOfLetter(const std::string& letter);
bool TakesPercent(PanelAction action);

// The one-line answers a script reads.
std::string BusyText();
std::string RunMustEndText();
std::string UnsavedStepsText();
std::string PanelNotOfferedText(const std::string& letter, int offered);
std::string PercentOutOfRangeText(std::int32_t percent);
std::string LinkFailureText(const std::string& letter, std::int32_t status);
