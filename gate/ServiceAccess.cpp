/*
 * Turns a typed password, and a mouse event's buttons and keys, into what the service gate tests
 * and reports.
 */
#include "ServiceAccess.h"

bool PasswordMatches(const QString& typed)
{
    // The expected text is read as Latin-1; any difference, even a trailing space or a change of
    // case, refuses.
    return QString::compare(typed, QString::fromLatin1(SERVICE_PASSWORD), Qt::CaseSensitive) == 0;
}

int MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    int flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    return flags;
}

QString ClickReport(int x, int y, int flags)
{
    // Ctrl with the left button gives flags 9 and control 8.
    return QStringLiteral("x:%1 y:%2 flags:%3 control: %4").arg(x).arg(y).arg(flags).arg(flags & MK_CONTROL);
}
