#pragma once

#include <cstdint>

// The transport that reaches the panel controllers. It offers the operations of
// the controllers' USB library, one for one, with the library's status codes:
// 0 is success, anything else a failure, 13 a read time-out.
using BusStatus = std::int32_t;
using BusHandle = std::int32_t;

constexpr BusStatus BUS_SUCCESS = 0;
constexpr BusStatus BUS_INVALID_HANDLE = 1;
constexpr BusStatus BUS_READ_ERROR = 2;
constexpr BusStatus BUS_RX_QUEUE_NOT_READY = 3;
constexpr BusStatus BUS_WRITE_ERROR = 4;
constexpr BusStatus BUS_RESET_ERROR = 5;
constexpr BusStatus BUS_INVALID_PARAMETER = 6;
constexpr BusStatus BUS_INVALID_REQUEST_LENGTH = 7;
constexpr BusStatus BUS_DEVICE_IO_FAILED = 8;
constexpr BusStatus BUS_INVALID_BAUDRATE = 9;
constexpr BusStatus BUS_FUNCTION_NOT_SUPPORTED = 10;
constexpr BusStatus BUS_GLOBAL_DATA_ERROR = 11;
constexpr BusStatus BUS_SYSTEM_ERROR_CODE = 12;
constexpr BusStatus BUS_READ_TIMED_OUT = 13;
constexpr BusStatus BUS_WRITE_TIMED_OUT = 14;
constexpr BusStatus BUS_IO_PENDING = 15;
constexpr BusStatus BUS_DEVICE_NOT_FOUND = 0xFF;

// Which string GetProductString returns.
constexpr std::uint32_t BUS_RETURN_SERIAL_NUMBER = 0;
constexpr std::uint32_t BUS_RETURN_DESCRIPTION = 1;

constexpr std::uint32_t BUS_MAX_STRING = 256;

// Flow-control mask codes for the input lines (CTS, DSR, DCD).
constexpr std::uint8_t BUS_STATUS_INPUT = 0;
constexpr std::uint8_t BUS_HANDSHAKE_LINE = 1;
// Flow-control mask codes for the output lines (RTS, DTR).
constexpr std::uint8_t BUS_HELD_INACTIVE = 0;
constexpr std::uint8_t BUS_HELD_ACTIVE = 1;
constexpr std::uint8_t BUS_FIRMWARE_CONTROLLED = 2;
constexpr std::uint8_t BUS_TRANSMIT_ACTIVE_SIGNAL = 3;

struct FlowControl {
    std::uint8_t cts = BUS_STATUS_INPUT;
    std::uint8_t rts = BUS_FIRMWARE_CONTROLLED;
    std::uint8_t dtr = BUS_FIRMWARE_CONTROLLED;
    std::uint8_t dsr = BUS_STATUS_INPUT;
    std::uint8_t dcd = BUS_STATUS_INPUT;
    bool xonXoff = false;
};

class IBus {
public:
    virtual ~IBus() = default;

    virtual BusStatus GetNumDevices(std::uint32_t& count) = 0;
    // Fills `buffer` with a zero-terminated string of at most BUS_MAX_STRING bytes.
    virtual BusStatus GetProductString(std::uint32_t device, char* buffer, std::uint32_t flag) = 0;
    virtual BusStatus Open(std::uint32_t device, BusHandle& handle) = 0;
    virtual BusStatus Close(BusHandle handle) = 0;

    virtual BusStatus SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) = 0;
    virtual BusStatus SetBaudRate(BusHandle handle, std::uint32_t baud) = 0;
    // Bits 0-3 stop bits (0 = one), bits 4-7 parity (0 = none), bits 8-15 data bits.
    virtual BusStatus SetLineControl(BusHandle handle, std::uint16_t lineControl) = 0;
    virtual BusStatus SetFlowControl(BusHandle handle, const FlowControl& flow) = 0;

    virtual BusStatus FlushBuffers(BusHandle handle, bool transmit, bool receive) = 0;
    virtual BusStatus Write(BusHandle handle, const std::uint8_t* data, std::uint32_t count,
                            std::uint32_t& written) = 0;
    virtual BusStatus CheckRXQueue(BusHandle handle, std::uint32_t& waiting) = 0;
    virtual BusStatus Read(BusHandle handle, std::uint8_t* data, std::uint32_t count,
                           std::uint32_t& read) = 0;

    // Blocks until at least `count` bytes are waiting or `timeoutMs` have passed,
    // whichever comes first, without spinning. The caller decides from its own
    // clock and the queue what happened; the status only reports a dead handle.
    virtual BusStatus WaitForInput(BusHandle handle, std::uint32_t count, std::uint32_t timeoutMs) = 0;
};
