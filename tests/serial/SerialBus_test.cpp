/*
 * Exercises SerialBus and its connections. The first test uses port entries alone. The fixture
 * tests use an emulated controller on a pseudo-terminal, read back through the controller's own
 * terminal settings. Enumerate must run before Open, and Open takes an index into the enumerated
 * list. Every connection call returns a TransportStatus rather than throwing, including after the
 * controller has gone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include <QCoreApplication>

#include "Elapsed.h"
#include "Opcodes.h"
#include "ProcessFigures.h"
#include "PtyController.h"
#include "SerialBus.h"

namespace {



// The settings, in order: baud rate, data bits, parity, stop bits, flow control and a 1000 ms
// write time-out.
constexpr LinkSettings LINK_8N1{57600, 8, Parity::None, StopBits::One, FlowControl::None, 1000};

TEST(SerialBusControllers, DescriptionAndSerialNumberOfEachControllerInSerialOrder)
{
    // Both entries point at /dev/null: listing controllers never opens a port.
    SerialBus bus({{"/dev/null", "Reror Two", "S2"}, {"/dev/null", "Reror One", "S1"}});
    std::vector<ControllerIdentity> controllers;
    ASSERT_EQ(bus.Enumerate(controllers), TransportStatus::Ok);
    ASSERT_EQ(controllers.size(), 2u);
    // The entries were given as S2 then S1 and come back sorted by serial.
    EXPECT_EQ(controllers[0].description, "Reror One");
    EXPECT_EQ(controllers[0].serial, "S1");
    EXPECT_EQ(controllers[1].description, "Reror Two");
    EXPECT_EQ(controllers[1].serial, "S2");

    std::unique_ptr<IConnection> connection;
    // Index 2 is past the two listed controllers, so Open fails with NotFound and leaves the
    // output pointer empty.
    EXPECT_EQ(bus.Open(2, LINK_8N1, connection), TransportStatus::NotFound);
    EXPECT_FALSE(connection);
}

class SerialBusTest : public ::testing::Test {
protected:
    // Enumerate's result is ignored here. It is called because Open relies on the enumerated list.
    void SetUp() override
    {
        std::vector<ControllerIdentity> controllers;
        bus.Enumerate(controllers);
        ASSERT_EQ(bus.Open(0, LINK_8N1, connection), TransportStatus::Ok);
    }

    // A wait for zero bytes with zero time-out polls the port and reports what is already
    // buffered.
    std::size_t Waiting()
    {
        std::size_t waiting = 0;
        EXPECT_EQ(connection->WaitForInput(0, 0, waiting), TransportStatus::Ok);
        return waiting;
    }

    TransportStatus Send(std::vector<std::uint8_t> bytes) { return connection->Write(bytes); }

    // The controller must be declared before the bus, because the bus's initializer reads
    // controller.Path(). The connection comes last so it is destroyed first.
    PtyController controller{"Reror One", "S1"};
    SerialBus bus{{{controller.Path(), "Reror One", "S1"}}};
    std::unique_ptr<IConnection> connection;
};

struct AppliedLine {
    const char* name;
    LinkSettings settings;
    TransportStatus status;
    tcflag_t size;
    // Holds the expected bits of c_cflag under the mask PARENB | PARODD.
    tcflag_t parity;  // PARENB, PARENB | PARODD or 0
    bool twoStopBits;
};

TEST_F(SerialBusTest, LinkSettingsReachTheTerminal)
{
    const termios line = controller.LineSettings();
    EXPECT_EQ(cfgetospeed(&line), B57600);

    // A pseudo-terminal keeps 8 data bits without parity whatever it is told,
    // so the port refuses 7E1, and that refusal must come back as a status.
    const AppliedLine cases[] = {
        {"8N2", {57600, 8, Parity::None, StopBits::Two, FlowControl::None, 1000}, TransportStatus::Ok, CS8, 0, true},
        {"8N1", LINK_8N1, TransportStatus::Ok, CS8, 0, false},
        {"7E1", {57600, 7, Parity::Even, StopBits::One, FlowControl::None, 1000}, TransportStatus::SettingRefused, 0, 0, false},
        {"9N1", {57600, 9, Parity::None, StopBits::One, FlowControl::None, 1000}, TransportStatus::SettingRefused, 0, 0, false},
        {"0 baud", {0, 8, Parity::None, StopBits::One, FlowControl::None, 1000}, TransportStatus::BaudRateRefused, 0, 0, false},
    };
    for (const AppliedLine& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the previous connection before reopening index 0, so only one connection holds
        // the terminal at a time.
        connection.reset();
        std::unique_ptr<IConnection> opened;
        // For example, "0 baud" fails with BaudRateRefused, and "9N1" fails with SettingRefused
        // because 9 data bits cannot be set. Either way the output pointer stays empty.
        ASSERT_EQ(bus.Open(0, c.settings, opened), c.status);
        if (c.status != TransportStatus::Ok) {
            EXPECT_FALSE(opened);
            continue;
        }
        // The settings are read from the controller's side of the terminal, so they show what the
        // port actually applied, not what it was asked for.
        const termios settings = controller.LineSettings();
        EXPECT_EQ(settings.c_cflag & CSIZE, c.size);
        EXPECT_EQ(settings.c_cflag & (PARENB | PARODD), c.parity);
        EXPECT_EQ((settings.c_cflag & CSTOPB) != 0, c.twoStopBits);
    }
}

TEST_F(SerialBusTest, TheProgramsFlowControlMeansNoHandshake)
{
    const termios settings = controller.LineSettings();
    // FlowControl::None must leave both the RTS/CTS handshake and XON/XOFF switched off.
    EXPECT_EQ(settings.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), 0u);
}

TEST_F(SerialBusTest, AnswerIsQueuedReadAndFlushed)
{
    ASSERT_EQ(Send({CMD_OUTPUT_OFF}), TransportStatus::Ok);
    std::size_t waiting = 0;
    ASSERT_EQ(connection->WaitForInput(1, 1000, waiting), TransportStatus::Ok);
    EXPECT_EQ(waiting, 1u);
    std::uint8_t answer = 0;
    std::size_t read = 0;
    // A command to turn the output off is answered by exactly one ACK byte.
    ASSERT_EQ(connection->Read({&answer, 1}, read), TransportStatus::Ok);
    EXPECT_EQ(read, 1u);
    EXPECT_EQ(answer, ACK);
    // A read with nothing waiting returns Ok with zero bytes and does not block.
    ASSERT_EQ(connection->Read({&answer, 1}, read), TransportStatus::Ok);
    EXPECT_EQ(read, 0u);

    ASSERT_EQ(Send({CMD_READ_POTS}), TransportStatus::Ok);
    ASSERT_EQ(connection->WaitForInput(POTS_REPLY_SIZE, 1000, waiting), TransportStatus::Ok);
    EXPECT_EQ(waiting, static_cast<std::size_t>(POTS_REPLY_SIZE));
    // FlushReceive discards the whole pots reply unread, and the zero-time poll then finds
    // nothing.
    ASSERT_EQ(connection->FlushReceive(), TransportStatus::Ok);
    EXPECT_EQ(Waiting(), 0u);
}

TEST_F(SerialBusTest, WaitEndsAtItsTimeOutWhenNothingComes)
{
    const auto start = SteadyClock::now();
    // Starts at 1 to show the wait really writes 0 when nothing arrives.
    std::size_t waiting = 1;
    EXPECT_EQ(connection->WaitForInput(1, 40, waiting), TransportStatus::Ok);
    EXPECT_GE(MsSince(start), 40);
    // The wait must last its full 40 ms but end well before 200 ms.
    EXPECT_LT(MsSince(start), 200);
    EXPECT_EQ(waiting, 0u);
}

TEST_F(SerialBusTest, AConnectionWhoseControllerVanishedFailsEveryCall)
{
    controller.Vanish();
    std::size_t waiting = 0, read = 0;
    std::uint8_t byte = 0;
    // After Vanish, every call fails at once with Gone. For a write, only "not Ok" is checked.
    EXPECT_EQ(connection->WaitForInput(1, 100, waiting), TransportStatus::Gone);
    EXPECT_NE(Send({CMD_OUTPUT_OFF}), TransportStatus::Ok);
    EXPECT_EQ(connection->Read({&byte, 1}, read), TransportStatus::Gone);
    EXPECT_EQ(connection->FlushReceive(), TransportStatus::Gone);
}

}  // namespace

TEST_F(SerialBusTest, AControllerChatteringWhileNothingWaitsLeavesMemoryFlat)
{
    // Resident memory in kilobytes. A value of 0 or less would mean it could not be read.
    const long before = ResidentKb();
    ASSERT_GT(before, 0);
    controller.Chatter(true);
    const auto start = SteadyClock::now();
    // For 3 s the controller sends without pause and nothing reads. The loop keeps Qt's events
    // running so the port keeps receiving.
    while (MsSince(start) < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    controller.Chatter(false);
    // Growth must stay under 8 MB (8 × 1024 kB), so unread noise is not piling up in memory.
    EXPECT_LT(ResidentKb() - before, 8 * 1024);

    // The noise the port still holds is discarded with the next command.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(connection->FlushReceive(), TransportStatus::Ok);
    ASSERT_EQ(Send({CMD_OUTPUT_OFF}), TransportStatus::Ok);
    std::size_t waiting = 0;
    ASSERT_EQ(connection->WaitForInput(1, 1000, waiting), TransportStatus::Ok);
    std::uint8_t answer = 0;
    std::size_t read = 0;
    ASSERT_EQ(connection->Read({&answer, 1}, read), TransportStatus::Ok);
    // The first byte after the flush must be the ACK, not leftover noise.
    EXPECT_EQ(answer, ACK);
}
