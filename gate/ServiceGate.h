#pragma once

#include <optional>

#include <QPoint>
#include <QString>
#include <Qt>

#include "Prompts.h"

class CReror;

// Runs the two modal dialogs behind the gate.
class IServiceDialogs {
public:
    virtual ~IServiceDialogs() = default;
    // The password typed, or nothing when the dialog was cancelled.
    virtual std::optional<QString> AskPassword() = 0;
    // The calibration console on one panel, until it is closed.
    virtual void RunConsole(CReror& panel) = 0;
};

// The main window's left-button handler for its own background: Shift shows
// where the click was; Ctrl in the service region asks for the password and
// opens the console on the selected panel. Nothing is remembered between clicks.
class ServiceGate {
public:
    ServiceGate(IPrompts& prompts, WindowRef owner, IServiceDialogs& dialogs)
        : m_prompts(prompts), m_owner(owner), m_dialogs(dialogs)
    {
    }

    // A mouse press on the window's background; only the left button counts.
    // `selected` is the panel the window shows, which the console would open on.
    void OnMousePress(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                      QPoint position, CReror& selected);

    // A left-button press with its key and button flags, at client pixels x, y.
    void OnLButtonDown(int flags, int x, int y, CReror& selected);

private:
    void Show(const QString& text);

    IPrompts& m_prompts;
    WindowRef m_owner;
    IServiceDialogs& m_dialogs;
};
