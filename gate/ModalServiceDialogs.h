#pragma once

#include "Clock.h"
#include "ServiceGate.h"

// The gate's dialogs as the operator sees them: CPasswd, then calibDlg, each
// modal and each made afresh for every visit.
class ModalServiceDialogs final : public IServiceDialogs {
public:
    // `panelLetter` names the panel in the console's title; 0 for none.
    ModalServiceDialogs(IPrompts& prompts, IClock& clock, char panelLetter = 0)
        : m_prompts(prompts), m_clock(clock), m_panelLetter(panelLetter)
    {
    }

    std::optional<QString> AskPassword() override;
    void RunConsole(CReror& panel) override;

private:
    IPrompts& m_prompts;
    IClock& m_clock;
    char m_panelLetter;
};
