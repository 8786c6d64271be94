#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "Opcodes.h"
#include "PtyController.h"
#include "SerialBus.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

long MsSince(SteadyClock::time_point start)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count());
}

TEST(SerialBusStrings, DescriptionAndSerialNumberOfEachController)
{
    SerialBus bus({{"/dev/null", std::string(300, 'd'), "S2"}, {"/dev/null", "Reror One", "S1"}});
    std::uint32_t count = 0;
    ASSERT_EQ(bus.GetNumDevices(count), BUS_SUCCESS);
    EXPECT_EQ(count, 2u);

    char buffer[BUS_MAX_STRING];
    ASSERT_EQ(bus.GetProductString(0, buffer, BUS_RETURN_DESCRIPTION), BUS_SUCCESS);
    EXPECT_STREQ(buffer, "Reror One");
    ASSERT_EQ(bus.GetProductString(0, buffer, BUS_RETURN_SERIAL_NUMBER), BUS_SUCCESS);
    EXPECT_STREQ(buffer, "S1");
    ASSERT_EQ(bus.GetProductString(1, buffer, BUS_RETURN_DESCRIPTION), BUS_SUCCESS);
    EXPECT_EQ(std::strlen(buffer), BUS_MAX_STRING - 1);  // truncated, still terminated

    EXPECT_NE(bus.GetProductString(0, buffer, 2), BUS_SUCCESS);
    EXPECT_NE(bus.GetProductString(2, buffer, BUS_RETURN_SERIAL_NUMBER), BUS_SUCCESS);
    BusHandle handle = 0;
    EXPECT_NE(bus.Open(2, handle), BUS_SUCCESS);
}

class SerialBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::uint32_t count = 0;
        bus.GetNumDevices(count);
        ASSERT_EQ(bus.Open(0, handle), BUS_SUCCESS);
    }

    std::uint32_t Waiting()
    {
        std::uint32_t waiting = 0;
        EXPECT_EQ(bus.CheckRXQueue(handle, waiting), BUS_SUCCESS);
        return waiting;
    }

    BusStatus Send(std::vector<std::uint8_t> bytes)
    {
        std::uint32_t written = 0;
        return bus.Write(handle, bytes.data(), static_cast<std::uint32_t>(bytes.size()), written);
    }

    PtyController controller{"Reror One", "S1"};
    SerialBus bus{{{controller.Path(), "Reror One", "S1"}}};
    BusHandle handle = 0;
};

struct AppliedLine {
    std::uint16_t code;
    bool accepted;
    tcflag_t size;
    tcflag_t parity;  // PARENB, PARENB | PARODD or 0
    bool twoStopBits;
};

TEST_F(SerialBusTest, LineControlReachesTheTerminal)
{
    ASSERT_EQ(bus.SetBaudRate(handle, 57600), BUS_SUCCESS);
    const termios line = controller.LineSettings();
    EXPECT_EQ(cfgetospeed(&line), B57600);

    // A pseudo-terminal keeps 8 data bits without parity whatever it is told,
    // so the port refuses 7E1, and that refusal must come back as a status.
    const AppliedLine cases[] = {
        {0x0802, true, CS8, 0, true},
        {0x0800, true, CS8, 0, false},
        {0x0720, false, 0, 0, false},
        {0x0803, false, 0, 0, false},
        {0x0900, false, 0, 0, false},
    };
    for (const AppliedLine& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "line control 0x" << c.code);
        const BusStatus status = bus.SetLineControl(handle, c.code);
        if (!c.accepted) {
            EXPECT_NE(status, BUS_SUCCESS);
            continue;
        }
        ASSERT_EQ(status, BUS_SUCCESS);
        const termios settings = controller.LineSettings();
        EXPECT_EQ(settings.c_cflag & CSIZE, c.size);
        EXPECT_EQ(settings.c_cflag & (PARENB | PARODD), c.parity);
        EXPECT_EQ((settings.c_cflag & CSTOPB) != 0, c.twoStopBits);
    }
}

TEST_F(SerialBusTest, FlowControlOfTheProgramMeansNoHandshake)
{
    ASSERT_EQ(bus.SetFlowControl(handle, FlowControl{}), BUS_SUCCESS);
    const termios settings = controller.LineSettings();
    EXPECT_EQ(settings.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), 0u);

    FlowControl handshake;
    handshake.cts = BUS_HANDSHAKE_LINE;
    EXPECT_NE(bus.SetFlowControl(handle, handshake), BUS_SUCCESS);
    // A pseudo-terminal has no modem lines to hold.
    FlowControl heldRts;
    heldRts.rts = BUS_HELD_ACTIVE;
    EXPECT_NE(bus.SetFlowControl(handle, heldRts), BUS_SUCCESS);
}

TEST_F(SerialBusTest, AnswerIsQueuedReadAndFlushed)
{
    ASSERT_EQ(Send({CMD_OUTPUT_OFF}), BUS_SUCCESS);
    ASSERT_EQ(bus.WaitForInput(handle, 1, 1000), BUS_SUCCESS);
    EXPECT_EQ(Waiting(), 1u);
    std::uint8_t answer = 0;
    std::uint32_t read = 0;
    ASSERT_EQ(bus.Read(handle, &answer, 1, read), BUS_SUCCESS);
    EXPECT_EQ(read, 1u);
    EXPECT_EQ(answer, ACK);
    EXPECT_EQ(bus.Read(handle, &answer, 1, read), BUS_READ_TIMED_OUT);
    EXPECT_EQ(read, 0u);

    ASSERT_EQ(Send({CMD_READ_POTS}), BUS_SUCCESS);
    ASSERT_EQ(bus.WaitForInput(handle, POTS_REPLY_SIZE, 1000), BUS_SUCCESS);
    EXPECT_EQ(Waiting(), static_cast<std::uint32_t>(POTS_REPLY_SIZE));
    ASSERT_EQ(bus.FlushBuffers(handle, true, true), BUS_SUCCESS);
    EXPECT_EQ(Waiting(), 0u);
}

TEST_F(SerialBusTest, WaitEndsAtItsTimeOutWhenNothingComes)
{
    const auto start = SteadyClock::now();
    EXPECT_EQ(bus.WaitForInput(handle, 1, 40), BUS_SUCCESS);
    EXPECT_GE(MsSince(start), 40);
    EXPECT_LT(MsSince(start), 200);
    EXPECT_EQ(Waiting(), 0u);
}

TEST_F(SerialBusTest, ClosedHandleFailsEveryCall)
{
    ASSERT_EQ(bus.Close(handle), BUS_SUCCESS);
    std::uint32_t waiting = 0;
    EXPECT_NE(bus.CheckRXQueue(handle, waiting), BUS_SUCCESS);
    EXPECT_NE(bus.WaitForInput(handle, 1, 100), BUS_SUCCESS);
    EXPECT_NE(Send({CMD_OUTPUT_OFF}), BUS_SUCCESS);
    EXPECT_NE(bus.FlushBuffers(handle, true, true), BUS_SUCCESS);
    EXPECT_NE(bus.Close(handle), BUS_SUCCESS);
}

}  // namespace
