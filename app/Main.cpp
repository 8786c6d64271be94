#include <iostream>
#include <memory>

#include "BreathingClock.h"
#include "CVerrinApp.h"
#include "CommandLine.h"
#include "GuiApplication.h"
#include "LightService.h"
#include "PortsReadAhead.h"
#include "QtPrompts.h"
#include "SecondLaunch.h"
#include "SerialBus.h"
#include "StartUpReadAhead.h"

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

    PortsReadAhead ports(command.ports);
    StartUpReadAhead readAhead;
    const auto application = StartGuiApplication(argc, argv);
    // Before discovery and its boxes: a second start only brings the running
    // program to the front.
    const Launch launch = HandOverToRunningProgram(command.profile);
    readAhead.AwaitFonts();
    switch (launch) {
    case Launch::HandedOver:
        return 0;
    case Launch::Refused:
        return 1;
    case Launch::SilentBus:
        // Asked once: each look at a silent bus holds the start for its time-out.
        std::cerr << LightService::SilentBusText() << "\n";
        break;
    case Launch::First:
        break;
    }
    // Only once the program is sure to go on: one that ended above would end
    // with the decoding thread still using the application's image plugins.
    readAhead.DecodeApplicationIcon();
    const auto bus = command.ports.empty()
                         ? std::make_unique<SerialBus>(SerialBus::FirstUsbList{ports.Take()})
                         : std::make_unique<SerialBus>(ports.Take(), SerialBus::PortOrder::AsGiven);
    SystemClock systemClock;
    BreathingClock clock(systemClock);
    QtPrompts prompts;
    CVerrinApp theApp({*bus, clock, prompts}, command.profile, launch == Launch::First, command.journalDir);
    theApp.InitInstance();
    return 0;
}
