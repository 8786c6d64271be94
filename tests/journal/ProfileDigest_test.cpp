/*
 * Checks that ProfileDigest gives fixed expected digests for a few step lists, run as one
 * value-parameterized gtest suite over DigestCase entries. It also checks that whatever a step's
 * padding bytes hold leaves the digest unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ProfileDigest.h"
#include "Steps.h"

namespace {

struct DigestCase {
    const char* name;
    std::vector<ProfileStep> steps;
    const char* sha256;  // sha256sum of the file this program saves for the steps
};

// gtest calls this to print a case, so failures and test listings show the case's name instead of
// its bytes.
void PrintTo(const DigestCase& testCase, std::ostream* out) { *out << testCase.name; }

class ProfileDigestTest : public ::testing::TestWithParam<DigestCase> {};

TEST_P(ProfileDigestTest, IsTheSha256OfTheSavedFile)
{
    EXPECT_EQ(ProfileDigest(GetParam().steps), GetParam().sha256);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileDigestTest,
    ::testing::Values(
        DigestCase{"Empty", {}, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        DigestCase{"OneStep", {Step(5, 7, 0, 0, 0, 1)},
                   "6c05ac449daf077f6a59e614e4d7f2fb012393bcf4f7e96f037e3da9e3f3ff10"},
        DigestCase{"TwoStepsInOrder", {Step(10, 50, 0, 0, 0, 0), Step(5, 0, 0, 0, 0, 1)},
                   "3e6c858df747b6bf4be624374ab478072719aa9af7dc341ee5636169a57af1e8"},
        DigestCase{"ValuesAsStored", {Step(-1, 1000, -1, 100, 0, 2)},
                   "9dd0c9644576f4658cdce471924039498728429013a4794dc24fcfb7fdb61485"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileDigest, IgnoresWhatThePaddingHeld)
{
    // The step values equal OneStep's, so the expected digest is OneStep's. A nonzero padding byte
    // must not change it, so the digest is taken over the step's values and not over the struct's
    // raw memory.
    ProfileStep step = Step(5, 7, 0, 0, 0, 1);
    step.padding[1] = 0xAB;
    EXPECT_EQ(ProfileDigest(std::vector{step}), "6c05ac449daf077f6a59e614e4d7f2fb012393bcf4f7e96f037e3da9e3f3ff10");
}

}  // namespace
