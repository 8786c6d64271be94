#include "CommandLine.h"

#include <string_view>

#include "VerrinVersion.h"

namespace {

// Records exist for panels A to D only.
constexpr std::size_t MAX_PORTS = 4;

constexpr std::string_view PORT_OPTION = "--port";

CommandLine Misuse(std::string error)
{
    CommandLine misuse;
    misuse.action = CommandLine::Action::Misuse;
    misuse.error = std::move(error);
    return misuse;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    CommandLine command;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h")
            return CommandLine{CommandLine::Action::Help, {}, {}};
        if (argument == "--version")
            return CommandLine{CommandLine::Action::Version, {}, {}};

        std::string_view port;
        if (argument == PORT_OPTION) {
            if (i + 1 >= argc)
                return Misuse("option '--port' needs a path");
            port = argv[++i];
        } else if (argument.starts_with("--port=")) {
            port = argument.substr(PORT_OPTION.size() + 1);
        } else if (argument.starts_with("-")) {
            return Misuse("unknown option '" + std::string(argument) + "'");
        } else {
            return Misuse("unexpected argument '" + std::string(argument) + "'");
        }
        if (port.empty())
            return Misuse("option '--port' needs a path");
        if (command.ports.size() == MAX_PORTS)
            return Misuse("at most four ports can be given (panels A to D)");
        command.ports.emplace_back(port);
    }
    return command;
}

std::string UsageText()
{
    return "Usage: verrin [--port PATH]...\n"
           "Controls the Orvex Reror LED light source: up to four panels, A to D.\n"
           "\n"
           "  --port PATH   use the serial port PATH as the next controller (A, B, C, D)\n"
           "                instead of the USB-serial ports with the controllers' USB id;\n"
           "                give it once for each controller, at most four times\n"
           "  -h, --help    print this help and exit\n"
           "  --version     print the version and exit\n"
           "\n"
           "Without a controller the program runs in Demo Mode: four simulated panels.\n";
}

std::string VersionText()
{
    return "verrin " VERRIN_VERSION "\n";
}
