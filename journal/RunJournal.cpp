/*
 * Writes a run's events as CSV rows to a file it creates itself. Create makes the folders, picks a
 * free name for the start second and writes the header. Each event method builds its detail and
 * hands it to Row, which formats the shared m_row buffer through MakeRow and writes it with
 * Append. The first write or sync failure sets m_failed, after which all later rows are dropped,
 * and Fail tries to leave one last journal-full row that says why.
 */
#include "RunJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <QString>

#include "JournalTimes.h"
#include "OperatorText.h"
#include "ProfileDigest.h"
#include "VerrinVersion.h"

namespace {

// Thirteen columns: MakeRow must write exactly one field for each, in this order.
constexpr std::string_view HEADER =
    "wall_time,seconds,event,step,percent_A,percent_B,percent_C,percent_D,"
    "status_A,status_B,status_C,status_D,detail\r\n";
constexpr int PANEL_COLUMNS = 4;
// Runs started within the same second: far more than a person or a script
// starts, few enough that a folder full of them fails at once.
constexpr int MAX_NAMES_PER_SECOND = 999;

constexpr const char* MSG_NOT_WRITTEN = QT_TRANSLATE_NOOP("Verrin", "The run journal %1 could not be written: %2.");
constexpr const char* MSG_NOT_SYNCED =
    QT_TRANSLATE_NOOP("Verrin", "The run journal %1 could not be synced to the disk: %2.");

std::string SystemReason(int error)
{
    return std::strerror(error);
}

// Every missing folder on the way is made private to the user: journals name
// the profiles run and the controllers' serial numbers.
bool MakeFolders(const std::filesystem::path& folder, std::string& error)
{
    // The path is built one part at a time, so for /a/b the calls are mkdir /, /a and /a/b, and an
    // existing part passes by EEXIST.
    std::filesystem::path made;
    for (const auto& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST)
            continue;
        const int reason = errno;
        struct stat status {};
        // Another mkdir error still passes when stat shows a directory at that path.
        if (::stat(made.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            continue;
        error = Filled(Tr(QT_TRANSLATE_NOOP("Verrin", "The run journal folder %1 could not be made: %2.")),
                       {folder.string(), SystemReason(reason)});
        return false;
    }
    return true;
}

// Paths and controller texts are bytes; a spreadsheet or pandas reading the
// file as UTF-8 stops at the first invalid sequence, so each such sequence
// becomes U+FFFD.
std::string ValidUtf8(std::string_view text)
{
    // Pure ASCII is already valid UTF-8, so the round trip through QString happens only when some
    // byte is 0x80 or above.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(text);
    // Valid sequences come back unchanged and invalid ones come back as U+FFFD.
    return QString::fromUtf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))).toUtf8().toStdString();
}

char PanelLetter(int panel)
{
    return panel >= 0 && panel < PANEL_COLUMNS ? static_cast<char>('A' + panel) : '?';
}

std::string PanelDetail(int panel)
{
    return std::string("panel=") + PanelLetter(panel);
}

void AppendDetail(std::string& out, std::string_view more)
{
    // Nothing is added for an empty detail, so a row never ends in a bare "; ".
    if (!more.empty())
        out.append("; ").append(more);
}

std::string StartDetail(const JournalStart& start)
{
    std::int64_t totalSeconds = 0;
    for (const ProfileStep& step : start.steps)
        totalSeconds += std::max<std::int64_t>(step.duration, 0);  // a negative duration lasts no time
    // Two steps of 60 and 30 seconds give steps=2; length=0:01:30. Panels take letters by
    // position, and empty model or serial parts add nothing: a live panel with neither gives
    // A=live.
    std::string detail = "profile=" + (start.profilePath.empty() ? std::string("unsaved") : start.profilePath);
    detail += "; sha256=" + ProfileDigest(start.steps);
    detail += "; steps=" + std::to_string(start.steps.size());
    detail += "; length=";
    AppendLength(detail, totalSeconds);
    detail += start.runForever ? "; mode=forever" : "; mode=once";
    detail += "; version=" VERRIN_VERSION;
    for (std::size_t i = 0; i < start.panels.size(); ++i) {
        const JournalPanel& panel = start.panels[i];
        detail += "; ";
        detail += PanelLetter(static_cast<int>(i));
        detail += '=';
        for (const std::string& part : {panel.model, panel.serial})
            if (!part.empty())
                detail += part + ' ';
        detail += panel.live ? "live" : "simulated";
    }
    return detail;
}

const char* StopDetail(StopCause cause)
{
    switch (cause) {
    case StopCause::Operator:
        return "by the operator";
    case StopCause::Script:
        return "by a script";
    case StopCause::Signal:
        return "by a signal";
    case StopCause::Quitting:
        return "by quitting";
    }
    return "";
}

}  // namespace

// Tries stem.csv, then stem-2.csv, up to stem-999.csv; O_EXCL makes the open fail on a name that
// exists instead of reusing it, so two runs never share a file.
std::unique_ptr<RunJournal> RunJournal::Create(const std::string& folder, std::chrono::system_clock::time_point start,
                                               std::string& error)
{
    if (folder.empty()) {
        error = Tr(QT_TRANSLATE_NOOP("Verrin", "No folder was given for the run journal."));
        return nullptr;
    }
    if (!MakeFolders(folder, error))
        return nullptr;
    const std::string stem = JournalFileStem(start);
    for (int number = 1; number <= MAX_NAMES_PER_SECOND; ++number) {
        std::string name = stem;
        if (number > 1)
            name.append(1, '-').append(std::to_string(number));
        name.append(".csv");
        const std::string path = (std::filesystem::path(folder) / name).string();
        // O_APPEND puts every write at the end, the umask narrows 0666, and O_CLOEXEC keeps the
        // descriptor out of child processes.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
        // Only an existing name moves on to the next number; any other failure ends the search.
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            error = Filled(Tr(QT_TRANSLATE_NOOP("Verrin", "No run journal could be created in %1: %2.")),
                           {folder, SystemReason(errno)});
            return nullptr;
        }
        std::unique_ptr<RunJournal> journal(new RunJournal(fd, path));
        // A file whose header cannot be written is removed; the message is built first because
        // unlink could change errno.
        if (!journal->Append(HEADER)) {
            error = Filled(Tr(MSG_NOT_WRITTEN), {path, SystemReason(errno)});
            ::unlink(path.c_str());
            return nullptr;
        }
        return journal;
    }
    error = Filled(
        Tr(QT_TRANSLATE_NOOP("Verrin", "No run journal could be created in %1: every name for this second is taken.")),
        {folder});
    return nullptr;
}

RunJournal::RunJournal(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}

// Nothing is synced here: only rows written with sync were forced to the disk.
RunJournal::~RunJournal()
{
    ::close(m_fd);
}

// The event methods differ only in event name, detail and sync: pause, stop and end are forced to
// the disk with fdatasync, while the rest are left to the system.
void RunJournal::Start(const JournalMoment& at, const JournalStart& start)
{
    Row(at, "start", StartDetail(start), false);
}

void RunJournal::Step(const JournalMoment& at)
{
    Row(at, "step", {}, false);
}

void RunJournal::Pause(const JournalMoment& at)
{
    Row(at, "pause", {}, true);
}

void RunJournal::Continue(const JournalMoment& at)
{
    Row(at, "continue", {}, false);
}

void RunJournal::Stop(const JournalMoment& at, StopCause cause)
{
    Row(at, "stop", StopDetail(cause), true);
}

void RunJournal::End(const JournalMoment& at)
{
    Row(at, "end", {}, true);
}

void RunJournal::PanelLost(const JournalMoment& at, int panel, std::string_view detail)
{
    std::string text = PanelDetail(panel);
    AppendDetail(text, detail);
    Row(at, "panel-lost", text, false);
}

void RunJournal::PanelBack(const JournalMoment& at, int panel, std::int64_t awayUs, std::string_view detail)
{
    std::string text = PanelDetail(panel) + "; away=";
    // 2500000 µs away gives away=2.500000 s.
    AppendSeconds(text, awayUs);
    text += " s";
    AppendDetail(text, detail);
    Row(at, "panel-back", text, false);
}

void RunJournal::OtherController(const JournalMoment& at, int panel, std::string_view serial)
{
    std::string text = PanelDetail(panel) + "; serial=";
    text += serial;
    AppendDetail(text, "another controller, not taken");
    Row(at, "other-controller", text, false);
}

void RunJournal::Row(const JournalMoment& at, std::string_view event, std::string_view detail, bool sync)
{
    if (m_failed)
        return;
    MakeRow(at, event, detail);
    // errno is read straight after Append, which leaves the write's reason in it.
    if (!Append(m_row.Text()))
        Fail(at, MSG_NOT_WRITTEN, errno);
    else if (sync && ::fdatasync(m_fd) != 0)
        Fail(at, MSG_NOT_SYNCED, errno);
}

void RunJournal::MakeRow(const JournalMoment& at, std::string_view event, std::string_view detail)
{
    // The first row fixes the monotonic start, so its seconds column is 0.000000 and every later
    // row counts from it.
    if (!m_startUs)
        m_startUs = at.monotonicUs;
    m_row.Clear();
    // The wall time is read as the row is made, not taken from at.
    AppendWallTime(m_row.PlainField(), std::chrono::system_clock::now());
    AppendSeconds(m_row.PlainField(), at.monotonicUs - *m_startUs);
    m_row.Field(event);
    // Steps count from 1 in the file: step 0 is written as 1, and no step leaves the field empty.
    if (at.step)
        m_row.Field(std::int64_t{*at.step} + 1);
    else
        m_row.EmptyField();
    // Only the first drivenPanels panels, clamped to 0..4, get values: with 2, columns C and D
    // stay empty. A status is written only when that panel has one.
    const int driven = std::clamp(at.drivenPanels, 0, PANEL_COLUMNS);
    for (int panel = 0; panel < PANEL_COLUMNS; ++panel) {
        if (panel < driven)
            m_row.Field(std::int64_t{at.percents[panel]});
        else
            m_row.EmptyField();
    }
    for (int panel = 0; panel < PANEL_COLUMNS; ++panel) {
        if (panel < driven && at.statuses[panel])
            m_row.Field(std::int64_t{*at.statuses[panel]});
        else
            m_row.EmptyField();
    }
    m_row.Field(ValidUtf8(detail));
    m_row.End();
}

// A regular file takes all of a write unless it cannot: a short write is
// followed by one that fails and says why. Whatever part of the row got in
// is cut off, so the file holds whole rows only.
bool RunJournal::Append(std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(m_fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            // A write of zero bytes sets no errno, so it is reported as ENOSPC.
            const int reason = count == 0 ? ENOSPC : errno;
            // Truncating to m_size, the length after the last whole row, cuts off the partial row;
            // if that fails, m_torn records that the file holds a fragment.
            if (written > 0 && ::ftruncate(m_fd, m_size) != 0)
                m_torn = true;
            // errno is set again last, since ftruncate may have changed it, so the caller reads
            // the write's own reason.
            errno = reason;
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    m_size += static_cast<std::int64_t>(bytes.size());
    return true;
}

// The journal's own row is for scripts and stays in English; the operator
// reads the reason in the operator's language.
void RunJournal::Fail(const JournalMoment& at, const char* failure, int error)
{
    // Set first, so that Row drops every later event; the journal-full row below bypasses Row by
    // calling MakeRow and Append directly.
    m_failed = true;
    m_shownFailureReason = Filled(Tr(failure), {m_path, SystemReason(error)});
    // The order matters: the shown reason is built before forTheJournal exists, and the journal's
    // reason after it.
    const EnglishTexts forTheJournal;
    m_failureReason = Filled(Tr(failure), {m_path, SystemReason(error)});
    // A torn file gets no further row, which would run on from the fragment it holds.
    if (m_torn)
        return;
    MakeRow(at, "journal-full", m_failureReason);
    // A failure of this last write is ignored, since m_failed is already set and both reasons are
    // kept.
    Append(m_row.Text());
}
