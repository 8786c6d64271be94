/*
 * Tests reading and writing profile step tables as CSV files and as tab-separated text. A saved
 * CSV is compared byte for byte with the expected header and rows, then loaded back. Loosely
 * formatted spreadsheet text is accepted, and text that is not a profile is refused with a message
 * naming the line and the reason, leaving no steps. Same compares steps field by field and takes
 * the pause through PausesAfter, not through the raw field.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ProfileOpening.h"
#include "StepTable.h"
#include "Steps.h"
#include "TempFolder.h"

namespace {

// Two steps count as the same when duration and all four intensities match and PausesAfter gives
// the same answer for both.
bool Same(const ProfileStep& x, const ProfileStep& y)
{
    return x.duration == y.duration && x.percentA == y.percentA && x.percentB == y.percentB &&
           x.percentC == y.percentC && x.percentD == y.percentD && PausesAfter(x) == PausesAfter(y);
}

TEST(StepTable, ACsvSavedAndOpenedAgainGivesTheSameSteps)
{
    TempFolder folder;
    // The steps reach the edges: an all-zero step, the largest duration the refusal message allows
    // (2,147,483,647 seconds) and intensities of 0, 1, 50 and 100.
    const std::vector<ProfileStep> steps = {Step(0, 0, 0, 0, 0, 0), Step(2147483647, 100, 50, 1, 0, 1),
                                            Step(30, 40, 100, 0, 5, 0)};
    // The name ends in an upper-case .CSV, and the load below must still read it back as the same
    // steps.
    const std::string path = folder.File("ramp.CSV");
    ASSERT_EQ(WriteCsvProfileFile(path, steps).status, FileStatus::Ok);
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    // Pins the lower-case header, LF line ends and plain decimal numbers without quotes.
    EXPECT_EQ(text.str(), "seconds,A,B,C,D,pause\n0,0,0,0,0,0\n2147483647,100,50,1,0,1\n30,40,100,0,5,0\n");

    const ProfileLoad load = LoadProfileSteps(path);
    ASSERT_EQ(load.status.status, FileStatus::Ok);
    ASSERT_EQ(load.steps.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_TRUE(Same(load.steps[i], steps[i])) << i;
}

TEST(StepTable, SpreadsheetLinesAreRead)
{
    // Windows line ends, blanks around values, an empty line and a header in capitals.
    const StepTableRead read = ReadCsvText("Seconds, A, B, C, D, Pause\r\n\r\n5, 7 ,0,0,+0,1\r\n");
    // An empty problem means the read succeeded; the empty line and the blanks around values do
    // not count against the text.
    ASSERT_EQ(read.problem, "");
    ASSERT_EQ(read.steps.size(), 1u);
    EXPECT_TRUE(Same(read.steps[0], Step(5, 7, 0, 0, 0, 1)));

    const std::vector<ProfileStep> steps = {Step(1, 2, 3, 4, 5, 0), Step(6, 7, 8, 9, 10, 1)};
    // Tab text has no header row, unlike CSV, and every row ends with a newline, the last one
    // included.
    EXPECT_EQ(StepsAsTabText(steps), "1\t2\t3\t4\t5\t0\n6\t7\t8\t9\t10\t1\n");
    const StepTableRead pasted = ReadTabText(StepsAsTabText(steps));
    ASSERT_EQ(pasted.steps.size(), 2u);
    EXPECT_TRUE(Same(pasted.steps[1], steps[1]));
}

TEST(StepTable, TextThatIsNoProfileIsRefusedWithItsLineAndReason)
{
    const struct {
        bool csv;
        std::string text;
        const char* problem;
    } cases[] = {
        {true, "seconds,A,B,C,D,pause\n1,2,3,4,5,0\n1,2,3,4,0\n", "Line 3: 5 values, 6 expected."},
        {true, "seconds,A,B,C,D,pause\n1,2,3,4,5,0\n1,2,3,4,5,0\n1,2,3,4,5,0\n1,2,3,4,5,0\n1,2,3,4,5,0\n1,140,0,0,0,0\n",
         "Line 7: A is 140; intensities are 0 to 100."},
        {true, "seconds,A,B,C,D,pause\n-1,0,0,0,0,0\n",
         "Line 2: seconds is -1; durations are 0 to 2,147,483,647 seconds."},
        {true, "seconds,A,B,C,D,pause\n1,0,0,0,0,2\n", "Line 2: pause is 2; a pause is 0 or 1."},
        {true, "seconds,A,B,C,D,pause\n1,0,x,0,0,0\n", "Line 2: B is \u201Cx\u201D, not a whole number."},
        {true, "seconds,A,B,C,D,pause\n1.5,0,0,0,0,0\n", "Line 2: seconds is \u201C1.5\u201D, not a whole number."},
        {true, "1,0,0,0,0,0\n", "Line 1: the header is missing; the first line must be seconds,A,B,C,D,pause."},
        {true, "", "The file is empty; a profile as CSV starts with the line seconds,A,B,C,D,pause."},
        {false, "1\t2\t3\t4\t5\t0\n1\t2\t3\t4\t5\n", "Line 2: 5 values, 6 expected."},
        {false, "It was a bright cold day in April, and the clocks were striking thirteen.",
         "Line 1: 1 value, 6 expected."},
        {false, "a\tb\tc\td\te\tf", "Line 1: Duration is \u201Ca\u201D, not a whole number."},
        {false, "1\t2\t3\t4\t5\t0\t\n", "Line 1: 7 values, 6 expected."},
        {false, "\n\n", "There are no steps to paste."},
        {false, "99999999999999999999\t0\t0\t0\t0\t0",
         "Line 1: Duration is \u201C99999999999999999999\u201D, not a whole number."},
    };
    // Every refusal must also leave the steps empty, so a partly read table is never handed back.
    for (const auto& c : cases) {
        const StepTableRead read = c.csv ? ReadCsvText(c.text) : ReadTabText(c.text);
        EXPECT_EQ(read.problem, c.problem) << c.text;
        EXPECT_TRUE(read.steps.empty()) << c.text;
    }
}

TEST(StepTable, TenMegabytesOfTextAreRefusedAtTheirFirstLine)
{
    // 10 << 20 is 10,485,760 'x' bytes with no tab or newline, so the whole text is one line
    // holding a single value.
    const std::string text(10 << 20, 'x');
    const StepTableRead read = ReadTabText(text);
    EXPECT_EQ(read.problem, "Line 1: 1 value, 6 expected.");
}

TEST(StepTable, ACsvThatCannotBeReadLeavesNoStepsAndSaysWhy)
{
    TempFolder folder;
    const std::string path = folder.File("bad.csv");
    // The second line has five values, so the load fails with the same message ReadCsvText gives
    // for it.
    std::ofstream(path) << "seconds,A,B,C,D,pause\n5,0,0,0,0\n";
    const ProfileLoad load = LoadProfileSteps(path);
    EXPECT_EQ(load.status.status, FileStatus::BadContent);
    EXPECT_TRUE(load.steps.empty());
    // ProfileOpenFailure adds, after the reader's message, that the step list was left unchanged.
    EXPECT_EQ(ProfileOpenFailure(load.status), "Line 2: 5 values, 6 expected. The step list was left as it was.");
}

}  // namespace
