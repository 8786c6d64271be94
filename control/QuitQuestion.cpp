/*
 * Decides whether quitting needs a question and builds it from a QuitState copied in at
 * construction. KindOf ranks the state (unsaved steps, then a running profile, then lit panels),
 * and Needed, Make and Answer all switch on that one ranking. Because of this, the buttons Make
 * offers and the indices Answer reads stay in the same order. LitPanels turns panel objects into
 * the lit list the state carries, and StayLitText puts that list into words.
 */
#include "QuitQuestion.h"

#include <utility>

#include "CReror.h"
#include "ListedText.h"
#include "Scaling.h"

namespace {

constexpr const char* MSG_SAVE_BEFORE_QUITTING =
    QT_TRANSLATE_NOOP("Verrin", "Save changes to the profile before quitting?");
constexpr const char* MSG_QUIT_RUNNING =
    QT_TRANSLATE_NOOP("Verrin", "Quit Verrin? The running profile will be stopped and the panels switched off.");
constexpr const char* MSG_RUN_WILL_STOP =
    QT_TRANSLATE_NOOP("Verrin", "The running profile will be stopped and the panels switched off.");
constexpr const char* MSG_PANEL_STAYS_LIT = QT_TRANSLATE_NOOP("Verrin", "Panel %1 stays lit (%2) after Verrin quits.");
constexpr const char* MSG_PANELS_STAY_LIT = QT_TRANSLATE_NOOP("Verrin", "Panels %1 stay lit (%2) after Verrin quits.");
//: An intensity: "40 %".
constexpr const char* PERCENT = QT_TRANSLATE_NOOP("Verrin", "%1 %");
// The question and a second paragraph.
constexpr const char* TWO_PARAGRAPHS = "%1\n\n%2";

constexpr const char* BUTTON_SAVE = QT_TRANSLATE_NOOP("Verrin", "Save");
constexpr const char* BUTTON_QUIT_WITHOUT_SAVING = QT_TRANSLATE_NOOP("Verrin", "Quit Without Saving");
constexpr const char* BUTTON_STOP_AND_QUIT = QT_TRANSLATE_NOOP("Verrin", "Stop Run and Quit");
constexpr const char* BUTTON_SWITCH_OFF_AND_QUIT = QT_TRANSLATE_NOOP("Verrin", "Switch Off and Quit");
constexpr const char* BUTTON_QUIT = QT_TRANSLATE_NOOP("Verrin", "Quit");
constexpr const char* BUTTON_CANCEL = QT_TRANSLATE_NOOP("Verrin", "Cancel");

// "Panels A and C stay lit (40 %, 75 %) after Verrin quits."
std::string StayLitText(const std::vector<LitPanel>& lit)
{
    // Each letter comes from the panel's index, so index 2 gives C. For lit = {{0, 40}, {2, 75}}
    // the letters are A and C and the percents become "40 %, 75 %". A single entry {1, 20} picks
    // the singular text and names Panel B at 20 %.
    std::vector<std::string> letters;
    std::string percents;
    for (const LitPanel& panel : lit) {
        letters.push_back(std::string(1, static_cast<char>('A' + panel.index)));
        if (!percents.empty())
            percents += ", ";
        percents += Filled(Tr(PERCENT), {std::to_string(panel.percent)});
    }
    return Filled(Tr(lit.size() == 1 ? MSG_PANEL_STAYS_LIT : MSG_PANELS_STAY_LIT), {Listed(letters), percents});
}

enum class Kind { None, Unsaved, Running, Lit };

// Only the highest-ranked concern is returned. With unsaved steps and a running profile both
// present, the result is Unsaved, and Make adds the run as a second paragraph.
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
        // At most one extra paragraph is added: when a run is active and panels are also lit, only
        // the run's text appears.
        if (m_state.runActive)
            question.message.text = Filled(TWO_PARAGRAPHS, {Tr(MSG_SAVE_BEFORE_QUITTING), Tr(MSG_RUN_WILL_STOP)});
        else if (!m_state.litPanels.empty())
            question.message.text =
                Filled(TWO_PARAGRAPHS, {Tr(MSG_SAVE_BEFORE_QUITTING), StayLitText(m_state.litPanels)});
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
    // Cancel is last in every button list, so the last index makes it both the default and the
    // Escape answer. With no buttons, as for None, both are 0.
    question.defaultButton = question.escapeButton = question.buttons.empty() ? 0 : question.buttons.size() - 1;
    return question;
}

QuitAnswer QuitQuestion::Answer(std::size_t button) const
{
    switch (KindOf(m_state)) {
    case Kind::Unsaved:
        // Indices follow the button order set in Make. Any other index, including one out of
        // range, counts as Cancel.
        return button == 0 ? QuitAnswer::SaveThenQuit : button == 1 ? QuitAnswer::Quit : QuitAnswer::Cancel;
    case Kind::Running:
        return button == 0 ? QuitAnswer::Quit : QuitAnswer::Cancel;
    case Kind::Lit:
        return button == 0 ? QuitAnswer::SwitchOffThenQuit : button == 1 ? QuitAnswer::Quit : QuitAnswer::Cancel;
    case Kind::None:
        break;
    }
    // With nothing at stake no question is asked, so any answer means quitting.
    return QuitAnswer::Quit;
}

std::vector<LitPanel> LitPanels(std::span<const CReror> panels)
{
    std::vector<LitPanel> lit;
    for (std::size_t index = 0; index < panels.size(); ++index) {
        const CReror& panel = panels[index];
        // The index is the panel's position in the span, so letters stay tied to positions even
        // when earlier panels are dark. Simulated panels are left out.
        if (panel.m_outputOn && !panel.m_simulated)
            lit.push_back({static_cast<int>(index), LevelToPercent(panel.m_outputLevel)});
    }
    return lit;
}
