#pragma once

#include <string>

#include <QObject>
#include <QTimer>

#include "Activation.h"

class CVerrinDlg;
class IPrompts;

// The main window taking over a second start of the program: it comes to
// the front, and a profile it was handed is opened as Open opens it, once
// no box of the window's waits for the operator. Steps that are not saved
// are asked about first.
class WindowActivation final : public QObject, public IActivation {
public:
    WindowActivation(CVerrinDlg& window, IPrompts& prompts);

    void Activate() override;
    void Open(const std::string& path) override;

private:
    void OpenWhenFree();
    bool MayReplaceSteps(const std::string& path);

    CVerrinDlg& m_window;
    IPrompts& m_prompts;
    std::string m_pending;  // the profile still to open; empty for none
    QTimer m_retry;
};

// The question before a profile handed over replaces unsaved steps.
std::string SaveBeforeOpeningText(const std::string& path);
