#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CsvRow.h"
#include "ProfileStep.h"

// The run at the moment of an event, as one journal row shows it.
struct JournalMoment {
    // The caller's monotonic clock in microseconds. The first row's value is
    // the run's start: the seconds column counts from it.
    std::int64_t monotonicUs = 0;
    // The step, 0-based as the runner counts; the row shows it from 1. None
    // where no step applies (start, end).
    std::optional<int> step;
    // Panels A.. the run drives, 0 to 4: only their columns are filled.
    int drivenPanels = 0;
    std::array<std::int32_t, 4> percents{};
    // Each panel's last link status (0, 13, 127 or the transport's code);
    // none where it is not known yet.
    std::array<std::optional<std::int32_t>, 4> statuses{};
};

// A panel as the start row describes it.
struct JournalPanel {
    std::string model;
    std::string serial;
    bool live = false;  // false: simulated, nothing reaches a light
};

// What the start row says about the run.
struct JournalStart {
    std::string profilePath;  // empty: the profile has not been saved
    std::span<const ProfileStep> steps;  // read during Start only
    bool runForever = false;  // Run Forever; Run Once otherwise
    std::vector<JournalPanel> panels;  // A first
};

enum class StopCause { Operator, Script, Signal, Quitting };

// One run's journal: a CSV file (RFC 4180, UTF-8, CRLF, a header row) with a
// row per event, named by the run's start time.
//
// Each row goes to the file in one write(2) as it is made, with no buffer in
// between, so a crash of the program loses at most the row in flight; pause,
// stop and end also sync the file to the disk. Rows are made in a buffer
// kept between calls and cost a clock reading, some formatting and one
// write: cheap enough to write while a profile runs.
//
// Writing never throws and waits for nothing but its own write, and at
// pause, stop and end its sync (milliseconds on a disk). When a write or a
// sync fails (a full disk, an I/O error), whatever part of the row got in is
// cut off again, the journal tries once to add a journal-full row saying
// why, and writes nothing after that. Failed() and FailureReason() tell the
// caller, who tells the operator.
//
// Not thread-safe, and not for signal handlers: call it from the thread that
// runs the profile.
class RunJournal {
public:
    // Creates the journal's file in folder (made with its missing parents,
    // mode 0700) named after start in local time, "2026-12-13T14-03-12.csv",
    // or with a suffix -2, -3, ... when a file of that name exists: an
    // existing file is never opened. Writes the header row. Null, with a
    // sentence saying why in error, when the file cannot be made.
    static std::unique_ptr<RunJournal> Create(const std::string& folder, std::chrono::system_clock::time_point start,
                                              std::string& error);
    ~RunJournal();
    RunJournal(const RunJournal&) = delete;
    RunJournal& operator=(const RunJournal&) = delete;

    const std::string& Path() const { return m_path; }

    // Detail: the profile's path (or "unsaved"), its SHA-256, step count and
    // length, the run mode, the program's version and each panel.
    void Start(const JournalMoment& at, const JournalStart& start);
    // A step began: its commands are out.
    void Step(const JournalMoment& at);
    void Pause(const JournalMoment& at);
    void Continue(const JournalMoment& at);
    void Stop(const JournalMoment& at, StopCause cause);
    // The profile came to its end.
    void End(const JournalMoment& at);
    // A panel (0..3 = A..D) stopped answering or its controller vanished;
    // detail says how.
    void PanelLost(const JournalMoment& at, int panel, std::string_view detail);
    // A panel lost awayUs microseconds ago answers again or was set up again.
    void PanelBack(const JournalMoment& at, int panel, std::int64_t awayUs, std::string_view detail);
    // While the panel was gone, a controller with another serial number was
    // found; it was not taken for the panel.
    void OtherController(const JournalMoment& at, int panel, std::string_view serial);

    // A write or a sync failed: the journal writes no more.
    bool Failed() const { return m_failed; }
    // One sentence naming the file and the system's reason; empty until Failed().
    const std::string& FailureReason() const { return m_failureReason; }
    // The same in the operator's language.
    const std::string& ShownFailureReason() const { return m_shownFailureReason; }

private:
    RunJournal(int fd, std::string path);

    void Row(const JournalMoment& at, std::string_view event, std::string_view detail, bool sync);
    void MakeRow(const JournalMoment& at, std::string_view event, std::string_view detail);
    bool Append(std::string_view bytes);
    void Fail(const JournalMoment& at, const char* failure, int error);

    int m_fd;
    std::string m_path;
    std::int64_t m_size = 0;  // bytes of whole rows in the file
    std::optional<std::int64_t> m_startUs;
    CsvRow m_row;
    bool m_failed = false;
    bool m_torn = false;  // part of a row could not be cut off again: a row after it would join it
    std::string m_failureReason;
    std::string m_shownFailureReason;
};
