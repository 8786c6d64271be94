/*
 * Tests two decoders: one turns a 16-bit line-control code into Qt serial-port settings, the other
 * turns a flow-control description into output-line levels. Each returns an empty optional for
 * anything the port cannot honour. Callers check has_value() before reading any field. Per the
 * cases, the data-bit count is read from all of bits 8–15, the parity code from bits 4–7 and the
 * stop-bit code from bits 0–3.
 */
#include <gtest/gtest.h>

#include "LinkCodes.h"

namespace {

// For a rejected code the three setting fields are left value-initialised and never compared.
struct LineCase {
    std::uint16_t code;
    bool accepted;
    QSerialPort::DataBits dataBits;
    QSerialPort::Parity parity;
    QSerialPort::StopBits stopBits;
};

TEST(LineControlCodes, DecodeDataBitsParityAndStopBits)
{
    // For example, 0x0720 decodes as 7 data bits, parity code 2 (even parity) and stop-bit code 0
    // (one stop bit). Stop-bit code 1 means one and a half stop bits and code 2 means two. Only
    // data-bit counts 5 to 8 are accepted.
    const LineCase cases[] = {
        {0x0800, true, QSerialPort::Data8, QSerialPort::NoParity, QSerialPort::OneStop},
        {0x0700, true, QSerialPort::Data7, QSerialPort::NoParity, QSerialPort::OneStop},
        {0x0500, true, QSerialPort::Data5, QSerialPort::NoParity, QSerialPort::OneStop},
        {0x0810, true, QSerialPort::Data8, QSerialPort::OddParity, QSerialPort::OneStop},
        {0x0720, true, QSerialPort::Data7, QSerialPort::EvenParity, QSerialPort::OneStop},
        {0x0830, true, QSerialPort::Data8, QSerialPort::MarkParity, QSerialPort::OneStop},
        {0x0840, true, QSerialPort::Data8, QSerialPort::SpaceParity, QSerialPort::OneStop},
        {0x0801, true, QSerialPort::Data8, QSerialPort::NoParity, QSerialPort::OneAndHalfStop},
        {0x0602, true, QSerialPort::Data6, QSerialPort::NoParity, QSerialPort::TwoStop},
        {0x0803, false, {}, {}, {}},  // stop-bit code 3
        {0x0850, false, {}, {}, {}},  // parity code 5
        {0x0400, false, {}, {}, {}},  // 4 data bits
        {0x0900, false, {}, {}, {}},  // 9 data bits
        {0x1800, false, {}, {}, {}},  // data bits read from all of bits 8-15
        {0x0000, false, {}, {}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "line control 0x" << c.code);
        const auto settings = DecodeLineControl(c.code);
        ASSERT_EQ(settings.has_value(), c.accepted);
        // A rejected code has no fields to compare, so the loop moves on once the acceptance check
        // has passed.
        if (!settings)
            continue;
        EXPECT_EQ(settings->dataBits, c.dataBits);
        EXPECT_EQ(settings->parity, c.parity);
        EXPECT_EQ(settings->stopBits, c.stopBits);
    }
}

// rts and dtr hold the level the decoder must drive. nullopt means the decoder leaves that line
// alone.
struct FlowCase {
    const char* name;
    FlowControl flow;
    bool accepted;
    std::optional<bool> rts;
    std::optional<bool> dtr;
};

TEST(FlowControlCodes, OnlyStatusInputsAndPlainOutputLinesAreHonoured)
{
    constexpr auto IN = BUS_STATUS_INPUT;
    constexpr auto HS = BUS_HANDSHAKE_LINE;
    constexpr auto OFF = BUS_HELD_INACTIVE;
    constexpr auto ON = BUS_HELD_ACTIVE;
    constexpr auto DEV = BUS_FIRMWARE_CONTROLLED;
    constexpr auto TX = BUS_TRANSMIT_ACTIVE_SIGNAL;
    // From the case names, the six flow fields are, in order: CTS, RTS, DTR, DSR, DCD and the
    // XON/XOFF flag. A set is accepted only when CTS, DSR and DCD are plain status inputs, and RTS
    // and DTR are either held at a level or left to the firmware.
    const FlowCase cases[] = {
        {"the program's setting", {IN, DEV, DEV, IN, IN, false}, true, std::nullopt, std::nullopt},
        {"RTS held inactive", {IN, OFF, DEV, IN, IN, false}, true, false, std::nullopt},
        {"RTS held active", {IN, ON, DEV, IN, IN, false}, true, true, std::nullopt},
        {"DTR held inactive", {IN, DEV, OFF, IN, IN, false}, true, std::nullopt, false},
        {"both held active", {IN, ON, ON, IN, IN, false}, true, true, true},
        {"CTS handshake", {HS, DEV, DEV, IN, IN, false}, false, {}, {}},
        {"DSR handshake", {IN, DEV, DEV, HS, IN, false}, false, {}, {}},
        {"DCD handshake", {IN, DEV, DEV, IN, HS, false}, false, {}, {}},
        {"RTS as transmit signal", {IN, TX, DEV, IN, IN, false}, false, {}, {}},
        {"DTR as transmit signal", {IN, DEV, TX, IN, IN, false}, false, {}, {}},
        {"unknown RTS code", {IN, 7, DEV, IN, IN, false}, false, {}, {}},
        {"XON/XOFF", {IN, DEV, DEV, IN, IN, true}, false, {}, {}},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto settings = DecodeFlowControl(c.flow);
        ASSERT_EQ(settings.has_value(), c.accepted);
        if (!settings)
            continue;
        // Every accepted set decodes to no flow control at all. Held levels come back only through
        // rts and dtr.
        EXPECT_EQ(settings->flowControl, QSerialPort::NoFlowControl);
        EXPECT_EQ(settings->requestToSend, c.rts);
        EXPECT_EQ(settings->dataTerminalReady, c.dtr);
    }
}

}  // namespace
