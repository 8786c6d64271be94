#include <iostream>
#include <memory>

#include "BreathingClock.h"
#include "CVerrinApp.h"
#include "CommandLine.h"
#include "ControllerPorts.h"
#include "GuiApplication.h"
#include "QtPrompts.h"
#include "SerialBus.h"

int main(int argc, char* argv[])
{
    const CommandLine command = ParseCommandLine(argc, argv);
    switch (command.action) {
    case CommandLine::Action::Help:
        std::cout << UsageText();
        return 0;
    case CommandLine::Action::Version:
        std::cout << VersionText();
        return 0;
    case CommandLine::Action::Misuse:
        std::cerr << "verrin: " << command.error << "\n" << TRY_HELP_TEXT << "\n";
        return 2;
    case CommandLine::Action::Run:
        break;
    }

    const auto application = StartGuiApplication(argc, argv);
    const auto bus = command.ports.empty()
                         ? std::make_unique<SerialBus>()
                         : std::make_unique<SerialBus>(NamedControllerPorts(command.ports),
                                                       SerialBus::PortOrder::AsGiven);
    SystemClock systemClock;
    BreathingClock clock(systemClock);
    QtPrompts prompts;
    CVerrinApp theApp({*bus, clock, prompts}, command.profile, true, command.journalDir);
    theApp.InitInstance();
    return 0;
}
