#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "CReror.h"
#include "LightControl.h"
#include "ProfileStep.h"

// What discovery would show in boxes, kept for one line each on stderr.
class CollectedPrompts final : public IPrompts {
public:
    void ShowMessage(const Message& message) override { messages.push_back(message); }
    bool AskYesNo(const Message&) override { return false; }
    std::optional<std::string> ChooseFile(const FileDialog&) override { return std::nullopt; }
    std::vector<Message> messages;
};

// The light on the controllers verrinctl opens itself, with no program
// running: the same discovery, link and panel commands as the window, no GUI.
// Panels are left as the commands set them when it ends.
class HeadlessLight final : public ILightControl {
public:
    HeadlessLight(ITransport& transport, IClock& clock);

    // Runs discovery. Every controller that failed is reported on `errors` in
    // one line; false when panel A could not be set up, which leaves nothing
    // to drive (no Demo Mode here).
    bool Open(std::ostream& errors);

    bool WaitsForOperator() const override { return false; }
    std::vector<PanelInfo> Panels() const override;
    bool DemoMode() const override { return false; }
    std::int32_t Apply(int panel, PanelAction action, std::int32_t percent) override;
    FileResult LoadProfile(const std::string& path) override;
    void RunProfile(bool endless) override;
    void Stop() override;
    bool Running() const override;
    int StepIndex() const override;
    void SetListener(ILightListener* listener) override { m_listener = listener; }

private:
    CollectedPrompts m_prompts;
    RerorLink m_link;
    CReror m_panels[4];
    std::vector<ProfileStep> m_steps;
    ILightListener* m_listener = nullptr;
};

// A discovery message as one line for verrinctl: without the Demo Mode
// sentence, which is the window's business.
std::string DiscoveryLine(const std::string& text);
