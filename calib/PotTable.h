#pragma once

#include <cstdint>

#include "Opcodes.h"

// The console's mirror of the panel's wipers, laid out byte for byte as the
// read-all-pots reply: pot i's volatile wiper at 2i, its non-volatile at 2i + 1.
struct PotTable {
    std::uint8_t wipers[POTS_REPLY_SIZE] = {};

    std::uint8_t& Volatile(int pot) { return wipers[2 * pot]; }
    std::uint8_t& NonVolatile(int pot) { return wipers[2 * pot + 1]; }
    std::uint8_t Volatile(int pot) const { return wipers[2 * pot]; }
    std::uint8_t NonVolatile(int pot) const { return wipers[2 * pot + 1]; }
};

// Both wipers of one pot as the controller reports them.
struct WiperPair {
    std::uint8_t volatileValue = 0;
    std::uint8_t nonVolatileValue = 0;
};
