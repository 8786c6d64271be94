#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "CReror.h"
#include "LightControl.h"
#include "ProfileRunner.h"
#include "RunRecorder.h"
#include "ProfileStep.h"
#include "QtTimerHost.h"

// What discovery would show in boxes, kept for one line each on stderr.
class CollectedPrompts final : public IPrompts {
public:
    void ShowMessage(const Message& message) override { messages.push_back(message); }
    BoxAnswer ShowMessageOr(const Message& message, const std::string&) override
    {
        messages.push_back(message);
        return BoxAnswer::Other;
    }
    bool AskYesNo(const Message&) override { return false; }
    std::optional<std::string> ChooseFile(const FileDialog&) override { return std::nullopt; }
    std::vector<Message> messages;
};

// The light on the controllers verrinctl opens itself, with no program
// running: the same discovery, link, panel commands and profile runner as
// the window, without a GUI (a QCoreApplication runs the runner's timers).
// Panels are left as the commands set them when it ends.
class HeadlessLight final : public ILightControl, private IRunListener {
public:
    // A pause waits for a line on `operatorInput`; the prompt goes to `prompts`.
    HeadlessLight(ITransport& transport, IClock& clock, std::istream& operatorInput, std::ostream& prompts);
    ~HeadlessLight() override;

    // Runs discovery. Every controller that failed is reported on the prompt
    // stream in one line; false when panel A could not be set up, which
    // leaves nothing to drive (no Demo Mode here). Then nothing is printed:
    // the caller reports the failure, with OpenFailure, in its one line.
    bool Open();
    // Why panel A could not be set up, when a controller was found; empty
    // when none was.
    const std::string& OpenFailure() const { return m_openFailure; }

    bool WaitsForOperator() const override { return false; }
    std::vector<PanelInfo> Panels() const override;
    bool DemoMode() const override { return false; }
    std::int32_t Apply(int panel, PanelAction action, std::int32_t percent) override;
    FileResult LoadProfile(const std::string& path) override;
    void RunProfile(bool endless) override;
    void Stop() override;
    bool Running() const override;
    int StepIndex() const override;
    std::string JournalPath() const override;
    void SetListener(ILightListener* listener) override { m_listener = listener; }
    // Where run journals go; the default folder unless set before the first run.
    void SetJournalFolder(std::string folder) { m_journalFolder = std::move(folder); }
    // The next stop is by a signal rather than by the operator at the terminal.
    void StopBySignal();

private:
    void StepStarted(const StepStart& step) override;
    void ProgressStep() override {}
    void PauseNeeded(int index) override;
    void RunEnded(bool stopped) override;

    std::istream& m_operatorInput;
    std::ostream& m_prompts;
    CollectedPrompts m_boxes;
    RerorLink m_link;
    CReror m_panels[4];
    std::vector<ProfileStep> m_steps;
    std::string m_profilePath;
    QtTimerHost m_timers;
    std::string m_journalFolder;
    std::unique_ptr<RunRecorder> m_recorder;
    std::unique_ptr<ProfileRunner> m_runner;
    ILightListener* m_listener = nullptr;
    std::string m_openFailure;
};

// A discovery message as one line for verrinctl: without the Demo Mode
// sentence, which is the window's business.
std::string DiscoveryLine(const std::string& text);
