#pragma once

#include <cstdint>
#include <optional>

#include <QSerialPort>

#include "Bus.h"

// The controllers' line-control and flow-control codes, translated into what
// a serial port can be told.

struct LineSettings {
    QSerialPort::DataBits dataBits;
    QSerialPort::Parity parity;
    QSerialPort::StopBits stopBits;
};

// Bits 0-3 stop bits (0 one, 1 one and a half, 2 two), bits 4-7 parity
// (0 none, 1 odd, 2 even, 3 mark, 4 space), bits 8-15 data bits (5 to 8).
// Nothing for a code outside those.
std::optional<LineSettings> DecodeLineControl(std::uint16_t lineControl);

// How the port is driven for a flow-control setting. The input lines (CTS,
// DSR, DCD) may only be status inputs: no handshake. An output line (RTS,
// DTR) left to the device side is not touched by the host; one held inactive
// or active is set to that level.
struct FlowSettings {
    QSerialPort::FlowControl flowControl;
    std::optional<bool> requestToSend;
    std::optional<bool> dataTerminalReady;
};

// Nothing for a combination the port cannot honour (handshakes, XON/XOFF,
// unknown codes).
std::optional<FlowSettings> DecodeFlowControl(const FlowControl& flow);
