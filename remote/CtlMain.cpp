// verrinctl: drives the light from a shell or a script, through the running
// verrin over the session bus, or on the controllers themselves when no
// program runs.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDBusConnection>

#include "CtlChart.h"
#include "CtlCommand.h"
#include "CtlRun.h"
#include "DBusLight.h"
#include "HeadlessLight.h"
#include "SerialBus.h"
#include "SessionBusProbe.h"
#include "StopOnSignal.h"

namespace {

int Finish(const LightReply& reply)
{
    if (!reply.Ok())
        std::cerr << "verrinctl: " << reply.message << std::endl;
    else if (!reply.note.empty())
        std::cerr << "verrinctl: " << reply.note << std::endl;
    return ExitStatusOf(reply.refusal);
}

// No program holds the controllers: verrinctl opens them itself, the ones
// named with --port or else those found by their USB id.
int RunWithoutProgram(const CtlCommand& command)
{
    const auto bus = command.ports.empty()
                         ? std::make_unique<SerialBus>()
                         : std::make_unique<SerialBus>(NamedControllerPorts(command.ports),
                                                       SerialBus::PortOrder::AsGiven);
    // A write to a closed output fails with EPIPE instead of ending the
    // process while it holds the controllers; during a run it stops the run.
    std::signal(SIGPIPE, SIG_IGN);
    SystemClock clock;
    HeadlessLight light(*bus, clock, std::cin, std::cerr);
    light.SetJournalFolder(command.journalDir);
    if (!light.Open()) {
        if (light.OpenFailure().empty())
            return Finish({Refusal::NoLight, "no controller found (verrin is not running either)"});
        return Finish({Refusal::NoLight, "no controller could be used (verrin is not running either): " +
                                             light.OpenFailure()});
    }
    // However verrinctl is ended (Ctrl+C, kill, the terminal closed, its
    // output piped into a reader that has gone), a profile ends as Stop ends
    // it: panels off.
    const StopOnSignal interrupt({SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT}, [&light](int) {
        light.StopBySignal();
        light.Stop();
    });
    LightRequests requests(light);
    const int status = Finish(RunCtlCommand(requests, command, std::cout));
    // An interrupt or a termination request is how a script stops a run it
    // waits for; the others are reported as the shell reports a signal.
    const int signal = StopOnSignal::FirstSignal();
    if (signal == 0 || signal == SIGINT || signal == SIGTERM)
        return status;
    return 128 + signal;
}

int Run(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (IsChartCommand(args))
        return RunChartCommand(args, argc, argv);
    const CtlCommand command = ParseCtlCommand(args);
    switch (command.verb) {
    case CtlCommand::Verb::Help:
        std::cout << CtlUsageText();
        return 0;
    case CtlCommand::Verb::Version:
        std::cout << CtlVersionText();
        return 0;
    case CtlCommand::Verb::Misuse:
        std::cerr << "verrinctl: " << command.error << " (see verrinctl --help)" << std::endl;
        return EXIT_USAGE;
    default:
        break;
    }

    QCoreApplication application(argc, argv);
    // The library would wait 25 s for a bus that does not answer, and the
    // controllers cannot be opened here while a program may hold them.
    if (ProbeSessionBus(std::chrono::milliseconds(2000)) == BusProbe::Silent)
        return Finish({Refusal::NoAnswer, "the session bus does not answer within 2 s; nothing was done"});
    // A connection of verrinctl's own, not Qt's shared session bus: that one
    // holds back what arrives before the event loop first turns, and on
    // resuming hands out what arrives at that moment ahead of what it held.
    // A run's first steps arrive while RunProfile is being called, so with
    // --wait "run ended" could be printed before them.
    DBusLight program(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "verrinctl"));
    const LightReply reply = RunCtlCommand(program, command, std::cout);
    if (reply.refusal != Refusal::NoLight)
        return Finish(reply);
    if (!WorksWithoutProgram(command))
        return Finish({Refusal::NoLight, "verrin is not running, and this command needs it"});
    return RunWithoutProgram(command);
}

}  // namespace

// Qt D-Bus's own thread may still be handing out a message from the bus while
// the process's static objects are taken down, and then warns on stderr,
// where a script reads verrinctl's one-line messages. Everything of verrinctl's
// own is over once Run returns, so the process ends there.
int main(int argc, char* argv[])
{
    const int status = Run(argc, argv);
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}
