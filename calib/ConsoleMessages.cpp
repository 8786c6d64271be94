#include "ConsoleMessages.h"

#include <cstdio>

namespace {

template <typename... Args>
std::string Printed(const char* format, Args... args)
{
    char text[128];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

}  // namespace

std::string FailureDuringSet(LinkStatus status)
{
    return Printed("Failure code during set: %d", static_cast<int>(status));
}

std::string FailureDuringRead(LinkStatus status)
{
    return Printed("Failure code during read: %d", static_cast<int>(status));
}

std::string ReadWriteMismatch(int readValue, int sentValue)
{
    return Printed("read and write do not match: %d vs. %d", readValue, sentValue);
}

// The tick difference is shown as the signed number it is on the counter.
std::string PotsBurnedIn(std::uint32_t elapsedMs)
{
    return Printed("Pots burned to non-volatile wipers in %d ms.", static_cast<int>(elapsedMs));
}

std::string ConfigurationBurnedIn(std::uint32_t elapsedMs)
{
    return Printed("Configuration burned into Reror in %d ms.", static_cast<int>(elapsedMs));
}
