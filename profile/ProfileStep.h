#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// One step of a profile: how long it lasts, the intensity of each panel and
// whether the run waits for the operator afterwards. A profile file holds it as
// a 24-byte record, integers little-endian (StepFromRecord, RecordOfStep).
struct ProfileStep {
    std::int32_t duration = 0;  // seconds
    std::int32_t percentA = 0;  // intensity of panel A in percent; 0 = off
    std::int32_t percentB = 0;
    std::int32_t percentC = 0;
    std::int32_t percentD = 0;
    std::uint8_t pause = 0;  // nonzero: wait for the operator after this step
    std::uint8_t padding[3] = {0, 0, 0};  // never read
};

constexpr std::size_t PROFILE_STEP_SIZE = 24;

// Only the single byte at offset 20 is the pause flag; any nonzero value pauses.
inline bool PausesAfter(const ProfileStep& step) { return step.pause != 0; }

// The step read from one record of up to 24 bytes; a shorter record is taken
// as its bytes followed by zeros.
ProfileStep StepFromRecord(std::span<const std::uint8_t> record);

// The 24-byte record of a step, its padding written as zeros.
std::array<std::uint8_t, PROFILE_STEP_SIZE> RecordOfStep(const ProfileStep& step);

// The texts of a step's row in the step list: Duration "%d", A to D "%3d",
// Pause "X" or a single space.
constexpr std::size_t STEP_COLUMN_COUNT = 6;
std::array<std::string, STEP_COLUMN_COUNT> StepRowTexts(const ProfileStep& step);
