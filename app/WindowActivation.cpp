#include "WindowActivation.h"

#include <filesystem>
#include <utility>

#include <QApplication>

#include "CVerrinDlg.h"
#include "OperatorText.h"
#include "Prompts.h"

namespace {

// How often a profile handed over while a box is open looks again.
constexpr int RETRY_MS = 200;

enum OpenButton : std::size_t { SAVE, OPEN_WITHOUT_SAVING, CANCEL };

void BringToFront(QWidget& window)
{
    if (window.isMinimized())
        window.showNormal();
    window.raise();
    window.activateWindow();
    // A box of the window's stays above it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &window) {
        modal->raise();
        modal->activateWindow();
    }
}

}  // namespace

std::string SaveBeforeOpeningText(const std::string& path)
{
    return Filled(Tr(QT_TRANSLATE_NOOP("Verrin", "Save changes to the profile before opening %1?")),
                  {std::filesystem::path(path).filename().string()});
}

WindowActivation::WindowActivation(CVerrinDlg& window, IPrompts& prompts) : m_window(window), m_prompts(prompts)
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &WindowActivation::OpenWhenFree);
}

void WindowActivation::Activate()
{
    BringToFront(m_window);
}

// Answered at once: the second start ends without waiting for the operator,
// and a later one replaces a profile still waiting here.
void WindowActivation::Open(const std::string& path)
{
    BringToFront(m_window);
    m_pending = path;
    m_retry.start(0);
}

void WindowActivation::OpenWhenFree()
{
    if (m_window.WaitsForOperator()) {
        m_retry.start(RETRY_MS);
        return;
    }
    const std::string path = std::exchange(m_pending, {});
    if (!path.empty() && MayReplaceSteps(path))
        m_window.OpenProfileFile(path);
}

// The close-confirmation pattern of quitting, with Cancel the default.
bool WindowActivation::MayReplaceSteps(const std::string& path)
{
    if (!m_window.HasUnsavedSteps())
        return true;
    Question question;
    question.message = {SaveBeforeOpeningText(path), "", MessageIcon::Exclamation,
                        static_cast<const QWidget*>(&m_window)};
    question.buttons = {QT_TRANSLATE_NOOP("Verrin", "Save"), QT_TRANSLATE_NOOP("Verrin", "Open Without Saving"),
                        QT_TRANSLATE_NOOP("Verrin", "Cancel")};
    question.defaultButton = question.escapeButton = CANCEL;
    switch (m_prompts.Ask(question)) {
    case SAVE:
        m_window.SaveProfile();
        return !m_window.HasUnsavedSteps();
    case OPEN_WITHOUT_SAVING:
        return true;
    default:
        return false;
    }
}
