/*
 * Lets scripts drive the lights by passing each request to the main window's own method, the one
 * its matching control calls. Requests that change the controllers, load a profile or start or
 * stop a run hold a BusyScope for as long as the window works on them. Queries read the window's
 * state directly, without a BusyScope. Loading reads the file first and then hands the window both
 * the path and the parsed steps.
 */
#include "WindowLight.h"

#include <utility>

#include "BusyScope.h"
#include "CVerrinDlg.h"
#include "OperatorText.h"
#include "ProfileOpening.h"
#include "ProfileRun.h"

bool WindowLight::WaitsForOperator() const
{
    return m_window.WaitsForOperator();
}

bool WindowLight::HasUnsavedSteps() const
{
    return m_window.HasUnsavedSteps();
}

// The panels the window offers: as many as panel A's count says.
std::vector<PanelInfo> WindowLight::Panels() const
{
    static const char* const LETTERS[] = {"A", "B", "C", "D"};
    std::vector<PanelInfo> panels;
    // Panel A's record holds the count for the whole window, so the counts in the other records
    // are never read. LETTERS names four panels and is indexed by each offered panel.
    const int offered = DrivenPanels(m_window.Reror(0).m_deviceCount);
    for (int index = 0; index < offered; ++index) {
        const CReror& panel = m_window.Reror(index);
        // A panel is reported as real unless its record is simulated, and its link state is
        // reported by name.
        panels.push_back({LETTERS[index], panel.m_model, panel.m_serial, !panel.m_simulated,
                          LinkStateName(panel.State())});
    }
    return panels;
}

bool WindowLight::DemoMode() const
{
    // Demo mode is read from panel A alone.
    return m_window.Reror(0).m_simulated;
}

// A request waits on the controllers as a click does: the busy cursor shows,
// and what the operator does meanwhile is discarded.
std::int32_t WindowLight::Apply(int panel, PanelAction action, std::int32_t percent)
{
    BusyScope busy;
    switch (action) {
    case PanelAction::SetIntensity:
        return m_window.SetPanelIntensity(panel, percent);
    case PanelAction::Off:
        return m_window.SwitchPanelOff(panel);
    case PanelAction::ArmTrigger:
        return m_window.ArmPanelTrigger(panel, percent);
    case PanelAction::TriggerOff:
        return m_window.LeavePanelTrigger(panel);
    case PanelAction::SetPowerOn:
        return m_window.SetPanelPowerOn(panel, percent);
    case PanelAction::PowerOnOff:
        return m_window.ClearPanelPowerOn(panel);
    }
    // Reached only for a value outside the listed actions, and then nothing is sent.
    return 0;
}

FileResult WindowLight::LoadProfile(const std::string& path)
{
    BusyScope busy;
    ProfileLoad load;
    {
        // The inner block ends the EnglishTexts scope before the window takes the load, so only
        // the reading of the file runs under it.
        const EnglishTexts forTheScript;
        load = LoadProfileSteps(path);
    }
    return m_window.LoadProfile(path, std::move(load));
}

void WindowLight::RunProfile(bool endless)
{
    BusyScope busy;
    m_window.StartProfileRun(endless);
}

void WindowLight::Stop()
{
    BusyScope busy;
    m_window.StopProfileRun(StopCause::Script);
}

bool WindowLight::Running() const
{
    return m_window.ProfileRunning();
}

int WindowLight::StepIndex() const
{
    // -1 while no profile runs, whatever step the window last ran.
    return m_window.ProfileRunning() ? m_window.RunningStep() : -1;
}

std::string WindowLight::JournalPath() const
{
    return m_window.JournalPath();
}

void WindowLight::SetListener(ILightListener* listener)
{
    m_window.SetRunListener(listener);
}

int WindowLight::Rescan()
{
    // Returns whatever count the window's search gives back.
    return m_window.LookForMoreControllers();
}
