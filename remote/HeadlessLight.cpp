/*
 * Drives up to four panels directly, without a window. Open runs discovery into collected prompts,
 * Panels and Apply expose the panels and their direct commands, and LoadProfile and RunProfile
 * hand steps to a runner whose events this class hears itself. Discovery messages are kept in
 * m_boxes rather than shown, then printed one per line or turned into the open failure. The
 * recorder and runner are built on the first run and reused; the runner gets m_steps through a
 * lambda that builds the span on each call. Run events arrive through the private IRunListener
 * methods and are passed on to the listener, if one is set.
 */
#include "HeadlessLight.h"

#include <istream>
#include <ostream>

#include "DiscoveryMessages.h"
#include "JournalFolder.h"
#include "PanelCommands.h"
#include "ProfileOpening.h"
#include "ProfileRun.h"
#include "Scaling.h"

namespace {

// The leading space is part of the search, so erasing from the match also drops the space before
// the sentence.
constexpr const char* DEMO_MODE_SENTENCE = " Application is in Demo Mode.";

}  // namespace

std::string DiscoveryLine(const std::string& text)
{
    std::string line = text;
    const std::size_t demo = line.find(DEMO_MODE_SENTENCE);
    // Erases from the sentence to the end of the text; e.g. "X failed. Application is in Demo
    // Mode." becomes "X failed.".
    if (demo != std::string::npos)
        line.erase(demo);
    return line;
}

HeadlessLight::HeadlessLight(ITransport& transport, IClock& clock, std::istream& operatorInput,
                             std::ostream& prompts)
    : m_operatorInput(operatorInput),
      m_prompts(prompts),
      m_link{transport, clock, m_boxes},
      m_panels{CReror(m_link), CReror(m_link), CReror(m_link), CReror(m_link)}
{
}

HeadlessLight::~HeadlessLight()
{
    // Clears the link callbacks first: they capture this and read m_recorder, which is declared
    // after m_panels and so is destroyed before the panels are.
    for (CReror& panel : m_panels)
        panel.OnLinkChange(nullptr);
}

bool HeadlessLight::Open()
{
    // Discovery's messages land in m_boxes, the prompts that m_link was built with.
    DiscoverPanels(m_panels, m_link, nullptr);
    // The hooks are set after discovery; a link change reaches the recorder only once a run has
    // created it.
    for (int index = 0; index < 4; ++index)
        m_panels[index].OnLinkChange([this, index] {
            if (m_recorder)
                m_recorder->PanelLinkChanged(index);
        });
    // A simulated panel A means no real controller was set up. The first message that is neither
    // the Demo Mode box nor the Demo Mode form of not-found becomes the failure, so with no
    // controller found it stays empty.
    if (m_panels[0].m_simulated) {
        for (const Message& message : m_boxes.messages) {
            if (message.text != MSG_DEMO_MODE && message.text != DemoModeText(MSG_NOT_FOUND) && m_openFailure.empty())
                m_openFailure = DiscoveryLine(message.text);
        }
        return false;
    }
    for (const Message& message : m_boxes.messages) {
        // The Demo Mode box only repeats that a panel failed.
        if (message.text != MSG_DEMO_MODE)
            m_prompts << "verrinctl: " << DiscoveryLine(message.text) << std::endl;
    }
    return true;
}

std::vector<PanelInfo> HeadlessLight::Panels() const
{
    static const char* const LETTERS[] = {"A", "B", "C", "D"};
    std::vector<PanelInfo> panels;
    // Lists only as many panels as DrivenPanels gives for panel A's device count; e.g. 2 returns A
    // and B.
    const int offered = DrivenPanels(m_panels[0].m_deviceCount);
    for (int index = 0; index < offered; ++index) {
        const CReror& panel = m_panels[index];
        panels.push_back({LETTERS[index], panel.m_model, panel.m_serial, !panel.m_simulated,
                          LinkStateName(panel.State())});
    }
    return panels;
}

// The window's direct controls, without the window: Set with 0 switches off.
std::int32_t HeadlessLight::Apply(int index, PanelAction action, std::int32_t percent)
{
    CReror& panel = m_panels[index];
    switch (action) {
    case PanelAction::SetIntensity:
        // Percent 0 takes the off path rather than an on command at level 0; other percents are
        // converted to a level first.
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
    // Reached only for a value outside the enum.
    return 0;
}

FileResult HeadlessLight::LoadProfile(const std::string& path)
{
    ProfileLoad load = LoadProfileSteps(path);
    // Steps and path change together and only on Ok, so a failed load leaves the previous profile
    // runnable.
    if (load.status.status == FileStatus::Ok) {
        m_steps = std::move(load.steps);
        m_profilePath = path;
    }
    return load.status;
}

void HeadlessLight::RunProfile(bool endless)
{
    // Built once on the first run; m_journalFolder is read only here, so setting it after the
    // first run changes nothing.
    if (!m_runner) {
        IRunListener& listener = *this;
        m_recorder = std::make_unique<RunRecorder>(listener, m_timers, m_panels,
                                                   m_journalFolder.empty() ? DefaultJournalFolder() : m_journalFolder);
        // Prints the problem on each change while one is set; the run is not stopped for it.
        m_recorder->OnChange([this] {
            if (!m_recorder->Problem().empty())
                m_prompts << "verrinctl: " << m_recorder->Problem() << " The run goes on without its journal."
                          << std::endl;
        });
        m_runner = std::make_unique<ProfileRunner>(
            m_panels, m_timers, [this] { return std::span<const ProfileStep>(m_steps); }, *m_recorder);
    }
    const RunMode mode = endless ? RunMode::Forever : RunMode::Once;
    // The recorder gets the path, steps and mode before the runner starts, so it has them before
    // any run event can reach it.
    m_recorder->Begin(m_profilePath, m_steps, mode);
    m_runner->Start(mode);
}

std::string HeadlessLight::JournalPath() const
{
    return m_recorder ? m_recorder->Path() : std::string();
}

void HeadlessLight::StopBySignal()
{
    // Only marks the cause; the run is stopped by a separate Stop call.
    if (m_recorder)
        m_recorder->StopIsBy(StopCause::Signal);
}

void HeadlessLight::Stop()
{
    if (Running())
        m_runner->Stop();
}

bool HeadlessLight::Running() const
{
    return m_runner && m_runner->Running();
}

int HeadlessLight::StepIndex() const
{
    return Running() ? m_runner->StepIndex() : -1;
}

void HeadlessLight::StepStarted(const StepStart& step)
{
    // Passes only the driven panels' percents, A first; e.g. drivenPanels 2 passes two values.
    if (m_listener)
        m_listener->StepStarted(step.index, std::vector<std::int32_t>(step.percents.begin(),
                                                                       step.percents.begin() + step.drivenPanels));
}

// The panels are dark; the operator at the terminal answers the pause. The
// end of the input (nobody to answer) stops the run.
void HeadlessLight::PauseNeeded(int index)
{
    // Blocks on m_operatorInput: any line, an empty one included, continues; end of input or a
    // failed read stops the run.
    m_prompts << "verrinctl: step " << index << " pauses; press Enter to continue" << std::endl;
    std::string line;
    if (std::getline(m_operatorInput, line))
        m_runner->Continue();
    else
        m_runner->Stop();
}

void HeadlessLight::RunEnded(bool stopped)
{
    if (m_listener)
        m_listener->RunEnded(stopped);
}
