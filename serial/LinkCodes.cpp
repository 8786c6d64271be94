/*
 * Splits the controllers' packed line-control word into its three fields and checks their
 * flow-control record, turning each into QSerialPort settings, or into nothing when any part has
 * no mapping.
 */
#include "LinkCodes.h"

namespace {

std::optional<QSerialPort::StopBits> DecodeStopBits(unsigned code)
{
    switch (code) {
    case 0: return QSerialPort::OneStop;
    case 1: return QSerialPort::OneAndHalfStop;
    case 2: return QSerialPort::TwoStop;
    default: return std::nullopt;
    }
}

std::optional<QSerialPort::Parity> DecodeParity(unsigned code)
{
    switch (code) {
    case 0: return QSerialPort::NoParity;
    case 1: return QSerialPort::OddParity;
    case 2: return QSerialPort::EvenParity;
    case 3: return QSerialPort::MarkParity;
    case 4: return QSerialPort::SpaceParity;
    default: return std::nullopt;
    }
}

std::optional<QSerialPort::DataBits> DecodeDataBits(unsigned code)
{
    switch (code) {
    case 5: return QSerialPort::Data5;
    case 6: return QSerialPort::Data6;
    case 7: return QSerialPort::Data7;
    case 8: return QSerialPort::Data8;
    default: return std::nullopt;
    }
}

// Output line codes: held inactive, held active, or left to the device side.
bool DecodeOutputLine(std::uint8_t code, std::optional<bool>& level)
{
    switch (code) {
    case BUS_HELD_INACTIVE: level = false; return true;
    case BUS_HELD_ACTIVE: level = true; return true;
    case BUS_FIRMWARE_CONTROLLED: level = std::nullopt; return true;
    default: return false;
    }
}

}  // namespace

std::optional<LineSettings> DecodeLineControl(std::uint16_t lineControl)
{
    // Example: 0x0820 gives stop code 0 (one), parity code 2 (even) and data code 8, so 8 data
    // bits, even parity and one stop bit.
    const auto stopBits = DecodeStopBits(lineControl & 0x0F);
    const auto parity = DecodeParity((lineControl >> 4) & 0x0F);
    const auto dataBits = DecodeDataBits((lineControl >> 8) & 0xFF);
    // One bad field rejects the whole word, so no partial settings are returned.
    if (!stopBits || !parity || !dataBits)
        return std::nullopt;
    return LineSettings{*dataBits, *parity, *stopBits};
}

std::optional<FlowSettings> DecodeFlowControl(const FlowControl& flow)
{
    // Any input line used for a handshake is refused, so the settings returned always have no flow
    // control.
    if (flow.cts != BUS_STATUS_INPUT || flow.dsr != BUS_STATUS_INPUT || flow.dcd != BUS_STATUS_INPUT)
        return std::nullopt;
    if (flow.xonXoff)
        return std::nullopt;
    FlowSettings settings{QSerialPort::NoFlowControl, std::nullopt, std::nullopt};
    // An unknown RTS or DTR code rejects the setting; DTR is decoded only once RTS has been.
    if (!DecodeOutputLine(flow.rts, settings.requestToSend) || !DecodeOutputLine(flow.dtr, settings.dataTerminalReady))
        return std::nullopt;
    return settings;
}
