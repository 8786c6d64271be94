#pragma once

#include <cstdint>

#include "LinkStatus.h"

// The controller's command set: one ASCII opcode byte, then fixed argument bytes.
constexpr std::uint8_t CMD_OUTPUT_ON = 0x31;     // level; ack
constexpr std::uint8_t CMD_OUTPUT_OFF = 0x32;    // ack
constexpr std::uint8_t CMD_READ_CONFIG = 0x33;   // 27-byte configuration reply
constexpr std::uint8_t CMD_WRITE_CONFIG = 0x34;  // 27-byte configuration; ack
constexpr std::uint8_t CMD_ARM_TRIGGER = 0x35;   // level; ack
constexpr std::uint8_t CMD_TRIGGER_OFF = 0x36;   // ack
constexpr std::uint8_t CMD_SET_POT = 0x37;       // pot index, wiper value; ack
constexpr std::uint8_t CMD_BURN_POT = 0x38;      // pot index, wiper value; ack
constexpr std::uint8_t CMD_SET_POWER_ON = 0x39;  // level; ack
constexpr std::uint8_t CMD_POWER_ON_OFF = 0x61;  // ack
constexpr std::uint8_t CMD_RESYNC = 0x64;        // 10-byte reply, left unread
constexpr std::uint8_t CMD_WRITE_POTS = 0x65;    // 25 volatile wiper values; ack
constexpr std::uint8_t CMD_BURN_POTS = 0x66;     // 25 non-volatile wiper values; ack
constexpr std::uint8_t CMD_READ_POT = 0x67;      // pot index; 2-byte reply
constexpr std::uint8_t CMD_READ_POTS = 0x68;     // 50-byte reply

constexpr std::uint8_t ACK = 0x7F;
constexpr int POT_COUNT = 25;
constexpr int RESYNC_REPLY_SIZE = 10;
constexpr int POT_REPLY_SIZE = 2;
constexpr int POTS_REPLY_SIZE = 2 * POT_COUNT;

// Acknowledgement time-outs in milliseconds.
constexpr std::uint32_t COMMAND_TIMEOUT_MS = 250;
constexpr std::uint32_t READ_TIMEOUT_MS = 1000;
constexpr std::uint32_t WRITE_CONFIG_TIMEOUT_MS = 1500;
constexpr std::uint32_t BURN_POTS_TIMEOUT_MS = 5000;

