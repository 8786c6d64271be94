#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Prompts.h"

class CReror;

// A panel that would stay lit after the program ends.
struct LitPanel {
    int index;  // 0 for panel A
    std::int32_t percent;
};

// What ending the program would lose or leave behind.
struct QuitState {
    bool unsavedSteps = false;
    bool runActive = false;
    std::vector<LitPanel> litPanels;
};

enum class QuitAnswer { Cancel, Quit, SaveThenQuit, SwitchOffThenQuit };

// The one question asked before the program ends, in the desktop's usual
// close-confirmation pattern: Cancel is the default and Escape's answer.
// Unsaved steps come first; a run that will be stopped, or panels that will
// stay lit, are said in the same box.
class QuitQuestion {
public:
    explicit QuitQuestion(QuitState state);

    // Nothing to lose and nothing left lit: the program ends without a question.
    bool Needed() const;
    Question Make(WindowRef owner) const;
    QuitAnswer Answer(std::size_t button) const;

private:
    QuitState m_state;
};

// The panels that are really lit: simulated panels light nothing.
std::vector<LitPanel> LitPanels(std::span<const CReror> panels);
