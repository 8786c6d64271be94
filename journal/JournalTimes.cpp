#include "JournalTimes.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

struct LocalMoment {
    tm local{};
    int milliseconds = 0;
};

LocalMoment LocalMomentOf(std::chrono::system_clock::time_point when)
{
    using namespace std::chrono;
    const auto sinceEpoch = floor<milliseconds>(when).time_since_epoch();
    const auto wholeSeconds = floor<seconds>(sinceEpoch);
    LocalMoment moment;
    moment.milliseconds = static_cast<int>((sinceEpoch - wholeSeconds).count());
    const time_t clock = static_cast<time_t>(wholeSeconds.count());
    localtime_r(&clock, &moment.local);
    return moment;
}

template <typename... Numbers>
void AppendFormatted(std::string& out, const char* format, Numbers... numbers)
{
    char text[64];
    const int length = std::snprintf(text, sizeof text, format, numbers...);
    if (length > 0)
        out.append(text, static_cast<std::size_t>(std::min<int>(length, sizeof text - 1)));
}

}  // namespace

void AppendWallTime(std::string& out, std::chrono::system_clock::time_point when)
{
    const LocalMoment moment = LocalMomentOf(when);
    const tm& t = moment.local;
    const long offsetMinutes = std::labs(t.tm_gmtoff) / 60;
    AppendFormatted(out, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02ld:%02ld", t.tm_year + 1900, t.tm_mon + 1,
                    t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, moment.milliseconds, t.tm_gmtoff < 0 ? '-' : '+',
                    offsetMinutes / 60, offsetMinutes % 60);
}

void AppendSeconds(std::string& out, std::int64_t microseconds)
{
    // Unsigned, so that the most negative count has a magnitude too.
    const std::uint64_t magnitude = microseconds < 0 ? 0 - static_cast<std::uint64_t>(microseconds)
                                                     : static_cast<std::uint64_t>(microseconds);
    AppendFormatted(out, "%s%llu.%06llu", microseconds < 0 ? "-" : "",
                    static_cast<unsigned long long>(magnitude / 1'000'000),
                    static_cast<unsigned long long>(magnitude % 1'000'000));
}

void AppendLength(std::string& out, std::int64_t seconds)
{
    const long long whole = static_cast<long long>(seconds);
    AppendFormatted(out, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
}

std::string JournalFileStem(std::chrono::system_clock::time_point start)
{
    const tm& t = LocalMomentOf(start).local;
    std::string stem;
    AppendFormatted(stem, "%04d-%02d-%02dT%02d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                    t.tm_min, t.tm_sec);
    return stem;
}
