/*
 * Each call builds a fresh dialog on the stack and runs it modally, so nothing survives between
 * visits.
 */
#include "ModalServiceDialogs.h"

#include "CPasswd.h"
#include "calibDlg.h"

std::optional<QString> ModalServiceDialogs::AskPassword()
{
    CPasswd password;
    // Cancel, or any close other than OK, gives no password.
    if (password.exec() != QDialog::Accepted)
        return std::nullopt;
    return password.m_password;
}

void ModalServiceDialogs::RunConsole(CReror& panel)
{
    calibDlg console(panel, m_prompts, m_clock);
    console.SetPanelLetter(m_panelLetter);
    console.DoModal();
}
