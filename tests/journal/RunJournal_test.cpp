/*
 * Checks the files and rows RunJournal produces in normal use. This covers how a file is named
 * from the local start time without overwriting an earlier one, and the private folders made for
 * it. It also covers the 13 columns of each CSV row, each event's detail text, RFC 4180 quoting
 * and UTF-8 handling, the local wall time with its offset, and the seconds counted from the first
 * row. MadeJournal creates every journal at the one fixed START, and ReadCsv reads it back. Time
 * zones are set through ScopedEnvironment with POSIX TZ strings.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <time.h>

#include <chrono>
#include <regex>
#include <vector>

#include "CsvReader.h"
#include "JournalTestSupport.h"
#include "ProfileDigest.h"
#include "RunJournal.h"
#include "VerrinVersion.h"

namespace {

using namespace std::chrono;

constexpr int DETAIL = 12;  // the detail column

// 2026-12-13 13:03:12.700 UTC.
const system_clock::time_point START = sys_days{year{2026} / 12 / 13} + 13h + 3min + 12s + 700ms;

// Defaults are no step, no panel driven, zero percents and no statuses. The expected rows below
// show percent columns past the driven panels left empty even when their value is 0.
JournalMoment Moment(std::int64_t us, std::optional<int> step = std::nullopt, int driven = 0,
                     std::array<std::int32_t, 4> percents = {},
                     std::array<std::optional<std::int32_t>, 4> statuses = {})
{
    return JournalMoment{us, step, driven, percents, statuses};
}

std::unique_ptr<RunJournal> MadeJournal(const std::string& folder)
{
    std::string error;
    auto journal = RunJournal::Create(folder, START, error);
    // EXPECT rather than ASSERT, so a failed Create reports its error and hands null back to the
    // caller.
    EXPECT_TRUE(journal) << error;
    return journal;
}

// The journal's records, header first; a malformed file fails the test.
std::vector<CsvRecord> Records(const RunJournal& journal)
{
    const CsvText csv = ReadCsv(FileContent(journal.Path()));
    EXPECT_EQ(csv.error, "");
    return csv.records;
}

std::string Name(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

TEST(RunJournalFile, IsNamedByTheLocalStartTimeAndNeverOverwritten)
{
    // "<+01>-1" is one hour east of UTC, so START's 13:03:12 UTC becomes 14:03:12 local. The file
    // name drops the milliseconds and writes the colons as hyphens.
    const ScopedEnvironment zone("TZ", "<+01>-1");
    const TempFolder folder;
    auto first = MadeJournal(folder.Path());
    first->Step(Moment(0, 0));
    const std::string firstContent = FileContent(first->Path());
    // Two more journals with the same start time get names ending in -2 and -3 instead of reusing
    // the first file.
    auto second = MadeJournal(folder.Path());
    auto third = MadeJournal(folder.Path());
    EXPECT_EQ(Name(first->Path()), "2026-12-13T14-03-12.csv");
    EXPECT_EQ(Name(second->Path()), "2026-12-13T14-03-12-2.csv");
    EXPECT_EQ(Name(third->Path()), "2026-12-13T14-03-12-3.csv");
    EXPECT_EQ(FileContent(first->Path()), firstContent);
    // A journal with no events holds only its header.
    EXPECT_EQ(Records(*third).size(), 1U);
}

TEST(RunJournalFile, MakesMissingFoldersPrivate)
{
    const TempFolder folder;
    const std::string runs = folder / "state/verrin/runs";
    auto journal = MadeJournal(runs);
    ASSERT_TRUE(journal);
    // Each folder made on the way is checked for mode 0700, not only the last one.
    for (const std::string& made : {folder / "state", folder / "state/verrin", runs}) {
        struct stat status {};
        ASSERT_EQ(::stat(made.c_str(), &status), 0) << made;
        EXPECT_EQ(status.st_mode & 0777, 0700U) << made;
    }
    EXPECT_EQ(std::filesystem::path(journal->Path()).parent_path(), runs);
}

// A 5-step run on two panels: B stops answering at step 3 and the operator
// stops the run during step 5.
TEST(RunJournalRows, TellARunWithAPanelThatStoppedAnswering)
{
    const TempFolder folder;
    auto journal = MadeJournal(folder.Path());
    // Each step lasts one second, so the five steps give length 0:00:05 in the start detail.
    const std::vector<ProfileStep> steps = {{1, 10, 100}, {1, 20, 90}, {1, 30, 80}, {1, 40, 70}, {1, 50, 60}};
    // t0 is the first row's monotonic value, and each seconds column counts from it: t0 + 120
    // microseconds is written 0.000120.
    const std::int64_t t0 = 7'000'000'000;
    journal->Start(Moment(t0, std::nullopt, 2, {0, 0}, {0, 0}),
                   JournalStart{"/home/x/ramp.profile",
                                steps,
                                false,
                                {{"Reror One", "1234567", true}, {"Reror Two", "7654321", true}}});
    journal->Step(Moment(t0 + 120, 0, 2, {10, 100}, {0, 0}));
    journal->Step(Moment(t0 + 1'000'150, 1, 2, {20, 90}, {0, 0}));
    journal->Step(Moment(t0 + 2'000'180, 2, 2, {30, 80}, {0, 13}));
    journal->PanelLost(Moment(t0 + 2'000'200, 2, 2, {30, 80}, {0, 13}), 1,
                       "not answering: the last command was not acknowledged (13)");
    journal->Step(Moment(t0 + 3'000'100, 3, 2, {40, 70}, {0, 13}));
    journal->Step(Moment(t0 + 4'000'100, 4, 2, {50, 60}, {0, 13}));
    // The stop row takes the percents given with it (0, 0), not those of the last step.
    journal->Stop(Moment(t0 + 4'500'000, 4, 2, {0, 0}, {0, 13}), StopCause::Operator);

    const std::vector<CsvRecord> records = Records(*journal);
    const std::string startDetail = "profile=/home/x/ramp.profile; sha256=" + ProfileDigest(steps) +
                                    "; steps=5; length=0:00:05; mode=once; version=" VERRIN_VERSION
                                    "; A=Reror One 1234567 live; B=Reror Two 7654321 live";
    const std::vector<CsvRecord> expected = {
        {"seconds", "event", "step", "percent_A", "percent_B", "percent_C", "percent_D", "status_A", "status_B",
         "status_C", "status_D", "detail"},
        {"0.000000", "start", "", "0", "0", "", "", "0", "0", "", "", startDetail},
        {"0.000120", "step", "1", "10", "100", "", "", "0", "0", "", "", ""},
        {"1.000150", "step", "2", "20", "90", "", "", "0", "0", "", "", ""},
        {"2.000180", "step", "3", "30", "80", "", "", "0", "13", "", "", ""},
        {"2.000200", "panel-lost", "3", "30", "80", "", "", "0", "13", "", "",
         "panel=B; not answering: the last command was not acknowledged (13)"},
        {"3.000100", "step", "4", "40", "70", "", "", "0", "13", "", "", ""},
        {"4.000100", "step", "5", "50", "60", "", "", "0", "13", "", "", ""},
        {"4.500000", "stop", "5", "0", "0", "", "", "0", "13", "", "", "by the operator"},
    };
    ASSERT_EQ(records.size(), expected.size());
    EXPECT_EQ(records[0][0], "wall_time");
    // The wall time changes from run to run, so only its header is checked and column 0 is dropped
    // from each record before the comparison.
    for (std::size_t row = 0; row < records.size(); ++row) {
        ASSERT_EQ(records[row].size(), 13U);
        EXPECT_EQ(CsvRecord(records[row].begin() + 1, records[row].end()), expected[row]) << "row " << row;
    }
}

TEST(RunJournalRows, NameEveryEventAndStopCause)
{
    const TempFolder folder;
    auto journal = MadeJournal(folder.Path());
    journal->Step(Moment(0, 0));
    journal->Pause(Moment(1, 0));
    journal->Continue(Moment(2, 0));
    // Panel index 3 is written D, and 12,345,678 microseconds away is written 12.345678 s.
    journal->PanelBack(Moment(3, 1), 3, 12'345'678, "set up again on /dev/ttyUSB3");
    // An empty text adds nothing after the away time, not even a separator.
    journal->PanelBack(Moment(4, 1), 0, 500'000, "");
    // The serial is written as given, with its semicolon and quotes; CSV quoting keeps the file
    // readable.
    journal->OtherController(Moment(4, 1), 1, "X;1 \"2\"");
    journal->Stop(Moment(5, 1), StopCause::Script);
    journal->Stop(Moment(6, 1), StopCause::Signal);
    journal->Stop(Moment(7, 1), StopCause::Quitting);
    journal->End(Moment(8));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"step", ""},
        {"pause", ""},
        {"continue", ""},
        {"panel-back", "panel=D; away=12.345678 s; set up again on /dev/ttyUSB3"},
        {"panel-back", "panel=A; away=0.500000 s"},
        {"other-controller", "panel=B; serial=X;1 \"2\"; another controller, not taken"},
        {"stop", "by a script"},
        {"stop", "by a signal"},
        {"stop", "by quitting"},
        {"end", ""},
    };
    const std::vector<CsvRecord> records = Records(*journal);
    ASSERT_EQ(records.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(std::pair(records[i + 1][2], records[i + 1][DETAIL]), expected[i]) << "row " << i + 1;
}

struct StartCase {
    const char* name;
    std::string path;
    std::vector<ProfileStep> steps;
    bool runForever;
    std::vector<JournalPanel> panels;
    std::string detailAfterDigest;
};

void PrintTo(const StartCase& testCase, std::ostream* out) { *out << testCase.name; }

class StartDetailTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartDetailTest, DescribesTheProfileAndThePanels)
{
    const TempFolder folder;
    auto journal = MadeJournal(folder.Path());
    const StartCase& run = GetParam();
    journal->Start(Moment(0), JournalStart{run.path, run.steps, run.runForever, run.panels});
    const std::vector<CsvRecord> records = Records(*journal);
    ASSERT_EQ(records.size(), 2U);
    // An empty profile path is written as "unsaved".
    const std::string profile = run.path.empty() ? "unsaved" : run.path;
    EXPECT_EQ(records[1][DETAIL],
              "profile=" + profile + "; sha256=" + ProfileDigest(run.steps) + run.detailAfterDigest);
}

// Negative step durations are not subtracted from the length: 3600 + 60 + 5 + 0 gives 1:01:05,
// while counting −4 would give 1:01:01. Hours do not wrap at 24 or 99: 360,000 + 59 seconds is
// 100:00:59. Simulated panels are written "simulated" in place of "live".
INSTANTIATE_TEST_SUITE_P(
    Runs, StartDetailTest,
    ::testing::Values(
        StartCase{"UnsavedEmptyForever", "", {}, true, {},
                  "; steps=0; length=0:00:00; mode=forever; version=" VERRIN_VERSION},
        StartCase{"SimulatedPanel", "/home/x/ramp.profile", {{5, 10}}, false,
                  {{"Reror One", "1234567", true}, {"Reror Two", "7654321", false}},
                  "; steps=1; length=0:00:05; mode=once; version=" VERRIN_VERSION
                  "; A=Reror One 1234567 live; B=Reror Two 7654321 simulated"},
        StartCase{"HoursAndNegativeDurations", "/p", {{3600}, {60}, {5}, {-4}, {0}}, false, {},
                  "; steps=5; length=1:01:05; mode=once; version=" VERRIN_VERSION},
        StartCase{"LongRun", "/p", {{360'000}, {59}}, true, {},
                  "; steps=2; length=100:00:59; mode=forever; version=" VERRIN_VERSION}),
    [](const auto& info) { return std::string(info.param.name); });

struct QuotingCase {
    const char* name;
    std::string detail;
    std::string fieldInFile;  // the detail column as the file holds it
    std::string fieldRead;    // and as a CSV reader gives it back
};

void PrintTo(const QuotingCase& testCase, std::ostream* out) { *out << testCase.name; }

class DetailQuotingTest : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(DetailQuotingTest, FollowsRfc4180AndUtf8)
{
    const TempFolder folder;
    auto journal = MadeJournal(folder.Path());
    // Panel index 1 makes the detail start with "panel=B; ".
    journal->PanelLost(Moment(0), 1, GetParam().detail);
    const std::string content = FileContent(journal->Path());
    // Checks the raw bytes: the detail is the last field and the row ends with CRLF.
    EXPECT_TRUE(content.ends_with("," + GetParam().fieldInFile + "\r\n")) << content;
    const std::vector<CsvRecord> records = Records(*journal);
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[1][DETAIL], GetParam().fieldRead);
}

// A field holding a comma, a quote, CR or LF is put in quotes with each quote doubled, and line
// breaks inside it are kept as they are. Valid UTF-8 is kept, and the invalid byte is replaced by
// the bytes the case shows.
INSTANTIATE_TEST_SUITE_P(
    Details, DetailQuotingTest,
    ::testing::Values(QuotingCase{"Plain", "no answer", "panel=B; no answer", "panel=B; no answer"},
                      QuotingCase{"CommaAndQuote", "port \"/dev/tty,1\"", "\"panel=B; port \"\"/dev/tty,1\"\"\"",
                                  "panel=B; port \"/dev/tty,1\""},
                      QuotingCase{"LineBreaks", "one\r\ntwo\nthree", "\"panel=B; one\r\ntwo\nthree\"",
                                  "panel=B; one\r\ntwo\nthree"},
                      QuotingCase{"Utf8Kept", "Lüfter", "panel=B; Lüfter", "panel=B; Lüfter"},
                      QuotingCase{"InvalidUtf8Replaced", "bad \xff byte", "panel=B; bad \xEF\xBF\xBD byte",
                                  "panel=B; bad \xEF\xBF\xBD byte"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunJournalRows, QuoteAProfilePathWithACommaAndAQuote)
{
    const TempFolder folder;
    auto journal = MadeJournal(folder.Path());
    journal->Start(Moment(0), JournalStart{"/home/x/a, \"b\".profile", {}, false, {}});
    // The whole start detail is quoted, with each quote of the path doubled.
    EXPECT_NE(FileContent(journal->Path()).find(",\"profile=/home/x/a, \"\"b\"\".profile; sha256="),
              std::string::npos);
    const std::vector<CsvRecord> records = Records(*journal);
    ASSERT_EQ(records.size(), 2U);
    EXPECT_TRUE(records[1][DETAIL].starts_with("profile=/home/x/a, \"b\".profile; sha256=")) << records[1][DETAIL];
}

struct ZoneCase {
    const char* name;
    const char* tz;
    const char* offset;
    int offsetMinutes;
};

void PrintTo(const ZoneCase& testCase, std::ostream* out) { *out << testCase.name; }

class WallTimeTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(WallTimeTest, IsLocalWithMillisecondsAndTheOffset)
{
    const ScopedEnvironment zone("TZ", GetParam().tz);
    const TempFolder folder;
    auto journal = MadeJournal(folder.Path());
    // Floored to milliseconds, so a wall time cut to millisecond precision still counts as not
    // before this moment.
    const auto before = floor<milliseconds>(system_clock::now());
    journal->Step(Moment(0, 0));
    const auto after = system_clock::now();
    const std::vector<CsvRecord> records = Records(*journal);
    ASSERT_EQ(records.size(), 2U);
    // This column comes from the clock when the row is written, not from START.
    const std::string& wall = records[1][0];
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(wall, parts,
                                 std::regex(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)\.(\d{3})([+-]\d\d:\d\d))")))
        << wall;
    EXPECT_EQ(parts[8], GetParam().offset);
    tm fields{};
    fields.tm_year = std::stoi(parts[1]) - 1900;
    fields.tm_mon = std::stoi(parts[2]) - 1;
    fields.tm_mday = std::stoi(parts[3]);
    fields.tm_hour = std::stoi(parts[4]);
    fields.tm_min = std::stoi(parts[5]);
    fields.tm_sec = std::stoi(parts[6]);
    // Turns the local fields back into UTC: timegm reads them as if they were UTC, then the offset
    // is taken off. For EastOne, 14:03:12.700+01:00 gives 13:03:12.700 UTC.
    const auto written = system_clock::from_time_t(timegm(&fields)) + milliseconds(std::stoi(parts[7])) -
                         minutes(GetParam().offsetMinutes);
    EXPECT_GE(written, before);
    EXPECT_LE(written, after);
}

// A POSIX TZ string gives the offset west of UTC, so "<-0330>3:30" is 3 h 30 min behind and is
// written -03:30. The half-hour and quarter-hour cases check offsets that are not whole hours.
INSTANTIATE_TEST_SUITE_P(Zones, WallTimeTest,
                         ::testing::Values(ZoneCase{"Utc", "UTC0", "+00:00", 0},
                                           ZoneCase{"EastOne", "<+01>-1", "+01:00", 60},
                                           ZoneCase{"WestHalf", "<-0330>3:30", "-03:30", -210},
                                           ZoneCase{"EastQuarter", "<+0545>-5:45", "+05:45", 345}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunJournalRows, CountSecondsFromTheFirstRowsMonotonicValue)
{
    const TempFolder folder;
    auto journal = MadeJournal(folder.Path());
    const std::int64_t t0 = 123'456'789'000;
    journal->Step(Moment(t0, 0));
    journal->Step(Moment(t0 + 12'345'678, 1));
    journal->Step(Moment(t0 + 3'600'000'001, 2));
    // A value smaller than the previous one is still measured from the first row's value, so it
    // gives 0.000005, not a negative difference.
    journal->Step(Moment(t0 + 5, 3));
    const std::vector<CsvRecord> records = Records(*journal);
    ASSERT_EQ(records.size(), 5U);
    EXPECT_EQ(records[1][1], "0.000000");
    // 12,345,678 microseconds is written 12.345678 and 3,600,000,001 is written 3600.000001,
    // always with six fraction digits.
    EXPECT_EQ(records[2][1], "12.345678");
    EXPECT_EQ(records[3][1], "3600.000001");
    EXPECT_EQ(records[4][1], "0.000005");
}

}  // namespace
