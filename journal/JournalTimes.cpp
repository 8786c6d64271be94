/*
 * Formats journal times by appending digits straight to the caller's string. LocalMomentOf splits
 * a time point into local calendar fields and milliseconds; the date and clock helpers then write
 * those fields zero-padded, and the file stem reuses them with dashes in place of colons.
 */
#include "JournalTimes.h"

#include <time.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace {

struct LocalMoment {
    tm local{};
    int milliseconds = 0;
};

LocalMoment LocalMomentOf(std::chrono::system_clock::time_point when)
{
    using namespace std::chrono;
    // Flooring rather than truncating keeps times before the epoch right: -1 ms gives second -1
    // and 999 ms, so milliseconds stay within 0..999.
    const auto sinceEpoch = floor<milliseconds>(when).time_since_epoch();
    const auto wholeSeconds = floor<seconds>(sinceEpoch);
    LocalMoment moment;
    moment.milliseconds = static_cast<int>((sinceEpoch - wholeSeconds).count());
    const time_t clock = static_cast<time_t>(wholeSeconds.count());
    // localtime_r fills this moment's own tm, so callers on different threads share no static
    // buffer.
    localtime_r(&clock, &moment.local);
    return moment;
}

// A number zero-padded to width digits. Rows are made while a profile runs:
// this is several times cheaper than a printf of the same fields.
void AppendNumber(std::string& out, unsigned long long value, int width)
{
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // Pads only when the number is shorter: 7 at width 3 gives 007, while 12345 at width 2 stays
    // 12345.
    for (auto length = end - digits; length < width; ++length)
        out.push_back('0');
    out.append(digits, end);
}

void AppendDate(std::string& out, const tm& t)
{
    // tm_year counts from 1900 and tm_mon from 0.
    AppendNumber(out, static_cast<unsigned>(t.tm_year + 1900), 4);
    out.push_back('-');
    AppendNumber(out, static_cast<unsigned>(t.tm_mon + 1), 2);
    out.push_back('-');
    AppendNumber(out, static_cast<unsigned>(t.tm_mday), 2);
    out.push_back('T');
}

void AppendClock(std::string& out, const tm& t, char separator)
{
    AppendNumber(out, static_cast<unsigned>(t.tm_hour), 2);
    out.push_back(separator);
    AppendNumber(out, static_cast<unsigned>(t.tm_min), 2);
    out.push_back(separator);
    AppendNumber(out, static_cast<unsigned>(t.tm_sec), 2);
}

}  // namespace

void AppendWallTime(std::string& out, std::chrono::system_clock::time_point when)
{
    const LocalMoment moment = LocalMomentOf(when);
    const tm& t = moment.local;
    AppendDate(out, t);
    AppendClock(out, t, ':');
    out.push_back('.');
    AppendNumber(out, static_cast<unsigned>(moment.milliseconds), 3);
    // tm_gmtoff is seconds east of UTC: -16200 gives 270 minutes, written -04:30.
    out.push_back(t.tm_gmtoff < 0 ? '-' : '+');
    const unsigned long offsetMinutes = static_cast<unsigned long>(std::labs(t.tm_gmtoff)) / 60;
    AppendNumber(out, offsetMinutes / 60, 2);
    out.push_back(':');
    AppendNumber(out, offsetMinutes % 60, 2);
}

void AppendSeconds(std::string& out, std::int64_t microseconds)
{
    // Unsigned, so that the most negative count has a magnitude too.
    const std::uint64_t magnitude = microseconds < 0 ? 0 - static_cast<std::uint64_t>(microseconds)
                                                     : static_cast<std::uint64_t>(microseconds);
    if (microseconds < 0)
        out.push_back('-');
    // Width 1 still prints one digit: 5 µs gives 0.000005, and -1500000 gives -1.500000.
    AppendNumber(out, magnitude / 1'000'000, 1);
    out.push_back('.');
    AppendNumber(out, magnitude % 1'000'000, 6);
}

void AppendLength(std::string& out, std::int64_t seconds)
{
    // A negative length prints as 0:00:00.
    const auto whole = static_cast<unsigned long long>(std::max<std::int64_t>(seconds, 0));
    AppendNumber(out, whole / 3600, 1);
    out.push_back(':');
    AppendNumber(out, whole / 60 % 60, 2);
    out.push_back(':');
    AppendNumber(out, whole % 60, 2);
}

std::string JournalFileStem(std::chrono::system_clock::time_point start)
{
    // The stem drops milliseconds and offset, so two starts in the same local second share a stem.
    const tm& t = LocalMomentOf(start).local;
    std::string stem;
    AppendDate(stem, t);
    AppendClock(stem, t, '-');
    return stem;
}
