#include "HeadlessLight.h"

#include <algorithm>
#include <ostream>

#include "DiscoveryMessages.h"
#include "PanelCommands.h"
#include "ProfileOpening.h"
#include "Scaling.h"

namespace {

constexpr const char* DEMO_MODE_SENTENCE = " Application is in Demo Mode.";

}  // namespace

std::string DiscoveryLine(const std::string& text)
{
    std::string line = text;
    const std::size_t demo = line.find(DEMO_MODE_SENTENCE);
    if (demo != std::string::npos)
        line.erase(demo);
    return line;
}

HeadlessLight::HeadlessLight(ITransport& transport, IClock& clock)
    : m_link{transport, clock, m_prompts}, m_panels{CReror(m_link), CReror(m_link), CReror(m_link), CReror(m_link)}
{
}

bool HeadlessLight::Open(std::ostream& errors)
{
    DiscoverPanels(m_panels, m_link, nullptr);
    for (const Message& message : m_prompts.messages) {
        // The Demo Mode box only repeats that panel A failed.
        if (message.text != MSG_DEMO_MODE)
            errors << "verrinctl: " << DiscoveryLine(message.text) << std::endl;
    }
    return !m_panels[0].m_simulated;
}

std::vector<PanelInfo> HeadlessLight::Panels() const
{
    static const char* const LETTERS[] = {"A", "B", "C", "D"};
    std::vector<PanelInfo> panels;
    const int offered = std::clamp(m_panels[0].m_deviceCount, 1, 4);
    for (int index = 0; index < offered; ++index) {
        const CReror& panel = m_panels[index];
        panels.push_back({LETTERS[index], panel.m_model, panel.m_serial, !panel.m_simulated});
    }
    return panels;
}

// The window's direct controls, without the window: Set with 0 switches off.
std::int32_t HeadlessLight::Apply(int index, PanelAction action, std::int32_t percent)
{
    CReror& panel = m_panels[index];
    switch (action) {
    case PanelAction::SetIntensity:
        return percent == 0 ? SendOutputOff(panel) : SendOutputOn(panel, PercentToLevel(percent));
    case PanelAction::Off:
        return SendOutputOff(panel);
    case PanelAction::ArmTrigger:
        return SendArmTrigger(panel, PercentToLevel(percent));
    case PanelAction::TriggerOff:
        return SendTriggerOff(panel);
    case PanelAction::SetPowerOn:
        return SendPowerOn(panel, PercentToLevel(percent));
    case PanelAction::PowerOnOff:
        return SendPowerOnOff(panel);
    }
    return 0;
}

FileResult HeadlessLight::LoadProfile(const std::string& path)
{
    ProfileLoad load = LoadProfileSteps(path);
    if (load.status.status == FileStatus::Ok)
        m_steps = std::move(load.steps);
    return load.status;
}

void HeadlessLight::RunProfile(bool) {}
void HeadlessLight::Stop() {}
bool HeadlessLight::Running() const { return false; }
int HeadlessLight::StepIndex() const { return -1; }
