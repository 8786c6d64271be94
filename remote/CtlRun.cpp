/*
 * Carries out a parsed command on any ILightRequests, the bus proxy or the controllers opened
 * directly, by switching on its verb. Run loads an optional file, starts the run and, with --wait,
 * installs a RunPrinter as the listener and turns a nested Qt event loop until the run ends or the
 * light goes away. The listener is cleared again before the printer leaves scope.
 */
#include "CtlRun.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include <QEventLoop>

#include "JournalFolder.h"

#include "PrintableText.h"

namespace {

// Prints the run's steps and ends the wait with the run.
class RunPrinter final : public ILightListener {
public:
    explicit RunPrinter(std::ostream& out) : m_out(out) {}

    void StepStarted(int index, const std::vector<std::int32_t>& percents) override
    {
        // Counted from 1, as the window's step list counts them.
        m_out << "step " << index + 1 << ":";
        // Each position becomes a letter from A: index 2 with {40, 0} prints "step 3: A 40% B 0%".
        for (std::size_t panel = 0; panel < percents.size(); ++panel)
            m_out << ' ' << static_cast<char>('A' + panel) << ' ' << percents[panel] << '%';
        // endl flushes, so a script reading through a pipe sees each step as it starts.
        m_out << std::endl;
    }

    void RunEnded(bool stopped) override
    {
        m_out << (stopped ? "run stopped" : "run ended") << std::endl;
        // Ends the nested loop in Wait; m_lightGone still false marks a run that ended normally.
        m_loop.quit();
    }

    void LightGone() override
    {
        m_lightGone = true;
        m_loop.quit();
    }

    // False when the light went away before the run ended.
    bool Wait()
    {
        m_loop.exec();
        return !m_lightGone;
    }

private:
    std::ostream& m_out;
    QEventLoop m_loop;
    bool m_lightGone = false;
};

// Profiles are named relative to where verrinctl runs, not where the program
// does. The name's bytes are kept as they are: a file name need not be UTF-8.
std::string AbsolutePath(const std::string& path)
{
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    // If the path cannot be made absolute it goes on as given, and the receiver reports what it
    // makes of it.
    return failed ? path : absolute.string();
}

LightReply Run(ILightRequests& light, const CtlCommand& command, std::ostream& out)
{
    if (!command.file.empty()) {
        // Loading first means run FILE starts nothing when the load is refused, e.g. unsaved steps
        // without --discard.
        const LightReply loaded = light.LoadProfile(AbsolutePath(command.file), command.unsaved);
        if (!loaded.Ok())
            return loaded;
    }
    if (!command.wait)
        return light.RunProfile(command.endless);
    RunPrinter printer(out);
    // The listener is in place before RunProfile, so steps reported while that call is under way
    // reach the printer.
    light.SetListener(&printer);
    LightReply reply = light.RunProfile(command.endless);
    // The wait is entered only when the run was accepted; a refused start returns its refusal at
    // once.
    if (reply.Ok() && !printer.Wait())
        reply = {Refusal::Link, "verrin ended during the run; the panels may still be lit"};
    // Cleared before printer is destroyed, so the light is left holding no pointer to it.
    light.SetListener(nullptr);
    std::string journal;
    // The journal path is printed only after a run that ended normally; failing to read it leaves
    // the reply unchanged.
    if (reply.Ok() && light.JournalPath(journal).Ok() && !journal.empty())
        out << journal << std::endl;
    return reply;
}

// The running program's last journal, or with none the newest in the
// folder (the one given, else the default).
LightReply PrintJournal(ILightRequests& light, const CtlCommand& command, std::ostream& out)
{
    std::string path;
    const LightReply reply = light.JournalPath(path);
    // NoLight is let through: with no program, the newest journal in the folder is looked for
    // instead.
    if (!reply.Ok() && reply.refusal != Refusal::NoLight)
        return reply;
    const std::string folder = command.journalDir.empty() ? DefaultJournalFolder() : command.journalDir;
    if (path.empty())
        path = LatestJournal(folder);
    if (path.empty())
        return {Refusal::File, "no run journal in " + folder + " yet"};
    out << path << '\n';
    return {};
}

}  // namespace

bool WorksWithoutProgram(const CtlCommand& command)
{
    switch (command.verb) {
    case CtlCommand::Verb::List:
    case CtlCommand::Verb::Panel:
        return true;
    case CtlCommand::Verb::Run:
        // Only run FILE --wait works alone: it needs a profile to load and verrinctl staying to
        // drive the run.
        return command.wait && !command.file.empty();
    default:
        return false;
    }
}

LightReply RunCtlCommand(ILightRequests& light, const CtlCommand& command, std::ostream& out)
{
    switch (command.verb) {
    case CtlCommand::Verb::List: {
        std::vector<PanelInfo> panels;
        const LightReply reply = light.ListPanels(panels);
        for (const PanelInfo& panel : panels)
            out << panel.letter << '\t' << PrintableText(panel.model) << '\t' << PrintableText(panel.serial) << '\t'
                << panel.link << '\n';
        return reply;
    }
    case CtlCommand::Verb::Panel:
        return light.Panel(command.panel, command.action, command.percent);
    case CtlCommand::Verb::Load:
        return light.LoadProfile(AbsolutePath(command.file), command.unsaved);
    case CtlCommand::Verb::Run:
        return Run(light, command, out);
    case CtlCommand::Verb::Stop:
        return light.Stop();
    case CtlCommand::Verb::Journal:
        return PrintJournal(light, command, out);
    case CtlCommand::Verb::Rescan: {
        int taken = 0;
        const LightReply reply = light.Rescan(taken);
        if (reply.Ok())
            out << taken << '\n';
        return reply;
    }
    case CtlCommand::Verb::Help:
    case CtlCommand::Verb::Version:
    case CtlCommand::Verb::Misuse:
        break;
    }
    // Help, version and misuse are meant to be handled by the caller; here they come back as
    // InvalidArgs with the command's error text.
    return {Refusal::InvalidArgs, command.error};
}
