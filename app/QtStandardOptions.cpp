/*
 * Sorts a command-line argument into one of Qt's option kinds. Whole names that take a value or
 * stand alone are matched exactly, and the forms that carry a value after "=" are matched by
 * prefix. The lists are fixed-size arrays searched linearly, so adding a name also means raising
 * the array's size.
 */
#include "QtStandardOptions.h"

#include <array>

namespace {

// QGuiApplication's options, X11's among them, and QApplication's.
constexpr std::array<std::string_view, 14> VALUE_OPTIONS = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-qwindowicon",
    "-qwindowtitle", "-session", "-display", "-geometry", "-style", "-stylesheet", "-name", "-title"};
constexpr std::array<std::string_view, 4> FLAG_OPTIONS = {"-reverse", "-widgetcount", "-sync", "-nograb"};
// The options Qt also reads with their value joined by "=".
constexpr std::array<std::string_view, 3> JOINED_OPTIONS = {"-style=", "-stylesheet=", "-qmljsdebugger="};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name)
{
    for (std::string_view known : names)
        if (known == name)
            return true;
    return false;
}

}  // namespace

QtOption ClassifyQtOption(std::string_view argument)
{
    if (Contains(VALUE_OPTIONS, argument))
        return QtOption::TakesValue;
    if (Contains(FLAG_OPTIONS, argument))
        return QtOption::Flag;
    // Exact names are tried first, so "-style" alone takes the next argument, while
    // "-style=fusion" only matches here by prefix and counts as a Flag.
    for (std::string_view joined : JOINED_OPTIONS)
        if (argument.starts_with(joined))
            return QtOption::Flag;
    return QtOption::None;
}
