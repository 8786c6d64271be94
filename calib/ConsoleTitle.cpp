#include "ConsoleTitle.h"

#include "CReror.h"

namespace {

constexpr const char* DEMO_MODE_MARK = " \u2014 Demo Mode";

}  // namespace

std::string ConsoleTitle(const std::string& caption, char panelLetter, const CReror& panel)
{
    std::string title = caption + ": ";
    if (panelLetter != 0)
        title += std::string("panel ") + panelLetter + ", ";
    title += "serial " + panel.m_serial;
    if (panel.m_simulated)
        title += DEMO_MODE_MARK;
    return title;
}
