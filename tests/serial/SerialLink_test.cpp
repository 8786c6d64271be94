/*
 * Runs panel records through the real serial bus to two emulated controllers on pseudo-terminals,
 * in real time. SerialLinkTest takes its link, its controllers and its prompt recorder from
 * PtyRig. Discover() must come first: it fills panels A and B, then clears what each controller
 * has received. Later checks therefore see only the bytes a test itself sends. Faults and model
 * changes are set on a controller before the command they are meant to affect.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "Elapsed.h"
#include "CReror.h"
#include "ConfigImage.h"
#include "Opcodes.h"
#include "PtyController.h"
#include "PtyRig.h"
#include "RecordingPrompts.h"
#include "SerialBus.h"

// The link's records, transactions and discovery through the serial bus to
// emulated controllers on pseudo-terminals, in real time.
namespace {

using Bytes = std::vector<std::uint8_t>;


class SerialLinkTest : public ::testing::Test, public PtyRig {
protected:
    // All four records share one link. The link comes from PtyRig, which is a base class and so is
    // built before this member.
    CReror panels[4] = {CReror{link}, CReror{link}, CReror{link}, CReror{link}};

    void Discover()
    {
        DiscoverPanels(panels, link, nullptr);
        ASSERT_FALSE(panels[0].m_simulated);
        ASSERT_FALSE(panels[1].m_simulated);
        // Discovery's own traffic is cleared here, so Received() shows only what a test sends.
        Forget(first);
        Forget(second);
    }
};

TEST_F(SerialLinkTest, DiscoversTwoControllersWithStringsConfigurationAndLinkSettings)
{
    first.WithModel([](ControllerModel& model) { model.config.triggerLevel = 11; });
    second.WithModel([](ControllerModel& model) { model.config.triggerLevel = 22; });

    DiscoverPanels(panels, link, nullptr);

    EXPECT_TRUE(prompts.messages.empty());
    const struct {
        const char* model;
        const char* serial;
        std::uint8_t triggerLevel;
        PtyController& controller;
    } expected[] = {{"Reror One", "R1000", 11, first}, {"Reror Two", "R2000", 22, second}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CReror& panel = panels[i];
        EXPECT_FALSE(panel.m_simulated);
        EXPECT_TRUE(panel.m_open);
        EXPECT_EQ(panel.m_deviceCount, 2);
        EXPECT_EQ(panel.m_model, expected[i].model);
        EXPECT_EQ(panel.m_serial, expected[i].serial);
        EXPECT_EQ(panel.m_config.triggerLevel, expected[i].triggerLevel);
        // Reading the configuration is the only command either controller receives during
        // discovery.
        EXPECT_EQ(Received(expected[i].controller), Bytes{CMD_READ_CONFIG});

        const termios line = expected[i].controller.LineSettings();
        EXPECT_EQ(cfgetospeed(&line), B57600);
        // Within the masked bits, only CS8 may be set: 8 data bits, no parity, one stop bit and no
        // RTS/CTS handshake.
        EXPECT_EQ(line.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), static_cast<tcflag_t>(CS8));
        EXPECT_EQ(line.c_iflag & (IXON | IXOFF), 0u);
    }
    EXPECT_TRUE(panels[2].m_simulated);
    EXPECT_TRUE(panels[3].m_simulated);
}

struct OpcodeCase {
    const char* name;
    std::function<std::int32_t(CReror&)> run;
    Bytes sent;
};

// Takes the payload by value and puts the opcode in front. For example, opcode plus 25 pot bytes
// gives a 26-byte frame.
Bytes Prefixed(std::uint8_t opcode, Bytes rest)
{
    rest.insert(rest.begin(), opcode);
    return rest;
}

TEST_F(SerialLinkTest, EveryOpcodeArrivesOnTheFarSide)
{
    Discover();
    std::uint8_t pots[25];
    // Pot values 10 to 34, so that index i holds 10 + i.
    for (int i = 0; i < 25; ++i)
        pots[i] = static_cast<std::uint8_t>(10 + i);
    const Bytes potBytes(pots, pots + 25);
    // Each runner keeps its own copy of the bytes, so it still has them when the case table calls
    // it later.
    auto send = [](Bytes bytes, std::uint32_t timeoutMs = COMMAND_TIMEOUT_MS) {
        return [bytes, timeoutMs](CReror& panel) {
            return panel.Transact(bytes.data(), static_cast<std::uint32_t>(bytes.size()), timeoutMs);
        };
    };
    RerorConfig config = panels[0].m_config;
    config.maxTemp = 77;
    const ConfigImageBytes image = ConfigImage(config);
    const Bytes configBytes(image.begin(), image.end());

    const OpcodeCase cases[] = {
        {"output on", send({CMD_OUTPUT_ON, 101}), {CMD_OUTPUT_ON, 101}},
        {"output off", send({CMD_OUTPUT_OFF}), {CMD_OUTPUT_OFF}},
        {"read config", [](CReror& p) { return p.ReadConfig(); }, {CMD_READ_CONFIG}},
        {"write config", [&](CReror& p) { p.m_config = config; return p.WriteConfig(); },
         Prefixed(CMD_WRITE_CONFIG, configBytes)},
        {"arm trigger", send({CMD_ARM_TRIGGER, 191}), {CMD_ARM_TRIGGER, 191}},
        {"trigger off", send({CMD_TRIGGER_OFF}), {CMD_TRIGGER_OFF}},
        {"set pot", send({CMD_SET_POT, 5, 200}), {CMD_SET_POT, 5, 200}},
        {"burn pot", send({CMD_BURN_POT, 24, 7}), {CMD_BURN_POT, 24, 7}},
        {"set power-on", send({CMD_SET_POWER_ON, 63}), {CMD_SET_POWER_ON, 63}},
        {"power-on off", send({CMD_POWER_ON_OFF}), {CMD_POWER_ON_OFF}},
        {"resync", [](CReror& p) { return p.Resync(); }, {CMD_RESYNC}},
        {"write pots", [&](CReror& p) { return p.WritePots(pots); }, Prefixed(CMD_WRITE_POTS, potBytes)},
        {"burn pots", [&](CReror& p) { return p.BurnPots(pots); }, Prefixed(CMD_BURN_POTS, potBytes)},
        {"read pot", [](CReror& p) { std::uint8_t v, n; return p.ReadPot(5, v, n); }, {CMD_READ_POT, 5}},
        {"read pots", [](CReror& p) { std::uint8_t all[50]; return p.ReadPots(all); }, {CMD_READ_POTS}},
    };
    for (const OpcodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case checks only its own frame, so earlier cases' traffic is cleared.
        Forget(first);
        EXPECT_EQ(c.run(panels[0]), LINK_OK);
        EXPECT_EQ(Received(first), c.sent);
    }
    // Nothing sent through panel A may reach the second controller.
    EXPECT_TRUE(Received(second).empty());

    // The controller acted on what it received, and its answers came back.
    std::uint8_t volatileValue = 0, nonVolatileValue = 0;
    ASSERT_EQ(panels[0].ReadPot(24, volatileValue, nonVolatileValue), LINK_OK);
    // "burn pots" ran after "burn pot 24, 7" and stored 34 at index 24, which the read shows in
    // both its volatile and non-volatile values.
    EXPECT_EQ(volatileValue, 34);
    EXPECT_EQ(nonVolatileValue, 34);
    // The local value is cleared first, so 77 can only come from the controller's stored
    // configuration.
    panels[0].m_config.maxTemp = 0;
    ASSERT_EQ(panels[0].ReadConfig(), LINK_OK);
    EXPECT_EQ(panels[0].m_config.maxTemp, 77);
}

TEST_F(SerialLinkTest, SilenceTimesOutAndAWrongAcknowledgementIsReported)
{
    Discover();
    const std::uint8_t on[] = {CMD_OUTPUT_ON, 255};

    // Only the output-on command is silenced. The next case gets its answer.
    SetFaults(first, [](ControllerFaults& f) { f.silent[CMD_OUTPUT_ON] = 1; });
    auto start = SteadyClock::now();
    EXPECT_EQ(panels[0].Transact(on, 2, COMMAND_TIMEOUT_MS), LINK_TIMEOUT);
    EXPECT_GE(MsSince(start), static_cast<long>(COMMAND_TIMEOUT_MS));
    // The silent command must wait out its full time-out, with at most 150 ms of extra delay.
    EXPECT_LT(MsSince(start), static_cast<long>(COMMAND_TIMEOUT_MS) + 150);

    SetFaults(first, [](ControllerFaults& f) { f.replyDelayMs = 60; });
    // A 60 ms delay is still within the time-out, so the command succeeds.
    EXPECT_EQ(panels[0].Transact(on, 2, COMMAND_TIMEOUT_MS), LINK_OK);

    SetFaults(first, [](ControllerFaults& f) { f.replyDelayMs = 0; f.ackByte = 0x55; });
    start = SteadyClock::now();
    EXPECT_EQ(panels[0].Transact(on, 2, COMMAND_TIMEOUT_MS), LINK_BAD_ACK);
    // A wrong acknowledgement is reported as soon as it arrives, without waiting for the time-out.
    EXPECT_LT(MsSince(start), 150);
}

TEST_F(SerialLinkTest, ResyncLeftoverIsDiscardedByTheNextCommand)
{
    Discover();
    first.WithModel([](ControllerModel& model) { model.pots[3] = {44, 55}; });

    ASSERT_EQ(panels[0].Resync(), LINK_OK);
    // The ten zero bytes of the resync reply would read as a wrong acknowledgement.
    const std::uint8_t off[] = {CMD_OUTPUT_OFF};
    // The command succeeds only because it flushes the resync reply before it sends.
    EXPECT_EQ(panels[0].Transact(off, 1, COMMAND_TIMEOUT_MS), LINK_OK);

    ASSERT_EQ(panels[0].Resync(), LINK_OK);
    std::uint8_t volatileValue = 0, nonVolatileValue = 0;
    // After a second resync, a read gets the controller's real values, not the leftover zeros.
    ASSERT_EQ(panels[0].ReadPot(3, volatileValue, nonVolatileValue), LINK_OK);
    EXPECT_EQ(volatileValue, 44);
    EXPECT_EQ(nonVolatileValue, 55);
}

TEST_F(SerialLinkTest, VanishedControllerFailsAtOnceAndTheOtherCarriesOn)
{
    Discover();
    first.Vanish();

    const std::uint8_t on[] = {CMD_OUTPUT_ON, 255};
    std::uint8_t pots[25] = {};
    std::uint8_t all[50] = {};
    std::uint8_t volatileValue = 0, nonVolatileValue = 0;
    const auto start = SteadyClock::now();
    EXPECT_NE(panels[0].Transact(on, 2, COMMAND_TIMEOUT_MS), LINK_OK);
    EXPECT_NE(panels[0].WritePots(pots), LINK_OK);
    // A vanished controller makes reads and resync report LINK_TIMEOUT. The other calls are only
    // required to fail.
    EXPECT_EQ(panels[0].ReadConfig(), LINK_TIMEOUT);
    EXPECT_NE(panels[0].WriteConfig(), LINK_OK);
    EXPECT_EQ(panels[0].ReadPot(0, volatileValue, nonVolatileValue), LINK_TIMEOUT);
    EXPECT_EQ(panels[0].ReadPots(all), LINK_TIMEOUT);
    EXPECT_EQ(panels[0].Resync(), LINK_TIMEOUT);
    // Together, all seven calls take under 100 ms.
    EXPECT_LT(MsSince(start), 100);  // no operation sat out its time-out

    EXPECT_EQ(panels[1].Transact(on, 2, COMMAND_TIMEOUT_MS), LINK_OK);
    EXPECT_EQ(Received(second), (Bytes{CMD_OUTPUT_ON, 255}));
}

TEST_F(SerialLinkTest, ControllerVanishingDuringAWaitEndsTheWait)
{
    Discover();
    SetFaults(first, [](ControllerFaults& f) { f.silentToAll = true; });
    // Unplugs the controller 50 ms into the read, while the silent controller leaves the read
    // waiting.
    std::thread unplug([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        first.Vanish();
    });
    const auto start = SteadyClock::now();
    EXPECT_EQ(panels[0].ReadConfig(), LINK_TIMEOUT);
    // The thread is joined before the timing checks, so Vanish has surely run.
    unplug.join();
    EXPECT_GE(MsSince(start), 50);
    // The read ends soon after the unplug, well before half its own time-out.
    EXPECT_LT(MsSince(start), static_cast<long>(READ_TIMEOUT_MS) / 2);
}

TEST(SerialDiscovery, ControllerThatCannotBeOpenedIsASetUpFailure)
{
    PtyController present{"Reror One", "R1000"};
    // The second entry names a path that does not exist, so opening it fails.
    SerialBus bus{{PortOf(present), {"/dev/verrin-no-such-port", "Reror Two", "R2000"}}};
    SystemClock clock;
    RecordingPrompts prompts;
    const RerorLink link{bus, clock, prompts};
    CReror panels[4] = {CReror{link}, CReror{link}, CReror{link}, CReror{link}};

    DiscoverPanels(panels, link, nullptr);

    // The single prompt names the panel and its path and gives the operating system's error text.
    // No demo-mode message follows, because the first controller works.
    EXPECT_EQ(prompts.Texts(),
              std::vector<std::string>{"Verrin Reror controller is found on USB, but there was an error in setting up "
                                       "the device. Panel B (/dev/verrin-no-such-port) is simulated: nothing is sent "
                                       "to it. The system says: No such file or directory."});
    EXPECT_FALSE(panels[0].m_simulated);
    EXPECT_EQ(panels[0].m_serial, "R1000");
    // The device count still counts both listed controllers, including the one that failed.
    EXPECT_EQ(panels[0].m_deviceCount, 2);
    EXPECT_TRUE(panels[1].m_simulated);
    // The failed panel is simulated and never marked open.
    EXPECT_FALSE(panels[1].m_open);
}

}  // namespace
