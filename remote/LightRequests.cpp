/*
 * Checks a script's requests before passing them to an ILightControl, and turns each outcome into
 * a LightReply with a one-line message. Each request here first refuses with Busy while the light
 * waits for the operator. Panel commands then check the letter against the panels on offer and the
 * percent against 0..100, and only then call Apply. Loads check the file's shape and the unsaved
 * steps before the light replaces its profile.
 */
#include "LightRequests.h"

#include "ProfileShape.h"
#include "ScriptTexts.h"

namespace {

constexpr const char* PANEL_LETTERS[] = {"A", "B", "C", "D"};

}  // namespace

int PanelIndexOfLetter(const std::string& letter)
{
    // Anything but one character, the empty string included, gives -1.
    if (letter.size() != 1)
        return -1;
    // Lower-case a to d are raised to upper case; e.g. "c" gives 'C' and index 2, while "e" or "E"
    // gives -1.
    const char upper = (letter[0] >= 'a' && letter[0] <= 'd') ? static_cast<char>(letter[0] - 'a' + 'A') : letter[0];
    return (upper >= 'A' && upper <= 'D') ? upper - 'A' : -1;
}

bool TakesPercent(PanelAction action)
{
    return action == PanelAction::SetIntensity || action == PanelAction::ArmTrigger ||
           action == PanelAction::SetPowerOn;
}

std::string BusyText()
{
    return "verrin is waiting for the operator (a box, dialog or pause is open); nothing was done";
}

std::string RunMustEndText()
{
    return "A profile is running: the run must end before controllers are looked for.";
}

std::string UnsavedStepsText()
{
    return "the profile in the window has unsaved changes; nothing was loaded";
}

std::string PanelNotOfferedText(const std::string& letter, int offered)
{
    const std::string last = PANEL_LETTERS[offered - 1];
    // With offered 3, last is "C" and the text reads "panels A to C are"; 1 and 2 get their own
    // wording.
    const std::string range = offered == 1 ? "only panel A is"
                              : offered == 2 ? "panels A and B are"
                                             : "panels A to " + last + " are";
    return "no panel \"" + letter + "\": " + range + " on offer";
}

std::string PercentOutOfRangeText(std::int32_t percent)
{
    return "percent " + std::to_string(percent) + " is outside 0 to 100; nothing was sent";
}

std::string LinkFailureText(const std::string& letter, std::int32_t status)
{
    return "panel " + letter + " " + LinkStatusWords(status) + " (link status " + std::to_string(status) + ")";
}

LightReply LightRequests::ListPanels(std::vector<PanelInfo>& panels)
{
    if (m_light.WaitsForOperator())
        return {Refusal::Busy, BusyText()};
    panels = m_light.Panels();
    return {};
}

LightReply LightRequests::Panel(const std::string& letter, PanelAction action, std::int32_t percent)
{
    if (m_light.WaitsForOperator())
        return {Refusal::Busy, BusyText()};
    const int offered = static_cast<int>(m_light.Panels().size());
    const int index = PanelIndexOfLetter(letter);
    // The index is checked against the count of panels offered; e.g. with 2 offered, "c" (index 2)
    // is refused.
    if (index < 0 || index >= offered)
        return {Refusal::InvalidArgs, PanelNotOfferedText(letter, offered)};
    // The percent is checked only for actions that take one; the others pass 0 to Apply, whatever
    // was given.
    if (TakesPercent(action) && (percent < 0 || percent > 100))
        return {Refusal::InvalidArgs, PercentOutOfRangeText(percent)};
    const std::int32_t status = m_light.Apply(index, action, TakesPercent(action) ? percent : 0);
    // A nonzero status means the command went out but was not acknowledged; the letter in the text
    // comes from the index, so it is always upper case.
    if (status != 0)
        return {Refusal::Link, LinkFailureText(PANEL_LETTERS[index], status), status};
    return {};
}

LightReply LightRequests::LoadProfile(const std::string& path, UnsavedSteps unsaved)
{
    if (m_light.WaitsForOperator())
        return {Refusal::Busy, BusyText()};
    // The shape check comes before the unsaved check, so a bad path is refused without asking
    // about the steps.
    if (!LooksLikeProfile(path))
        return {Refusal::File, NotAProfileText(path)};
    // Discard skips the unsaved check entirely.
    if (unsaved == UnsavedSteps::Keep && m_light.HasUnsavedSteps())
        return {Refusal::Unsaved, UnsavedStepsText()};
    const FileResult result = m_light.LoadProfile(path);
    if (result.status != FileStatus::Ok)
        return {Refusal::File, ProfileFileFailureText(path, result)};
    return {};
}

LightReply LightRequests::RunProfile(bool endless)
{
    if (m_light.WaitsForOperator())
        return {Refusal::Busy, BusyText()};
    m_light.RunProfile(endless);
    return {};
}

LightReply LightRequests::Stop()
{
    if (m_light.WaitsForOperator())
        return {Refusal::Busy, BusyText()};
    m_light.Stop();
    return {};
}

LightReply LightRequests::Rescan(int& taken)
{
    // Zeroed first, so every refusal reports 0.
    taken = 0;
    if (m_light.WaitsForOperator())
        return {Refusal::Busy, BusyText()};
    // Refused during a run with Busy, but with its own text.
    if (m_light.Running())
        return {Refusal::Busy, RunMustEndText()};
    taken = m_light.Rescan();
    return {};
}
