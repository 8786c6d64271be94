// The cost of one step row of the run journal (made and written, no sync)
// against the floor of a bare write(2) of the same number of bytes to a file
// of the same kind in the same folder, taken in turns in the same run; and
// of a pause row, which syncs, against a bare write and fdatasync.
//
//   bench_journal [folder] [rounds]
//
// The folder defaults to a fresh one under /var/tmp (a disk, like the
// journal's own folder under ~/.local/state) and is removed at the end.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RunJournal.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Rows timed per round for each of the journal and the floor. It is also the divisor when one
// row's size is taken from the journal file's growth over a round.
constexpr int ROWS_PER_ROUND = 2000;
constexpr int DEFAULT_ROUNDS = 15;
// A sync costs far more than a plain write, so a round takes only ten pause rows and ten floor
// syncs.
constexpr int SYNCS_PER_ROUND = 10;

// The steady clock's count in microseconds, used as the moment's time. It is not wall-clock time.
std::int64_t NowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now().time_since_epoch()).count();
}

double NsSince(SteadyClock::time_point start)
{
    return std::chrono::duration<double, std::nano>(SteadyClock::now() - start).count();
}

// Gives 0 when stat fails, so a file that cannot be read counts as empty rather than stopping the
// run.
off_t FileSize(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_size : 0;
}

struct Figures {
    double median;
    double p99;
};

// Sorts its own copy and picks each figure by index, rounding down. With 30,000 samples the median
// is index 14999 (0.5 × 29999 = 14999.5) and p99 is index 29699. Callers pass at least one sample.
Figures Summarise(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double share) {
        return samples[static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1))];
    };
    return {at(0.5), at(0.99)};
}

// A step row as a run makes it: four panels, B not answering.
void JournalRows(RunJournal& journal, int firstStep, std::vector<double>& samples)
{
    for (int i = 0; i < ROWS_PER_ROUND; ++i) {
        const int step = firstStep + i;
        // The light values follow the step, so rows differ: step 205 gives 205 % 101 = 3 and 100 −
        // 3 = 97.
        const JournalMoment at{NowUs(), step, 4, {step % 101, 100 - step % 101, 50, 7}, {0, 13, 0, 0}};
        const SteadyClock::time_point start = SteadyClock::now();
        // The moment is built before the clock starts, so each sample covers only what Step does
        // with it.
        journal.Step(at);
        samples.push_back(NsSince(start));
    }
}

void FloorWrites(int fd, const std::string& row, std::vector<double>& samples)
{
    for (int i = 0; i < ROWS_PER_ROUND; ++i) {
        const SteadyClock::time_point start = SteadyClock::now();
        // A short write is reported but still timed, so every round adds the same number of
        // samples.
        if (::write(fd, row.data(), row.size()) != static_cast<ssize_t>(row.size()))
            std::perror("floor write");
        samples.push_back(NsSince(start));
    }
}

void JournalPauses(RunJournal& journal, std::vector<double>& samples)
{
    for (int i = 0; i < SYNCS_PER_ROUND; ++i) {
        // The step number restarts at 0 each round and no light values are given.
        const JournalMoment at{NowUs(), i, 4, {}, {0, 13, 0, 0}};
        const SteadyClock::time_point start = SteadyClock::now();
        journal.Pause(at);
        samples.push_back(NsSince(start));
    }
}

void FloorSyncs(int fd, const std::string& row, std::vector<double>& samples)
{
    for (int i = 0; i < SYNCS_PER_ROUND; ++i) {
        const SteadyClock::time_point start = SteadyClock::now();
        // Because of the short-circuit ||, fdatasync runs only after a full write. A failed write
        // is not followed by a sync.
        if (::write(fd, row.data(), row.size()) != static_cast<ssize_t>(row.size()) || ::fdatasync(fd) != 0)
            std::perror("floor write and sync");
        samples.push_back(NsSince(start));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Without a folder argument the bench makes its own folder and removes it at the end. A folder
    // that is given is kept.
    const bool ownFolder = argc < 2;
    std::string folder = ownFolder ? "/var/tmp/verrin-bench-journal-XXXXXX" : argv[1];
    // mkdtemp rewrites the XXXXXX in the string's own buffer, so folder must be a mutable
    // std::string.
    if (ownFolder && ::mkdtemp(folder.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    // A non-numeric count reads as 0 through atoi and is then raised to 1.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : DEFAULT_ROUNDS;

    std::string error;
    auto journal = RunJournal::Create(folder, std::chrono::system_clock::now(), error);
    if (!journal) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    journal->Start(JournalMoment{NowUs(), std::nullopt, 4, {}, {0, 0, 0, 0}},
                   JournalStart{"/home/operator/ramp.profile", {}, false, {}});
    const std::string floorPath = folder + "/floor.csv";
    // O_EXCL makes the open fail if floor.csv is already in a given folder, rather than appending
    // to an old file.
    const int floorFd = ::open(floorPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
    if (floorFd < 0) {
        std::perror(floorPath.c_str());
        return 1;
    }

    std::vector<double> journalNs, floorNs, pauseNs, syncNs;
    std::string floorRow;
    for (int round = 0; round < rounds; ++round) {
        const off_t before = FileSize(journal->Path());
        // Taking turns first and second keeps the order out of the figures.
        if (round % 2 == 0)
            JournalRows(*journal, round * ROWS_PER_ROUND, journalNs);
        // Growth is measured only when the journal rows came first (even rounds). In odd rounds
        // the growth is 0, so the row is left as it was. For example, 96,000 bytes over 2,000 rows
        // gives 48, and the floor row becomes 46 'x' followed by CRLF.
        const auto rowBytes = static_cast<std::size_t>((FileSize(journal->Path()) - before) / ROWS_PER_ROUND);
        if (floorRow.size() != rowBytes && rowBytes > 0)
            floorRow.assign(rowBytes - 2, 'x').append("\r\n");
        // Round 0 writes journal rows first, so the floor row is sized before any floor write. It
        // stays empty only if the journal grew by nothing.
        if (!floorRow.empty())
            FloorWrites(floorFd, floorRow, floorNs);
        if (round % 2 == 1)
            JournalRows(*journal, round * ROWS_PER_ROUND, journalNs);
        if (round % 2 == 0)
            JournalPauses(*journal, pauseNs);
        if (!floorRow.empty())
            FloorSyncs(floorFd, floorRow, syncNs);
        if (round % 2 == 1)
            JournalPauses(*journal, pauseNs);
    }
    ::close(floorFd);
    // The failure state is read before reset destroys the journal, and the journal is destroyed
    // before its folder is removed.
    const bool failed = journal->Failed();
    const std::string reason = journal->FailureReason();
    journal.reset();
    if (ownFolder)
        std::filesystem::remove_all(folder);
    if (failed) {
        std::fprintf(stderr, "%s\n", reason.c_str());
        return 1;
    }

    const Figures row = Summarise(journalNs);
    const Figures floor = Summarise(floorNs);
    // The printed row size is the last one measured.
    std::printf("journal step row: %d rows in %d rounds, %zu bytes a row\n", rounds * ROWS_PER_ROUND, rounds,
                floorRow.size());
    std::printf("  step row (make + write):  median %7.0f ns  p99 %7.0f ns\n", row.median, row.p99);
    std::printf("  floor (bare write(2)):    median %7.0f ns  p99 %7.0f ns\n", floor.median, floor.p99);
    std::printf("  ratio row / floor:        median %7.2f     p99 %7.2f\n", row.median / floor.median,
                row.p99 / floor.p99);
    const Figures pause = Summarise(pauseNs);
    const Figures sync = Summarise(syncNs);
    std::printf("journal pause row: %d rows\n", rounds * SYNCS_PER_ROUND);
    std::printf("  pause row (make + write + sync): median %9.0f ns  p99 %9.0f ns\n", pause.median, pause.p99);
    std::printf("  floor (write(2) + fdatasync):    median %9.0f ns  p99 %9.0f ns\n", sync.median, sync.p99);
    std::printf("  ratio row / floor:               median %9.2f     p99 %9.2f\n", pause.median / sync.median,
                pause.p99 / sync.p99);
    return 0;
}
