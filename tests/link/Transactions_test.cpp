/*
 * Exercises a single CReror against one emulated controller on a fake clock. It covers the exact
 * bytes each operation sends, what reads return, how long each waits before LINK_TIMEOUT, and how
 * late, short, wrong, refused or missing answers are reported. Because the clock is fake, elapsed
 * time is checked exactly, including across the wrap of the 32-bit millisecond counter. Separate
 * tests cover a record that was never opened, which answers without the bus, and which connections
 * a record closes when destroyed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "ConfigImage.h"
#include "LinkFixture.h"
#include "Opcodes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One live record on emulated controller 0.
class Transactions : public ::testing::Test, public LinkFixture {
protected:
    explicit Transactions(std::uint32_t startMs = 1000) : LinkFixture(startMs)
    {
        bus.AddController("Reror One", "A0001");
        reror = std::make_unique<CReror>(link);
        reror->OpenReror(0);
        // Opening talks to the controller; clearing here keeps that traffic out of every test's
        // comparisons.
        controller().received.clear();
    }

    ControllerModel& controller() { return bus.Controller(0); }

    std::int32_t Send(Bytes bytes) { return reror->Transact(bytes.data(), static_cast<std::uint32_t>(bytes.size()), COMMAND_TIMEOUT_MS); }

    std::unique_ptr<CReror> reror;
};

// The 26-byte form of a bulk pot command: the opcode followed by the same value for all 25 pots.
Bytes Pots(std::uint8_t opcode, std::uint8_t value)
{
    Bytes bytes(26, value);
    bytes[0] = opcode;
    return bytes;
}

}  // namespace

TEST_F(Transactions, EveryOperationSendsExactlyItsBytes)
{
    std::uint8_t volatileValue = 0, nonVolatileValue = 0, pots[50] = {};
    const std::uint8_t fives[25] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    const struct {
        const char* name;
        std::function<std::int32_t()> operation;
        Bytes expected;
    } cases[] = {
        {"output on", [&] { return Send({CMD_OUTPUT_ON, 0x65}); }, {0x31, 0x65}},
        {"output off", [&] { return Send({CMD_OUTPUT_OFF}); }, {0x32}},
        {"read config", [&] { return reror->ReadConfig(); }, {0x33}},
        {"arm trigger", [&] { return Send({CMD_ARM_TRIGGER, 0xBF}); }, {0x35, 0xBF}},
        {"trigger off", [&] { return Send({CMD_TRIGGER_OFF}); }, {0x36}},
        {"set pot", [&] { return Send({CMD_SET_POT, 5, 200}); }, {0x37, 5, 200}},
        {"burn pot", [&] { return Send({CMD_BURN_POT, 6, 201}); }, {0x38, 6, 201}},
        {"set power-on", [&] { return Send({CMD_SET_POWER_ON, 0x3F}); }, {0x39, 0x3F}},
        {"power-on off", [&] { return Send({CMD_POWER_ON_OFF}); }, {0x61}},
        {"resync", [&] { return reror->Resync(); }, {0x64}},
        {"write pots", [&] { return reror->WritePots(fives); }, Pots(0x65, 5)},
        {"burn pots", [&] { return reror->BurnPots(fives); }, Pots(0x66, 5)},
        {"read pot", [&] { return reror->ReadPot(5, volatileValue, nonVolatileValue); }, {0x67, 5}},
        {"read pots", [&] { return reror->ReadPots(pots); }, {0x68}},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so each comparison sees that operation's bytes alone.
        controller().received.clear();
        EXPECT_EQ(c.operation(), LINK_OK) << c.name;
        EXPECT_EQ(controller().received, c.expected) << c.name;
    }
}

TEST_F(Transactions, WriteConfigSendsTheWholeBlockLittleEndianAndKeepsItsSerial)
{
    RerorConfig& config = reror->m_config;
    config.opaqueByte = 0xA5;
    config.triggerArmed = 1;
    config.triggerLevel = 191;
    config.powerOnEnabled = 0;
    config.powerOnLevel = 63;
    config.maxPwm = 200;
    config.maxTemp = 100;
    config.coeffA = 0.5f;
    config.coeffB = -2.0f;
    config.coeffC = 1.0f;
    // Copies the seven letters and their terminating zero, filling all eight serial bytes.
    std::memcpy(config.rerorSerial.data(), "ABCDEFG", 8);

    EXPECT_EQ(reror->WriteConfig(), LINK_OK);

    // The opcode, the seven byte fields, three four-byte floats and the eight-byte serial: 28
    // bytes.
    const Bytes expected{CMD_WRITE_CONFIG, 0xA5, 1, 191, 0, 63, 200, 100,
                         0x00, 0x00, 0x00, 0x3F,  // 0.5
                         0x00, 0x00, 0x00, 0xC0,  // -2.0
                         0x00, 0x00, 0x80, 0x3F,  // 1.0
                         'A', 'B', 'C', 'D', 'E', 'F', 'G', 0};
    EXPECT_EQ(controller().received, expected);
    EXPECT_STREQ(reror->m_config.rerorSerial.data(), "ABCDEFG");
    // The emulator decodes the image back into the same block.
    EXPECT_EQ(controller().config.coeffB, -2.0f);
    EXPECT_EQ(controller().config.opaqueByte, 0xA5);
    // Comparing images covers every field at once, floats byte for byte.
    EXPECT_EQ(ConfigImage(controller().config), ConfigImage(reror->m_config));
}

TEST_F(Transactions, ReadsReturnWhatTheControllerHolds)
{
    controller().pots[3] = {77, 99};
    controller().config.maxTemp = 42;
    std::memcpy(controller().config.rerorSerial.data(), "1000777", 8);

    std::uint8_t volatileValue = 0, nonVolatileValue = 0, pots[50] = {};
    ASSERT_EQ(reror->ReadPot(3, volatileValue, nonVolatileValue), LINK_OK);
    EXPECT_EQ(volatileValue, 77);
    EXPECT_EQ(nonVolatileValue, 99);
    ASSERT_EQ(reror->ReadPots(pots), LINK_OK);
    // Each pot takes two bytes, volatile then non-volatile, so pot 3 lands at indices 6 and 7.
    EXPECT_EQ(pots[6], 77);
    EXPECT_EQ(pots[7], 99);
    controller().config.coeffC = 0.25f;
    ASSERT_EQ(reror->ReadConfig(), LINK_OK);
    EXPECT_EQ(reror->m_config.maxTemp, 42);
    EXPECT_EQ(reror->m_config.coeffC, 0.25f);
    EXPECT_STREQ(reror->m_config.rerorSerial.data(), "1000777");
}

TEST_F(Transactions, SilenceTimesOutAtEachOperationsDeadline)
{
    controller().faults.silentToAll = true;
    // Outputs are preset to nonzero values so the end of the test can show that a timed-out read
    // leaves them untouched.
    std::uint8_t volatileValue = 1, nonVolatileValue = 2, pots[50] = {};
    std::memset(pots, 9, sizeof pots);
    const std::uint8_t zeros[25] = {};
    const struct {
        const char* name;
        std::function<std::int32_t()> operation;
        std::uint32_t timeoutMs;
    } cases[] = {
        {"transact", [&] { return Send({CMD_OUTPUT_OFF}); }, 250},
        {"write pots", [&] { return reror->WritePots(zeros); }, 250},
        {"burn pots", [&] { return reror->BurnPots(zeros); }, 5000},
        {"read config", [&] { return reror->ReadConfig(); }, 1000},
        {"write config", [&] { return reror->WriteConfig(); }, 1500},
        {"read pot", [&] { return reror->ReadPot(0, volatileValue, nonVolatileValue); }, 1000},
        {"read pots", [&] { return reror->ReadPots(pots); }, 1000},
        {"resync", [&] { return reror->Resync(); }, 1000},
    };
    // Each operation's own deadline is measured: 250 ms for plain commands and writing pots, 5000
    // for burning pots, 1500 for writing the configuration and 1000 for each read and resync.
    for (const auto& c : cases) {
        const std::uint32_t start = clock.NowMs();
        EXPECT_EQ(c.operation(), LINK_TIMEOUT) << c.name;
        EXPECT_EQ(clock.NowMs() - start, c.timeoutMs) << c.name;
    }
    EXPECT_EQ(volatileValue, 1);
    EXPECT_EQ(nonVolatileValue, 2);
    EXPECT_EQ(pots[0], 9);
}

TEST_F(Transactions, AnAnswerCountsOnlyWhenItArrivesBeforeTheDeadline)
{
    // The deadline is exclusive: an answer after 249 ms counts, and one after exactly 250 ms is a
    // time-out.
    const struct {
        std::uint32_t delayMs;
        std::int32_t status;
    } cases[] = {{0, LINK_OK}, {249, LINK_OK}, {250, LINK_TIMEOUT}, {400, LINK_TIMEOUT}};
    for (const auto& c : cases) {
        controller().faults.replyDelayMs = c.delayMs;
        clock.Advance(1000);  // lets any late answer of the previous case land
        EXPECT_EQ(Send({CMD_OUTPUT_OFF}), c.status) << c.delayMs << " ms";
    }
}

TEST_F(Transactions, AShortConfigurationReplyIsATimeOutAndChangesNothing)
{
    reror->m_config.maxPwm = 11;
    controller().config.maxPwm = 99;
    // The reply comes one byte short of the full 27-byte image.
    controller().faults.shortReplyBy = 1;

    EXPECT_EQ(reror->ReadConfig(), LINK_TIMEOUT);
    // The record's configuration is replaced only by a complete image.
    EXPECT_EQ(reror->m_config.maxPwm, 11);

    // The 26 bytes that did come are discarded before the next command.
    controller().faults.shortReplyBy = 0;
    EXPECT_EQ(Send({CMD_OUTPUT_OFF}), LINK_OK);
    EXPECT_EQ(reror->ReadConfig(), LINK_OK);
    EXPECT_EQ(reror->m_config.maxPwm, 99);
}

TEST_F(Transactions, AWrongAcknowledgementGives127)
{
    // Any acknowledgement byte other than the expected one gives LINK_BAD_ACK, even though an
    // answer came.
    controller().faults.ackByte = 0x55;
    EXPECT_EQ(Send({CMD_OUTPUT_ON, 1}), LINK_BAD_ACK);
}

TEST_F(Transactions, ARefusedWriteReturnsTheTransportStatusWithoutWaiting)
{
    controller().faults.writeStatus = TransportStatus::WriteTimedOut;
    const std::uint8_t values[25] = {};
    const std::uint32_t start = clock.NowMs();
    const int waitsBefore = bus.waitCalls;
    // Every writing operation returns the transport's own status unchanged, with no clock time
    // passing and no wait made.
    EXPECT_EQ(Send({CMD_OUTPUT_ON, 1}), 14);
    EXPECT_EQ(reror->WritePots(values), 14);
    EXPECT_EQ(reror->BurnPots(values), 14);
    EXPECT_EQ(reror->WriteConfig(), 14);
    EXPECT_EQ(clock.NowMs(), start);
    EXPECT_EQ(bus.waitCalls, waitsBefore);
}

TEST_F(Transactions, TheResyncReplyIsNotTakenForTheNextAnswer)
{
    controller().pots[2] = {33, 44};
    // Resync consumes its own reply, so the command and the pot read that follow see their own
    // answers.
    ASSERT_EQ(reror->Resync(), LINK_OK);
    EXPECT_EQ(Send({CMD_OUTPUT_OFF}), LINK_OK);

    ASSERT_EQ(reror->Resync(), LINK_OK);
    std::uint8_t volatileValue = 0, nonVolatileValue = 0;
    ASSERT_EQ(reror->ReadPot(2, volatileValue, nonVolatileValue), LINK_OK);
    EXPECT_EQ(volatileValue, 33);
    EXPECT_EQ(nonVolatileValue, 44);
}

TEST_F(Transactions, AVanishedControllerFailsAtOnce)
{
    // Unlike silence, a vanished device fails without waiting, so the clock does not move.
    bus.Vanish(0);
    std::uint8_t pots[50] = {};
    const std::uint32_t start = clock.NowMs();
    EXPECT_NE(Send({CMD_OUTPUT_ON, 255}), LINK_OK);
    EXPECT_EQ(reror->ReadPots(pots), LINK_TIMEOUT);
    EXPECT_EQ(reror->Resync(), LINK_TIMEOUT);
    EXPECT_EQ(clock.NowMs(), start);
}

class TransactionsAcrossTheWrap : public Transactions {
protected:
    // The counter wraps 100 ms into every wait.
    TransactionsAcrossTheWrap() : Transactions(0xFFFFFFFFu - 99u) {}
};

TEST_F(TransactionsAcrossTheWrap, ADeadlineAfterTheWrapIsKept)
{
    const std::uint32_t start = clock.NowMs();
    controller().faults.replyDelayMs = 200;
    EXPECT_EQ(Send({CMD_OUTPUT_OFF}), LINK_OK);
    // Unsigned subtraction still gives 200 although NowMs has wrapped to a small value.
    EXPECT_EQ(clock.NowMs() - start, 200u);

    controller().faults.silentToAll = true;
    // start minus now wraps to 2^32 - 200, so advancing by it moves the clock all the way round
    // and back to start.
    clock.Advance(static_cast<std::uint32_t>(start - clock.NowMs()));  // back to 100 ms before the wrap
    EXPECT_EQ(Send({CMD_OUTPUT_OFF}), LINK_TIMEOUT);
    // start + 250 wraps too: the time-out falls 150 ms after the counter overflows.
    EXPECT_EQ(clock.NowMs(), start + 250u);
}

TEST(DemoRecord, AnswersWithoutTouchingTheBus)
{
    LinkFixture fixture;
    ControllerModel& controller = fixture.bus.AddController("Reror One", "A0001");
    CReror reror(fixture.link);  // never opened: simulated
    reror.m_config.maxPwm = 7;
    const std::uint8_t command[2] = {CMD_OUTPUT_ON, 1};
    const std::uint8_t values[25] = {};
    std::uint8_t volatileValue = 0, nonVolatileValue = 0, pots[50] = {};

    EXPECT_EQ(reror.Transact(command, 2, COMMAND_TIMEOUT_MS), LINK_OK);
    EXPECT_EQ(reror.WritePots(values), LINK_OK);
    EXPECT_EQ(reror.BurnPots(values), LINK_OK);
    EXPECT_EQ(reror.WriteConfig(), LINK_OK);
    EXPECT_EQ(reror.Resync(), LINK_OK);
    // ReadConfig succeeds but leaves the record's configuration as it was.
    EXPECT_EQ(reror.ReadConfig(), LINK_OK);
    EXPECT_EQ(reror.m_config.maxPwm, 7);
    // A simulated record returns fixed values: 128 volatile and 255 non-volatile for a single pot,
    // while the bulk read fills all 50 bytes with 128.
    EXPECT_EQ(reror.ReadPot(4, volatileValue, nonVolatileValue), LINK_OK);
    EXPECT_EQ(volatileValue, 128);
    EXPECT_EQ(nonVolatileValue, 255);
    EXPECT_EQ(reror.ReadPots(pots), LINK_OK);
    for (std::uint8_t value : pots)
        EXPECT_EQ(value, 128);
    EXPECT_TRUE(controller.received.empty());
    // No time passes, because the simulated path never waits.
    EXPECT_EQ(fixture.clock.NowMs(), 1000u);
}

TEST(RecordLifetime, ClosesOnlyAConnectionItOpened)
{
    LinkFixture fixture;
    fixture.bus.AddController("Reror One", "A0001");
    {
        CReror unopened(fixture.link);
        EXPECT_EQ(unopened.m_deviceCount, 0);  // nothing counted before discovery
        EXPECT_TRUE(unopened.m_simulated);
        EXPECT_FALSE(unopened.m_outputOn);
    }
    // Destroying a record that never opened closes nothing.
    EXPECT_EQ(fixture.bus.closeCalls, 0);
    {
        CReror opened(fixture.link);
        opened.OpenReror(0);
        EXPECT_TRUE(opened.m_open);
        EXPECT_EQ(opened.m_deviceCount, 1);
    }
    EXPECT_EQ(fixture.bus.closeCalls, 1);
    EXPECT_FALSE(fixture.bus.IsOpen(0));
}

TEST_F(Transactions, AnAnswerStillOnItsWayHoldsBackTheAnswersBehindIt)
{
    // A 6000 ms delay makes the answer far outlive the 250 ms deadline.
    controller().faults.replyDelayMs = 6000;
    EXPECT_EQ(Send({CMD_OUTPUT_OFF}), LINK_TIMEOUT);

    // The next answer comes at once but queues behind the late one.
    controller().faults.replyDelayMs = 0;
    const std::uint32_t start = clock.NowMs();
    EXPECT_EQ(Send({CMD_OUTPUT_OFF}), LINK_TIMEOUT);
    // The immediate answer still waits behind the late one, so the second command also times out
    // after the full 250 ms; answers are taken in the order they arrive.
    EXPECT_EQ(clock.NowMs() - start, 250u);
}
