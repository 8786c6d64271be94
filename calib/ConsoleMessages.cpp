/*
 * Composes the console's message texts by translating each template in the Verrin context and
 * filling its numbered slots with decimal numbers.
 */
#include "ConsoleMessages.h"


std::string FailureDuringSet(LinkStatus status)
{
    // The link status is shown by its integer value, so the box gives a code number, not a name.
    return Filled(Tr(QT_TRANSLATE_NOOP("Verrin", "Failure code during set: %1")),
                  {std::to_string(static_cast<int>(status))});
}

std::string FailureDuringRead(LinkStatus status)
{
    return Filled(Tr(QT_TRANSLATE_NOOP("Verrin", "Failure code during read: %1")),
                  {std::to_string(static_cast<int>(status))});
}

std::string ReadWriteMismatch(int readValue, int sentValue)
{
    return Filled(Tr(QT_TRANSLATE_NOOP("Verrin", "read and write do not match: %1 vs. %2")),
                  {std::to_string(readValue), std::to_string(sentValue)});
}

// The tick difference is shown as the signed number it is on the counter.
std::string PotsBurnedIn(std::uint32_t elapsedMs)
{
    // The signed cast shows a wrapped counter difference of 0xFFFFFFFF as -1 rather than
    // 4294967295.
    return Filled(Tr(QT_TRANSLATE_NOOP("Verrin", "Pots burned to non-volatile wipers in %1 ms.")),
                  {std::to_string(static_cast<std::int32_t>(elapsedMs))});
}

std::string ConfigurationBurnedIn(std::uint32_t elapsedMs)
{
    return Filled(Tr(QT_TRANSLATE_NOOP("Verrin", "Configuration burned into Reror in %1 ms.")),
                  {std::to_string(static_cast<std::int32_t>(elapsedMs))});
}
