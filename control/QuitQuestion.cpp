#include "QuitQuestion.h"

#include <utility>

#include "CReror.h"
#include "ListedText.h"
#include "Scaling.h"

namespace {

constexpr const char* MSG_SAVE_BEFORE_QUITTING = "Save changes to the profile before quitting?";
constexpr const char* MSG_QUIT_RUNNING = "Quit Verrin? The running profile will be stopped and the panels switched off.";
constexpr const char* MSG_RUN_WILL_STOP = "The running profile will be stopped and the panels switched off.";

constexpr const char* BUTTON_SAVE = "Save";
constexpr const char* BUTTON_QUIT_WITHOUT_SAVING = "Quit Without Saving";
constexpr const char* BUTTON_STOP_AND_QUIT = "Stop Run and Quit";
constexpr const char* BUTTON_SWITCH_OFF_AND_QUIT = "Switch Off and Quit";
constexpr const char* BUTTON_QUIT = "Quit";
constexpr const char* BUTTON_CANCEL = "Cancel";

// "Panels A and C stay lit (40 %, 75 %) after Verrin quits."
std::string StayLitText(const std::vector<LitPanel>& lit)
{
    std::vector<std::string> letters;
    std::string percents;
    for (const LitPanel& panel : lit) {
        letters.push_back(std::string(1, static_cast<char>('A' + panel.index)));
        if (!percents.empty())
            percents += ", ";
        percents += std::to_string(panel.percent) + " %";
    }
    const bool one = lit.size() == 1;
    return std::string(one ? "Panel " : "Panels ") + Listed(letters) + (one ? " stays lit (" : " stay lit (") +
           percents + ") after Verrin quits.";
}

enum class Kind { None, Unsaved, Running, Lit };

Kind KindOf(const QuitState& state)
{
    if (state.unsavedSteps)
        return Kind::Unsaved;
    if (state.runActive)
        return Kind::Running;
    if (!state.litPanels.empty())
        return Kind::Lit;
    return Kind::None;
}

}  // namespace

QuitQuestion::QuitQuestion(QuitState state) : m_state(std::move(state)) {}

bool QuitQuestion::Needed() const
{
    return KindOf(m_state) != Kind::None;
}

Question QuitQuestion::Make(WindowRef owner) const
{
    Question question;
    question.message = {"", "", MessageIcon::Exclamation, owner};
    switch (KindOf(m_state)) {
    case Kind::Unsaved:
        question.message.text = MSG_SAVE_BEFORE_QUITTING;
        if (m_state.runActive)
            question.message.text += std::string("\n\n") + MSG_RUN_WILL_STOP;
        else if (!m_state.litPanels.empty())
            question.message.text += "\n\n" + StayLitText(m_state.litPanels);
        question.buttons = {BUTTON_SAVE, BUTTON_QUIT_WITHOUT_SAVING, BUTTON_CANCEL};
        break;
    case Kind::Running:
        question.message.text = MSG_QUIT_RUNNING;
        question.buttons = {BUTTON_STOP_AND_QUIT, BUTTON_CANCEL};
        break;
    case Kind::Lit:
        question.message.text = StayLitText(m_state.litPanels);
        question.buttons = {BUTTON_SWITCH_OFF_AND_QUIT, BUTTON_QUIT, BUTTON_CANCEL};
        break;
    case Kind::None:
        break;
    }
    question.defaultButton = question.escapeButton = question.buttons.empty() ? 0 : question.buttons.size() - 1;
    return question;
}

QuitAnswer QuitQuestion::Answer(std::size_t button) const
{
    switch (KindOf(m_state)) {
    case Kind::Unsaved:
        return button == 0 ? QuitAnswer::SaveThenQuit : button == 1 ? QuitAnswer::Quit : QuitAnswer::Cancel;
    case Kind::Running:
        return button == 0 ? QuitAnswer::Quit : QuitAnswer::Cancel;
    case Kind::Lit:
        return button == 0 ? QuitAnswer::SwitchOffThenQuit : button == 1 ? QuitAnswer::Quit : QuitAnswer::Cancel;
    case Kind::None:
        break;
    }
    return QuitAnswer::Quit;
}

std::vector<LitPanel> LitPanels(std::span<const CReror> panels)
{
    std::vector<LitPanel> lit;
    for (std::size_t index = 0; index < panels.size(); ++index) {
        const CReror& panel = panels[index];
        if (panel.m_outputOn && !panel.m_simulated)
            lit.push_back({static_cast<int>(index), LevelToPercent(panel.m_outputLevel)});
    }
    return lit;
}
