#pragma once

#include <array>
#include <bit>
#include <cstdint>

// The controllers and the profile files keep their numbers little-endian.
// These convert explicitly, so the program sends, reads and writes the same
// bytes on hosts of either byte order.

inline std::array<std::uint8_t, 4> LittleEndianBytes(std::uint32_t value)
{
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

inline std::uint32_t FromLittleEndian(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// An IEEE-754 single-precision value as its four little-endian bytes.
inline std::array<std::uint8_t, 4> FloatBytes(float value)
{
    static_assert(sizeof(float) == 4, "coefficients are IEEE-754 single precision");
    return LittleEndianBytes(std::bit_cast<std::uint32_t>(value));
}

inline float FloatFromBytes(const std::uint8_t* bytes)
{
    return std::bit_cast<float>(FromLittleEndian(bytes));
}
