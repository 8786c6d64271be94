/*
 * Turns argv into a CommandLine: help and version end the scan at once, Qt's standard options are
 * skipped together with their values, each --port adds the next controller's path, and one bare
 * argument is the profile. Any error returns a Misuse with a one-line reason and drops everything
 * parsed so far. UsageText and VersionText give the texts printed for help and version.
 */
#include "CommandLine.h"

#include <string_view>

#include "QtStandardOptions.h"
#include "VerrinVersion.h"

namespace {

// Records exist for panels A to D only.
constexpr std::size_t MAX_PORTS = 4;

constexpr std::string_view PORT_OPTION = "--port";

// Starts from a fresh CommandLine, so ports and a profile read before the error are not returned.
CommandLine Only(CommandLine::Action action, std::string error = {})
{
    CommandLine command;
    command.action = action;
    command.error = std::move(error);
    return command;
}

CommandLine Misuse(std::string error)
{
    return Only(CommandLine::Action::Misuse, std::move(error));
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    CommandLine command;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Help or version seen before any misuse ends the scan; later arguments are never checked.
        if (argument == "--help" || argument == "-h")
            return Only(CommandLine::Action::Help);
        if (argument == "--version")
            return Only(CommandLine::Action::Version);

        switch (ClassifyQtOption(argument)) {
        case QtOption::TakesValue:
            if (i + 1 >= argc)
                return Misuse("option '" + std::string(argument) + "' needs a value");
            // Steps over the option's value so that it is not taken as the profile.
            ++i;
            continue;
        case QtOption::Flag:
            continue;
        case QtOption::None:
            break;
        }

        std::string_view port;
        if (argument == PORT_OPTION) {
            if (i + 1 >= argc)
                return Misuse("option '--port' needs a path");
            // The next argument is the path even when it starts with a dash.
            port = argv[++i];
        } else if (argument.starts_with("--port=")) {
            // Skips '--port' and the '=': '--port=/dev/ttyS0' gives '/dev/ttyS0'.
            port = argument.substr(PORT_OPTION.size() + 1);
        } else if (argument.starts_with("-")) {
            return Misuse("unknown option '" + std::string(argument) + "'");
        } else if (command.profile.empty()) {
            command.profile = argument;
            continue;
        } else {
            return Misuse("only one profile can be given");
        }
        // Catches both '--port=' and an empty path after '--port'.
        if (port.empty())
            return Misuse("option '--port' needs a path");
        // A fifth port is refused before it is added, so at most four reach the result.
        if (command.ports.size() == MAX_PORTS)
            return Misuse("at most four ports can be given (panels A to D)");
        command.ports.emplace_back(port);
    }
    return command;
}

std::string UsageText()
{
    return "Usage: verrin [--port PATH]... [PROFILE]\n"
           "Controls the Orvex Reror LED light source: up to four panels, A to D.\n"
           "Opens PROFILE, when given, as Open would once the window is up. While verrin\n"
           "already runs on this desktop, its window comes to the front and opens PROFILE.\n"
           "\n"
           "  --port PATH   use the serial port PATH as the next controller (A, B, C, D)\n"
           "                instead of the USB-serial ports with the controllers' USB id;\n"
           "                give it once for each controller, at most four times\n"
           "  -h, --help    print this help and exit\n"
           "  --version     print the version and exit\n"
           "\n"
           "Qt's standard options are taken as well (-platform NAME, -style STYLE,\n"
           "-stylesheet FILE, ...).\n"
           "\n"
           "Without a controller the program runs in Demo Mode: four simulated panels.\n";
}

std::string VersionText()
{
    return "verrin " VERRIN_VERSION "\n";
}
