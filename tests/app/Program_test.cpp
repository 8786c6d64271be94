#include <gtest/gtest.h>

#include <QProcess>
#include <chrono>
#include <thread>

#include "Opcodes.h"
#include "PtyController.h"

// The real program, started as a user starts it.
namespace {

using namespace std::chrono_literals;

struct Finished {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString out;
    QString err;
};

// Runs verrin to its end with `arguments`, without any display.
Finished RunWithoutDisplay(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(VERRIN_PROGRAM, arguments);
    Finished run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.exitStatus = process.exitStatus();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(Program, VersionAndHelpNeedNoDisplay)
{
    const Finished version = RunWithoutDisplay({"--version"});
    EXPECT_EQ(version.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "verrin 1.4\n");
    EXPECT_EQ(version.err, "");

    const Finished help = RunWithoutDisplay({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: verrin [--port PATH]... [--journal-dir DIR] [PROFILE]\n")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--port PATH")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("Demo Mode")) << help.out.toStdString();
    EXPECT_EQ(help.err, "");
}

// One line says what was wrong and one where to read more, as GNU tools do;
// the whole usage would bury the error.
TEST(Program, AMisusedOptionIsOneErrorLineAPointerToHelpAndExitTwo)
{
    const struct {
        QStringList arguments;
        const char* err;
    } cases[] = {
        {{"--bogus"}, "verrin: unknown option '--bogus'\nTry 'verrin --help' for more information.\n"},
        {{"--port"}, "verrin: option '--port' needs a path\nTry 'verrin --help' for more information.\n"},
        {{"-style"}, "verrin: option '-style' needs a value\nTry 'verrin --help' for more information.\n"},
    };
    for (const auto& c : cases) {
        const Finished run = RunWithoutDisplay(c.arguments);
        EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.toStdString(), c.err);
    }
}

TEST(Program, NoDisplayIsOneClearLineAndExitOneNotACrash)
{
    const Finished run = RunWithoutDisplay({});
    EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "verrin: cannot open a display; start it in a desktop session (DISPLAY or WAYLAND_DISPLAY set)\n");
}

bool ReadConfigArrived(PtyController& controller)
{
    return controller.WithModel([](ControllerModel& model) {
        for (const auto& command : model.commands)
            if (command[0] == CMD_READ_CONFIG)
                return true;
        return false;
    });
}

// Two emulated controllers named with --port become panels A and B: the
// program sets them up in the order given (panel A's configuration read
// completes before panel B is opened), however their names or serial
// numbers sort.
TEST(Program, TheNamedPortsBecomePanelsAAndB)
{
    PtyController panelB{"Reror One", "R1000"};
    PtyController panelA{"Reror Two", "R2000"};
    // Panel A answers late, so panel B's commands could not overtake it unseen.
    panelA.WithModel([](ControllerModel& model) { model.faults.replyDelayMs = 300; });

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // The program offers itself on the session bus; never on a desktop's.
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/verrin-test-bus");
    program.setProcessEnvironment(environment);
    program.start(VERRIN_PROGRAM, {"--port", QString::fromStdString(panelA.Path()), "--port",
                                   QString::fromStdString(panelB.Path())});
    ASSERT_TRUE(program.waitForStarted(5000));

    bool sawAFirst = false;
    bool sawBFirst = false;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
        const bool b = ReadConfigArrived(panelB);
        const bool a = ReadConfigArrived(panelA);
        sawAFirst = sawAFirst || (a && !b);
        sawBFirst = sawBFirst || (b && !a);
        if (a && b)
            break;
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(ReadConfigArrived(panelA));
    EXPECT_TRUE(ReadConfigArrived(panelB));
    EXPECT_TRUE(sawAFirst);
    EXPECT_FALSE(sawBFirst);

    // Both set up, the window runs (a Demo Mode box would hold it just the same,
    // but a crash or an early end would not).
    EXPECT_FALSE(program.waitForFinished(300));
    EXPECT_EQ(program.state(), QProcess::Running);
    program.terminate();
    program.waitForFinished(5000);
}

}  // namespace
