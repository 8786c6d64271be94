/*
 * A left click ends in one of three outcomes: a position report when Shift is held, the password
 * and then the console when Ctrl is held inside the service region, or nothing.
 */
#include "ServiceGate.h"

#include "CReror.h"
#include "OperatorText.h"
#include "ServiceAccess.h"

void ServiceGate::OnMousePress(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                               QPoint position, CReror& selected)
{
    if (button != Qt::LeftButton)
        return;
    OnLButtonDown(MouseFlags(buttons, modifiers), position.x(), position.y(), selected);
}

void ServiceGate::OnLButtonDown(int flags, int x, int y, CReror& selected)
{
    // Shift wins over Ctrl, so a Shift+Ctrl click in the region only reports and never asks.
    if (flags & MK_SHIFT)
        return Show(ClickReport(x, y, flags));
    if (!InServiceRegion(x, y) || !(flags & MK_CONTROL))
        return;

    const std::optional<QString> typed = m_dialogs.AskPassword();
    if (!typed)
        return;
    // A wrong password gets a message, while a cancelled dialog returned silently above.
    if (!PasswordMatches(*typed))
        return Show(QString::fromUtf8(QT_TRANSLATE_NOOP("Verrin", "Invalid Password.")));
    m_dialogs.RunConsole(selected);
}

void ServiceGate::Show(const QString& text)
{
    m_prompts.ShowMessage({text.toStdString(), "", MessageIcon::None, m_owner});
}
