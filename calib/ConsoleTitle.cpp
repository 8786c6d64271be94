#include "ConsoleTitle.h"

#include "CReror.h"
#include "OperatorText.h"

namespace {

constexpr const char* TITLE_PANEL_SERIAL = QT_TRANSLATE_NOOP("Verrin", "%1: panel %2, serial %3");
constexpr const char* TITLE_SERIAL = QT_TRANSLATE_NOOP("Verrin", "%1: serial %2");
constexpr const char* DEMO_MODE_MARK = QT_TRANSLATE_NOOP("Verrin", "%1 — Demo Mode");

}  // namespace

// The caption is translated here, so callers pass it untranslated.
std::string ConsoleTitle(const std::string& caption, char panelLetter, const CReror& panel)
{
    const std::string shown = Tr(caption.c_str());
    // A letter of 0 picks the shorter template, which has no panel slot.
    std::string title = panelLetter != 0
                            ? Filled(Tr(TITLE_PANEL_SERIAL), {shown, std::string(1, panelLetter), panel.m_serial})
                            : Filled(Tr(TITLE_SERIAL), {shown, panel.m_serial});
    // The demo mark wraps the finished title, so it follows either form.
    if (panel.m_simulated)
        title = Filled(Tr(DEMO_MODE_MARK), {title});
    return title;
}
