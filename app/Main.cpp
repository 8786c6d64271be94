#include <future>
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
    // The bus is asked on a thread of its own while the window is built; the
    // window waits for the answer before it opens a port or shows anything.
    std::future<Launch> launch = std::async(std::launch::async, HandOverToRunningProgram, command.profile);
    const IconReadAhead icon;
    readAhead.AwaitFonts();
    int exitStatus = 0;
    const auto awaitStart = [&launch, &exitStatus] {
        switch (launch.get()) {
        case Launch::HandedOver:
            return StartDecision::End;
        case Launch::Refused:
            exitStatus = 1;
            return StartDecision::End;
        case Launch::SilentBus:
            // Asked once: each look at a silent bus holds the start for its time-out.
            std::cerr << LightService::SilentBusText() << "\n";
            return StartDecision::Run;
        case Launch::First:
            break;
        }
        return StartDecision::RunOnSessionBus;
    };
    const auto bus = command.ports.empty()
                         ? std::make_unique<SerialBus>(SerialBus::FirstUsbList{ports.Take()})
                         : std::make_unique<SerialBus>(ports.Take(), SerialBus::PortOrder::AsGiven);
    SystemClock systemClock;
    BreathingClock clock(systemClock);
    QtPrompts prompts;
    CVerrinApp theApp({*bus, clock, prompts}, command.profile, awaitStart, command.journalDir);
    theApp.InitInstance();
    return exitStatus;
}
