/*
 * Runs the standalone emulator program as a child process and drives it through the serial bus,
 * and checks the bus's write time-out against a pseudo-terminal that is never read.
 * EmulatorProgram starts the program and takes the terminal path from the first line it prints. A
 * bus, a link and four panel records are then built on that path, in that order. Discovery runs
 * before any Transact call. The help test only reads the program's exit code and output. The write
 * test opens its own terminal master.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QProcess>
#include <chrono>
#include <vector>

#include "Elapsed.h"
#include "CReror.h"
#include "Opcodes.h"
#include "RecordingPrompts.h"
#include "SerialBus.h"

// The standalone emulator program and the bus's write time-out, through real
// pseudo-terminals.
namespace {



// Runs build/reror-emulator with `arguments` and reads the terminal it serves.
class EmulatorProgram {
public:
    // Path() stays empty if the program does not start within 5 s or prints nothing within 5 s.
    // The callers assert on that.
    explicit EmulatorProgram(const QStringList& arguments)
    {
        m_process.start(REROR_EMULATOR, arguments);
        if (m_process.waitForStarted(5000) && m_process.waitForReadyRead(5000))
            m_path = m_process.readLine().trimmed().toStdString();
    }
    // Terminates the child and waits up to 5 s, so no emulator outlives the test that started it.
    ~EmulatorProgram()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    const std::string& Path() const { return m_path; }

private:
    QProcess m_process;
    std::string m_path;
};

}  // namespace

TEST(EmulatorProgram, ServesAControllerThatDiscoveryFindsAndThatVanishes)
{
    // The program is told to close its terminal 1000 ms after it starts. That gives the test time
    // to discover the controller and send one command first.
    EmulatorProgram emulator({"--serial", "E1", "--vanish-after", "1000"});
    ASSERT_FALSE(emulator.Path().empty());

    SerialBus bus({{emulator.Path(), "Reror Emulator", "E1"}});
    SystemClock clock;
    RecordingPrompts prompts;
    const RerorLink link{bus, clock, prompts};
    CReror panels[4] = {CReror(link), CReror(link), CReror(link), CReror(link)};
    // Discovery runs with no extra options. Any message it raises would land in prompts, so an
    // empty prompts list means a clean discovery.
    DiscoverPanels(panels, link, nullptr);
    ASSERT_TRUE(prompts.messages.empty());
    ASSERT_FALSE(panels[0].m_simulated);
    EXPECT_STREQ(panels[0].m_config.rerorSerial.data(), "2000001");
    const std::uint8_t on[2] = {CMD_OUTPUT_ON, 0x65};
    EXPECT_EQ(panels[0].Transact(on, 2, COMMAND_TIMEOUT_MS), LINK_OK);

    // Once the program has closed its terminal, commands fail.
    const auto start = SteadyClock::now();
    std::int32_t status = LINK_OK;
    // Polls with real commands for up to 5 s, so the 1000 ms vanish is caught well before the loop
    // gives up.
    while (status == LINK_OK && MsSince(start) < 5000)
        status = panels[0].Transact(on, 2, COMMAND_TIMEOUT_MS);
    EXPECT_NE(status, LINK_OK);
}

TEST(EmulatorProgram, HelpListsTheFaultsAndSucceedsWhileAWrongOptionFails)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        bool onStandardOutput;
    };
    // "--help" still wins when it follows another option. An unknown option exits with code 2 and
    // prints its usage on standard error instead.
    for (const Case& c : {Case{{"--help"}, 0, true}, Case{{"-h"}, 0, true},
                          Case{{"--serial", "E2", "--help"}, 0, true}, Case{{"--bogus", "1"}, 2, false}}) {
        QProcess process;
        process.start(REROR_EMULATOR, c.arguments);
        ASSERT_TRUE(process.waitForFinished(5000)) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(process.exitCode(), c.exitCode) << c.arguments.join(' ').toStdString();
        const QString usage =
            QString::fromUtf8(c.onStandardOutput ? process.readAllStandardOutput() : process.readAllStandardError());
        EXPECT_TRUE(usage.startsWith("usage: reror-emulator")) << usage.toStdString();
        // Each listed fault option must appear in the usage text, along with the heading that
        // introduces them.
        for (const char* fault : {"--silent", "--ack BYTE", "--short N", "--delay MS", "--vanish-after MS",
                                  "Faults it can show:"})
            EXPECT_TRUE(usage.contains(fault)) << fault;
    }
}

TEST(SerialBusWrite, GivesUpAfterTheWriteTimeOutWhenNothingIsRead)
{
    // A terminal whose far side never reads: its buffer fills and writes block.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    // The bus is given the slave side's name. Nothing reads the master side, so the slave's output
    // buffer fills.
    SerialBus bus({{::ptsname(master), "Reror One", "W1"}});
    std::vector<ControllerIdentity> controllers;
    std::unique_ptr<IConnection> connection;
    ASSERT_EQ(bus.Enumerate(controllers), TransportStatus::Ok);
    // The last setting, 1000, is the write time-out in milliseconds that the timing checks below
    // measure.
    ASSERT_EQ(bus.Open(0, {57600, 8, Parity::None, StopBits::One, FlowControl::None, 1000}, connection),
              TransportStatus::Ok);

    // 1 MiB is far more than a terminal buffer holds, so the write must block and then give up.
    const std::vector<std::uint8_t> flood(1 << 20, 0x32);
    const auto start = SteadyClock::now();
    EXPECT_NE(connection->Write(flood), TransportStatus::Ok);
    const long elapsed = MsSince(start);
    // The lower bound leaves 10 ms of slack below the 1000 ms time-out. The upper bound shows the
    // write did not wait much longer than that.
    EXPECT_GE(elapsed, 990);
    EXPECT_LT(elapsed, 3000);
    // The connection is closed before the master, so the slave is released while its far side
    // still exists.
    connection.reset();
    ::close(master);
}
