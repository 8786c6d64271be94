/*
 * Parses verrinctl's arguments into a CtlCommand without Qt, and holds the help and version texts
 * and the mapping from a refusal to an exit status. ParseCtlCommand first sorts out the options
 * wherever they stand on the line, then dispatches on the first plain word; the panel verbs go
 * through PanelCommand. Any problem returns a command whose verb is Misuse and whose error names
 * it, which the caller prints before exiting with EXIT_USAGE.
 */
#include "CtlCommand.h"

#include <charconv>

#include "VerrinVersion.h"

namespace {

bool ReadPercent(const std::string& text, std::int32_t& percent)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, percent);
    // from_chars accepts a leading minus, so "-5" parses here and is turned away later as outside
    // 0 to 100; "5%" stops early and fails.
    return error == std::errc() && stop == end && !text.empty();
}

// The verb keeps its default, Misuse, so only the message needs setting.
CtlCommand Misuse(std::string error)
{
    CtlCommand command;
    command.error = std::move(error);
    return command;
}

// set PANEL PERCENT, off PANEL, trigger PANEL PERCENT|off, power-on PANEL PERCENT|off
CtlCommand PanelCommand(const std::string& verb, const std::vector<std::string>& words)
{
    CtlCommand command;
    command.verb = CtlCommand::Verb::Panel;
    // off takes a panel only; set, trigger and power-on take a panel and a level.
    const bool takesLevel = verb != "off";
    // E.g. set A has one word where two are needed and is a misuse.
    if (words.size() != (takesLevel ? 2u : 1u))
        return Misuse(verb + (takesLevel ? " takes a panel and a percent" : " takes a panel"));
    command.panel = words[0];
    if (verb == "off") {
        command.action = PanelAction::Off;
        return command;
    }
    // Only trigger and power-on accept off as the level; set A off fails as not a percent.
    const bool canSwitchOff = verb != "set";
    if (canSwitchOff && words[1] == "off") {
        command.action = verb == "trigger" ? PanelAction::TriggerOff : PanelAction::PowerOnOff;
        return command;
    }
    if (!ReadPercent(words[1], command.percent))
        return Misuse("\"" + words[1] + "\" is not a percent" + (canSwitchOff ? " or off" : ""));
    // A misuse whether or not a light is there to refuse it.
    if (command.percent < 0 || command.percent > 100)
        return Misuse("percent " + words[1] + " is outside 0 to 100");
    // Reached only with a level from 0 to 100: set becomes SetIntensity, trigger ArmTrigger,
    // power-on SetPowerOn.
    command.action = verb == "set"       ? PanelAction::SetIntensity
                     : verb == "trigger" ? PanelAction::ArmTrigger
                                         : PanelAction::SetPowerOn;
    return command;
}

}  // namespace

CtlCommand ParseCtlCommand(const std::vector<std::string>& args)
{
    std::vector<std::string> words;
    std::vector<std::string> ports;
    std::string journalDir;
    bool endless = false;
    bool wait = false;
    bool discard = false;
    // Help and version answer at once, so --help --bogus shows help, while --bogus --help is a
    // misuse because the unknown option is met first.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            CtlCommand help;
            help.verb = CtlCommand::Verb::Help;
            return help;
        }
        if (arg == "--version") {
            CtlCommand version;
            version.verb = CtlCommand::Verb::Version;
            return version;
        }
        if (arg == "--port") {
            if (i + 1 >= args.size())
                return Misuse("--port needs a path");
            // The next argument is taken as the path whatever it looks like, even one starting
            // with a dash.
            ports.push_back(args[++i]);
        } else if (arg.rfind("--port=", 0) == 0) {
            // 7 is the length of "--port=", so --port=X gives X.
            ports.push_back(arg.substr(7));
        } else if (arg == "--journal-dir") {
            if (i + 1 >= args.size())
                return Misuse("--journal-dir needs a folder");
            journalDir = args[++i];
        } else if (arg == "--forever") {
            endless = true;
        } else if (arg == "--wait") {
            wait = true;
        } else if (arg == "--discard") {
            discard = true;
        } else if (arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9')) {
            return Misuse("unknown option " + arg);
        } else {
            words.push_back(arg);
        }
    }
    // A line of options alone, e.g. verrinctl --forever, leaves no verb.
    if (words.empty())
        return Misuse("no command given");

    const std::string verb = words[0];
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    // The flags are checked against the verb only once every argument is read, since they may come
    // before it.
    if ((endless || wait) && verb != "run")
        return Misuse("--forever and --wait go with run only");
    if (discard && verb != "load" && verb != "run")
        return Misuse("--discard goes with load and run only");

    CtlCommand command;
    if (verb == "set" || verb == "off" || verb == "trigger" || verb == "power-on") {
        command = PanelCommand(verb, rest);
    } else if (verb == "list" || verb == "stop" || verb == "journal" || verb == "rescan") {
        if (!rest.empty())
            return Misuse(verb + " takes no arguments");
        // The four verbs that take no arguments share one check and differ only in the verb they
        // set.
        command.verb = verb == "list"   ? CtlCommand::Verb::List
                       : verb == "stop" ? CtlCommand::Verb::Stop
                       : verb == "journal" ? CtlCommand::Verb::Journal
                                           : CtlCommand::Verb::Rescan;
    } else if (verb == "load") {
        if (rest.size() != 1)
            return Misuse("load takes one file");
        command.verb = CtlCommand::Verb::Load;
        command.file = rest[0];
    } else if (verb == "run") {
        if (rest.size() > 1)
            return Misuse("run takes at most one file");
        command.verb = CtlCommand::Verb::Run;
        // run without a file runs whatever profile the program already holds.
        command.file = rest.empty() ? std::string() : rest[0];
        command.endless = endless;
        command.wait = wait;
    } else {
        return Misuse("unknown command \"" + verb + "\"");
    }
    // Set for every verb, but the check above has already turned away --discard with any verb
    // other than load and run.
    command.unsaved = discard ? UnsavedSteps::Discard : UnsavedSteps::Keep;
    // Options given with any verb are carried along; they matter only when the command runs
    // without the program.
    command.ports = std::move(ports);
    command.journalDir = std::move(journalDir);
    return command;
}

// The exit statuses listed at the end are the EXIT_ constants that ExitStatusOf returns.
std::string CtlUsageText()
{
    return "Usage: verrinctl [--port PATH]... COMMAND\n"
           "Drives the Orvex Reror light: through the running verrin program when there is\n"
           "one (over the session bus), else on the controllers it opens itself.\n"
           "\n"
           "Commands (PANEL is A to D, PERCENT 0 to 100):\n"
           "  list                     the panels on offer: letter, model, serial and link\n"
           "                           (live, not-answering, gone or simulated)\n"
           "  set PANEL PERCENT        switch the panel on at PERCENT (0 switches it off)\n"
           "  off PANEL                switch the panel off\n"
           "  trigger PANEL PERCENT|off  arm the hardware trigger at PERCENT, or leave trigger mode\n"
           "  power-on PANEL PERCENT|off set or clear the intensity the panel takes at power-on\n"
           "  load FILE [--discard]    open a profile in the running program; refused while\n"
           "                           its steps have unsaved changes, unless --discard\n"
           "  run [FILE] [--forever] [--wait] [--discard]\n"
           "                           run the profile (FILE, else the one loaded); with --wait,\n"
           "                           print each step as it starts and return when the run ends\n"
           "  stop                     stop the running profile\n"
           "  journal                  print the path of the last run's journal\n"
           "  rescan                   look for controllers plugged in since; prints how many\n"
           "                           became panels (not during a run)\n"
           "  chart FILE OUT.svg|OUT.png [--width N] [--height N]\n"
           "                           draw the profile's chart into a file (1200x600 unless\n"
           "                           told); needs neither the program nor a display\n"
           "\n"
           "Options:\n"
           "  --port PATH   with no program running: use this serial port as the next\n"
           "                controller (A, B, ...) instead of looking for USB controllers\n"
           "  --journal-dir DIR  with no program running: write run journals into DIR, and\n"
           "                look for the last one there (default ~/.local/state/verrin/runs)\n"
           "  --help        show this text\n"
           "  --version     show the version\n"
           "\n"
           "With no program running, list, set, off, trigger, power-on and run FILE --wait\n"
           "work on the controllers directly; load, stop and run without both need the program.\n"
           "\n"
           "Exit status: 0 success, 1 a controller did not acknowledge, 2 usage error (also an\n"
           "unknown panel or a percent outside 0 to 100), 3 no controller (or no program for\n"
           "a command that needs it), 4 verrin waits for the operator, 5 the profile file\n"
           "could not be read, 6 the window's steps have unsaved changes (nothing was loaded).\n";
}

std::string CtlVersionText()
{
    return std::string("verrinctl ") + VERRIN_VERSION + "\n";
}

// NoLight and NoAnswer both mean nothing could be reached, and share status 3.
int ExitStatusOf(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        return 0;
    case Refusal::Link:
        return EXIT_LINK;
    case Refusal::InvalidArgs:
        return EXIT_USAGE;
    case Refusal::NoLight:
    case Refusal::NoAnswer:
        return EXIT_NO_CONTROLLER;
    case Refusal::Busy:
        return EXIT_BUSY;
    case Refusal::File:
        return EXIT_FILE;
    case Refusal::Unsaved:
        return EXIT_UNSAVED;
    }
    // Reached only for a value that is none of the listed enumerators; it counts as a usage error.
    return EXIT_USAGE;
}
