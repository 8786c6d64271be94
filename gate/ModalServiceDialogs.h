#pragma once

#include "Clock.h"
#include "ServiceGate.h"

// The gate's dialogs as the operator sees them: CPasswd, then calibDlg, each
// modal and each made afresh for every visit.
class ModalServiceDialogs final : public IServiceDialogs {
public:
    ModalServiceDialogs(IPrompts& prompts, IClock& clock) : m_prompts(prompts), m_clock(clock) {}

    std::optional<QString> AskPassword() override;
    void RunConsole(CReror& panel) override;

private:
    IPrompts& m_prompts;
    IClock& m_clock;
};
