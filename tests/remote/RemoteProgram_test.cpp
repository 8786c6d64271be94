// The real program on emulated controllers (--port), offscreen, on a private
// session bus, driven by verrinctl as a separate process; and verrinctl on its
// own when no program runs.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "CtlProcess.h"
#include "PrivateSessionBus.h"
#include "ProfileFile.h"
#include "PtyController.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using CommandList = std::vector<Bytes>;

CommandList Take(PtyController& controller)
{
    return controller.WithModel([](ControllerModel& model) {
        CommandList commands = std::move(model.commands);
        model.commands.clear();
        return commands;
    });
}

// The lock files Qt keeps for an open port, in the folders it may choose:
// LCK.. and the port's name under /dev, with '/' as '_'.
std::vector<std::string> PortLockFiles(const std::string& port)
{
    QString name = QString::fromStdString(port).mid(QStringLiteral("/dev/").size());
    name.replace('/', '_');
    std::vector<std::string> found;
    for (const QString& folder : {QStringLiteral("/var/lock"), QStringLiteral("/etc/locks"),
                                  QStringLiteral("/var/spool/locks"), QStringLiteral("/var/spool/uucp"), QDir::tempPath()}) {
        const QString lock = folder + "/LCK.." + name;
        if (QFileInfo::exists(lock))
            found.push_back(lock.toStdString());
    }
    return found;
}

// Waits until the controller has seen `count` commands, at most `limit`.
bool AwaitCommands(PtyController& controller, std::size_t count, std::chrono::milliseconds limit = 5s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (controller.WithModel([&](ControllerModel& model) { return model.commands.size() >= count; }))
            return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// A profile file in `folder`: each step is {duration, A, B, pause}.
std::string WriteProfile(const QTemporaryDir& folder, std::initializer_list<std::array<int, 4>> steps)
{
    std::vector<ProfileStep> records;
    for (const auto& [duration, a, b, pause] : steps) {
        ProfileStep step;
        step.duration = duration;
        step.percentA = a;
        step.percentB = b;
        step.pause = static_cast<std::uint8_t>(pause);
        records.push_back(step);
    }
    const std::string path = folder.filePath("test.profile").toStdString();
    EXPECT_EQ(WriteProfileFile(path, records), FileStatus::Ok);
    return path;
}

// The output of run --wait without its last line, the path of the run's
// journal, which must be a file in `folder`.
std::string WithoutJournalLine(const QString& out, const QString& folder)
{
    QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return "(no output)";
    const QString journal = lines.takeLast();
    EXPECT_TRUE(journal.startsWith(folder + "/") && journal.endsWith(".csv")) << journal.toStdString();
    EXPECT_TRUE(QFileInfo(journal).isFile()) << journal.toStdString();
    return (lines.join('\n') + '\n').toStdString();
}

class ProgramRig : public ::testing::Test {
protected:
    PtyController panelA{"Reror One", "R1000"};
    PtyController panelB{"Reror Two", "R2000"};
    PrivateSessionBus sessionBus;
    QProcess program;
    QStringList extraArguments;  // after the ports

    void SetUp() override { StartProgram(); }

    void StartProgram()
    {
        ASSERT_FALSE(sessionBus.Address().isEmpty());
        QProcessEnvironment environment = sessionBus.Environment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.start(VERRIN_PROGRAM, QStringList{"--port", QString::fromStdString(panelA.Path()), "--port",
                                                  QString::fromStdString(panelB.Path())} +
                                          extraArguments);
        ASSERT_TRUE(program.waitForStarted(5000));
        ASSERT_TRUE(AwaitService(true));
        // Discovery's reads are over once verrinctl is answered at all.
        ASSERT_EQ(Ctl({"list"}).exitCode, 0);
        Take(panelA);
        Take(panelB);
    }

    void TearDown() override
    {
        program.terminate();
        if (!program.waitForFinished(5000))
            program.kill();
        program.waitForFinished();
    }

    bool AwaitService(bool owned)
    {
        QDBusConnection probe = QDBusConnection::connectToBus(sessionBus.Address(), "probe");
        bool matches = false;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!matches && std::chrono::steady_clock::now() < deadline) {
            matches = probe.interface()->isServiceRegistered("org.verrin.Verrin").value() == owned;
            if (!matches)
                std::this_thread::sleep_for(10ms);
        }
        QDBusConnection::disconnectFromBus("probe");
        return matches;
    }

    CtlResult Ctl(const QStringList& arguments) { return RunCtl(VERRINCTL_PROGRAM, arguments, sessionBus.Environment()); }
};

struct Row {
    QStringList arguments;
    CommandList panelA;
    CommandList panelB;
    int exitCode;
    std::string err;
};

TEST_F(ProgramRig, CommandsReachTheControllersWithTheirExitStatuses)
{
    const Row rows[] = {
        {{"set", "A", "40"}, {{0x31, 0x65}}, {}, 0, ""},
        {{"trigger", "B", "75"}, {}, {{0x35, 0xBF}}, 0, ""},
        {{"trigger", "B", "off"}, {}, {{0x36}}, 0, ""},
        {{"power-on", "A", "25"}, {{0x39, 0x3F}}, {}, 0, ""},
        {{"power-on", "A", "off"}, {{0x61}}, {}, 0, ""},
        {{"off", "A"}, {{0x32}}, {}, 0, ""},
        {{"set", "D", "40"}, {}, {}, 2, "verrinctl: no panel \"D\": panels A and B are on offer\n"},
        {{"set", "A", "101"}, {}, {}, 2, "verrinctl: percent 101 is outside 0 to 100 (see verrinctl --help)\n"},
        {{"set", "A", "4O"}, {}, {}, 2, "verrinctl: \"4O\" is not a percent (see verrinctl --help)\n"},
        {{"load", "/nonexistent/steps.profile"}, {}, {}, 5, "verrinctl: /nonexistent/steps.profile: file not found (No such file or directory)\n"},
        {{"frobnicate"}, {}, {}, 2, "verrinctl: unknown command \"frobnicate\" (see verrinctl --help)\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        const CtlResult result = Ctl(row.arguments);
        EXPECT_EQ(result.exitCode, row.exitCode);
        EXPECT_EQ(result.err.toStdString(), row.err);
        // An answer comes after the acknowledgement, so the bytes are there already.
        EXPECT_EQ(Take(panelA), row.panelA);
        EXPECT_EQ(Take(panelB), row.panelB);
    }

    const CtlResult list = Ctl({"list"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_TRUE(list.out.startsWith("A\tSerial port\t")) << list.out.toStdString();
    EXPECT_EQ(list.out.count("\tlive\n"), 2) << list.out.toStdString();
}

TEST_F(ProgramRig, APanelThatDoesNotAnswerEndsWithOne)
{
    panelB.WithModel([](ControllerModel& model) { model.faults.silentToAll = true; });
    const CtlResult result = Ctl({"set", "B", "40"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.toStdString(), "verrinctl: panel B did not answer in time (link status 13)\n");
    EXPECT_EQ(Take(panelB), (CommandList{{0x31, 0x65}}));
}

TEST_F(ProgramRig, WhileThePauseBoxWaitsEveryCallIsBusyAndNothingIsSent)
{
    QTemporaryDir folder;
    const std::string file = WriteProfile(folder, {{0, 50, 0, 1}});

    const CtlResult run = Ctl({"run", QString::fromStdString(file)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The 0 s step ends at once: panel A on at 50 %, then off for the pause.
    ASSERT_TRUE(AwaitCommands(panelA, 2));
    ASSERT_TRUE(AwaitCommands(panelB, 2));
    EXPECT_EQ(Take(panelA), (CommandList{{0x31, 0x7F}, {0x32}}));
    EXPECT_EQ(Take(panelB), (CommandList{{0x32}, {0x32}}));

    for (const QStringList& arguments :
         {QStringList{"set", "A", "40"}, QStringList{"stop"}, QStringList{"list"},
          QStringList{"load", QString::fromStdString(file)}, QStringList{"run"}, QStringList{"run", "--forever"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CtlResult busy = Ctl(arguments);
        EXPECT_EQ(busy.exitCode, 4);
        EXPECT_EQ(busy.err.toStdString(),
                  "verrinctl: verrin is waiting for the operator (a box, dialog or pause is open); nothing was "
                  "done\n");
    }
    EXPECT_EQ(Take(panelA), CommandList{});
    EXPECT_EQ(Take(panelB), CommandList{});
}

TEST_F(ProgramRig, RunWithWaitPrintsEachStepAndReturnsWhenTheRunEnds)
{
    QTemporaryDir folder;
    const std::string file = WriteProfile(folder, {{0, 50, 0, 0}, {0, 0, 100, 0}});
    const CtlResult run = Ctl({"run", QString::fromStdString(file), "--wait"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(WithoutJournalLine(run.out, sessionBus.JournalFolder()),
              "step 1: A 50% B 0%\nstep 2: A 0% B 100%\nrun ended\n");
    ASSERT_TRUE(AwaitCommands(panelA, 3));
    ASSERT_TRUE(AwaitCommands(panelB, 3));
    EXPECT_EQ(Take(panelA), (CommandList{{0x31, 0x7F}, {0x32}, {0x32}}));
    EXPECT_EQ(Take(panelB), (CommandList{{0x32}, {0x31, 0xFF}, {0x32}}));
}

// The fields of each row of a journal, quotes undone; only the start row's
// detail is quoted in the runs below.
std::vector<QStringList> JournalRows(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<QStringList> rows;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.isEmpty())
            continue;
        QStringList fields;
        QString field;
        bool quoted = false;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += c;
                ++i;
            } else if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                fields << field;
                field.clear();
            } else {
                field += c;
            }
        }
        fields << field;
        rows.push_back(fields);
    }
    return rows;
}

// A panel that stops answering during a run: the run goes on, and its
// journal says which steps each panel was given, what each answered and
// when panel B was lost.
TEST_F(ProgramRig, TheJournalRecordsEachStepAndThePanelThatStoppedAnswering)
{
    QTemporaryDir folder;
    const std::string file = WriteProfile(folder, {{1, 50, 20, 0}, {1, 60, 30, 0}});
    panelB.WithModel([](ControllerModel& model) { model.faults.silentToAll = true; });
    const CtlResult run = Ctl({"run", QString::fromStdString(file), "--wait"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString journal = run.out.split('\n', Qt::SkipEmptyParts).last();

    const std::vector<QStringList> rows = JournalRows(journal);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].join(','), "wall_time,seconds,event,step,percent_A,percent_B,percent_C,percent_D,status_A,"
                                 "status_B,status_C,status_D,detail");
    const QStringList expected[] = {
        {"start", "", "0", "0", "", "", "0", "0", "", ""},
        {"step", "1", "50", "20", "", "", "0", "0", "", ""},
        {"panel-lost", "1", "50", "20", "", "", "0", "13", "", ""},
        {"step", "2", "60", "30", "", "", "0", "13", "", ""},
        {"end", "2", "0", "0", "", "", "0", "13", "", ""},
    };
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(rows[k + 1].size(), 13);
        EXPECT_EQ(rows[k + 1].mid(2, 10), expected[k]);
        EXPECT_TRUE(QDateTime::fromString(rows[k + 1][0], Qt::ISODateWithMs).isValid()) << rows[k + 1][0].toStdString();
    }
    EXPECT_TRUE(rows[1][12].startsWith("profile=" + QString::fromStdString(file) + "; sha256=")) << rows[1][12].toStdString();
    // Ports named with --port have no USB strings: they are described by their names.
    EXPECT_TRUE(rows[1][12].endsWith(QString("; mode=once; version=1.4; A=Serial port %1 live; B=Serial port %2 live")
                                         .arg(QString::fromStdString(panelA.Path()).mid(5),
                                              QString::fromStdString(panelB.Path()).mid(5))))
        << rows[1][12].toStdString();
    EXPECT_EQ(rows[3][12], "panel=B; not answering: the last command was not acknowledged");
    // The second step is due a second after the first, whatever B did.
    EXPECT_NEAR(rows[4][1].toDouble() - rows[2][1].toDouble(), 1.0, 0.05);

    const CtlResult last = Ctl({"journal"});
    EXPECT_EQ(last.exitCode, 0);
    EXPECT_EQ(last.out, journal + "\n");
}

// Started with --journal-dir: the window's runs keep their journals there.
class JournalDirRig : public ProgramRig {
protected:
    QTemporaryDir journals;

    void SetUp() override
    {
        extraArguments = {"--journal-dir", journals.path()};
        StartProgram();
    }
};

TEST_F(JournalDirRig, AWindowRunWritesItsJournalInTheFolderGiven)
{
    QTemporaryDir folder;
    const std::string file = WriteProfile(folder, {{0, 50, 0, 0}});
    const CtlResult run = Ctl({"run", QString::fromStdString(file), "--wait"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(WithoutJournalLine(run.out, journals.path()), "step 1: A 50% B 0%\nrun ended\n");
    const QStringList written = QDir(journals.path()).entryList({"*.csv"}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(JournalRows(journals.filePath(written[0])).size(), 4u);  // header, start, step, end
    EXPECT_TRUE(QDir(sessionBus.JournalFolder()).isEmpty()) << "a journal went to the default folder";
    EXPECT_EQ(Ctl({"journal"}).out, journals.filePath(written[0]) + "\n");
}

TEST_F(ProgramRig, StopEndsAnEndlessRunThatAnotherVerrinctlWaitsFor)
{
    QTemporaryDir folder;
    const std::string file = WriteProfile(folder, {{1, 10, 0, 0}});
    QProcess waiting;
    waiting.setProcessEnvironment(sessionBus.Environment());
    waiting.start(VERRINCTL_PROGRAM, {"run", QString::fromStdString(file), "--forever", "--wait"});
    ASSERT_TRUE(AwaitCommands(panelA, 1));

    QDBusConnection probe = QDBusConnection::connectToBus(sessionBus.Address(), "properties");
    QDBusMessage get = QDBusMessage::createMethodCall("org.verrin.Verrin", "/org/verrin/Verrin",
                                                      "org.freedesktop.DBus.Properties", "GetAll");
    get << QString("org.verrin.Verrin1");
    const auto running = qdbus_cast<QVariantMap>(probe.call(get).arguments().value(0));
    EXPECT_EQ(running.value("Running"), QVariant(true));
    EXPECT_EQ(running.value("StepIndex"), QVariant(0));
    EXPECT_EQ(running.value("DemoMode"), QVariant(false));

    const CtlResult stop = Ctl({"stop"});
    EXPECT_EQ(stop.exitCode, 0) << stop.err.toStdString();
    // It may have ended already while the stop's event loop turned.
    ASSERT_TRUE(waiting.state() == QProcess::NotRunning || waiting.waitForFinished(5000));
    EXPECT_EQ(waiting.exitCode(), 0);
    EXPECT_EQ(WithoutJournalLine(QString::fromUtf8(waiting.readAllStandardOutput()), sessionBus.JournalFolder()),
              "step 1: A 10% B 0%\nrun stopped\n");
    ASSERT_TRUE(AwaitCommands(panelA, 2));
    EXPECT_EQ(Take(panelA), (CommandList{{0x31, 0x18}, {0x32}}));

    const auto idle = qdbus_cast<QVariantMap>(probe.call(get).arguments().value(0));
    EXPECT_EQ(idle.value("Running"), QVariant(false));
    EXPECT_EQ(idle.value("StepIndex"), QVariant(-1));
    QDBusConnection::disconnectFromBus("properties");
}

// However a script ends a run, the run's journal names the script: a stop,
// and a run started over the running one.
TEST_F(ProgramRig, AScriptThatEndsARunIsNamedInTheRunsJournal)
{
    QTemporaryDir folder;
    const std::string file = WriteProfile(folder, {{1, 10, 0, 0}});
    for (const QStringList& ending : {QStringList{"stop"}, QStringList{"run", "--forever"}}) {
        SCOPED_TRACE(ending.join(' ').toStdString());
        ASSERT_EQ(Ctl({"run", QString::fromStdString(file), "--forever"}).exitCode, 0);
        const QString journal = Ctl({"journal"}).out.trimmed();
        ASSERT_EQ(Ctl(ending).exitCode, 0);
        // The stop row follows the offs the run's end sends.
        QStringList last;
        for (int tries = 0; tries < 100 && last.value(2) != "stop"; ++tries) {
            std::this_thread::sleep_for(20ms);
            last = JournalRows(journal).back();
        }
        EXPECT_EQ(last.value(2).toStdString(), "stop");
        EXPECT_EQ(last.value(12).toStdString(), "by a script");
    }
    EXPECT_EQ(Ctl({"stop"}).exitCode, 0);
}

TEST_F(ProgramRig, RescanFindsNothingNewAndIsRefusedDuringARun)
{
    // Every port named at start is in use: nothing is new.
    const CtlResult idle = Ctl({"rescan"});
    EXPECT_EQ(idle.exitCode, 0) << idle.err.toStdString();
    EXPECT_EQ(idle.out.toStdString(), "0\n");

    QTemporaryDir folder;
    ASSERT_EQ(Ctl({"run", QString::fromStdString(WriteProfile(folder, {{100, 10, 0, 0}})), "--forever"}).exitCode, 0);
    ASSERT_TRUE(AwaitCommands(panelA, 1));
    QDBusConnection probe = QDBusConnection::connectToBus(sessionBus.Address(), "rescan");
    const QDBusMessage refused = probe.call(
        QDBusMessage::createMethodCall("org.verrin.Verrin", "/org/verrin/Verrin", "org.verrin.Verrin1", "Rescan"));
    EXPECT_EQ(refused.errorName().toStdString(), "org.verrin.Verrin1.Error.Busy");
    QDBusConnection::disconnectFromBus("rescan");
    const CtlResult busy = Ctl({"rescan"});
    EXPECT_EQ(busy.exitCode, 4);
    EXPECT_EQ(busy.err.toStdString(),
              "verrinctl: A profile is running: the run must end before controllers are looked for.\n");
    EXPECT_EQ(Ctl({"stop"}).exitCode, 0);
}

// verrinctl run through a shell, so that an argument can hold bytes that are
// not UTF-8 (QProcess passes its arguments as UTF-8).
CtlResult CtlWithRawArguments(const QString& shellArguments, const QProcessEnvironment& environment,
                              const QString& folder)
{
    return RunCtl("/bin/sh", {"-c", "cd \"$1\" && exec \"$0\" " + shellArguments, VERRINCTL_PROGRAM, folder},
                  environment);
}

// A profile named "caf\xE9.profile": Latin-1, so no UTF-8.
std::string WriteLatin1NamedProfile(const QTemporaryDir& folder, std::initializer_list<std::array<int, 4>> steps)
{
    const std::string plain = WriteProfile(folder, steps);
    const std::string latin1 = folder.path().toStdString() + "/caf\xE9.profile";
    EXPECT_EQ(std::rename(plain.c_str(), latin1.c_str()), 0);
    return latin1;
}

TEST_F(ProgramRig, AFileNameThatIsNoUtf8ReachesTheFileSystemUnchanged)
{
    QTemporaryDir folder;
    WriteLatin1NamedProfile(folder, {{0, 40, 0, 0}});
    const CtlResult load =
        CtlWithRawArguments("load \"$(printf 'caf\\351.profile')\"", sessionBus.Environment(), folder.path());
    EXPECT_EQ(load.exitCode, 0) << load.err.toStdString();
    EXPECT_EQ(load.err.toStdString(), "");
    const CtlResult run = Ctl({"run", "--wait"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(WithoutJournalLine(run.out, sessionBus.JournalFolder()), "step 1: A 40% B 0%\nrun ended\n");
}

TEST_F(ProgramRig, OnlyTheInterfaceIsOnTheBus)
{
    QDBusConnection probe = QDBusConnection::connectToBus(sessionBus.Address(), "members");
    const auto call = [&probe](const char* method, const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall("org.verrin.Verrin", "/org/verrin/Verrin",
                                                              "org.freedesktop.DBus.Properties", method);
        message.setArguments(arguments);
        return probe.call(message);
    };
    const auto all = qdbus_cast<QVariantMap>(call("GetAll", {QString("org.verrin.Verrin1")}).arguments().value(0));
    EXPECT_EQ(all.keys(), (QStringList{"DemoMode", "JournalPath", "PanelStates", "Running", "StepIndex"}));
    EXPECT_EQ(call("Get", {QString("org.verrin.Verrin1"), QString("Running")}).type(), QDBusMessage::ReplyMessage);
    for (const QString& interface : {QString("org.verrin.Verrin1"), QString()}) {
        EXPECT_EQ(call("Get", {interface, QString("objectName")}).type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(call("Set", {interface, QString("objectName"), QVariant::fromValue(QDBusVariant(QString("x")))})
                      .type(),
                  QDBusMessage::ErrorMessage);
    }
    EXPECT_EQ(call("Set", {QString("org.verrin.Verrin1"), QString("Running"), QVariant::fromValue(QDBusVariant(true))})
                  .type(),
              QDBusMessage::ErrorMessage);
    QDBusConnection::disconnectFromBus("members");
}

TEST_F(ProgramRig, StopWithNoRunDoesNothing)
{
    ASSERT_EQ(Ctl({"set", "A", "40"}).exitCode, 0);
    Take(panelA);
    const CtlResult stop = Ctl({"stop"});
    EXPECT_EQ(stop.exitCode, 0);
    EXPECT_EQ(stop.err.toStdString(), "");
    EXPECT_EQ(Take(panelA), CommandList{});
    EXPECT_EQ(Take(panelB), CommandList{});
}

// verrinctl gives up on a program that does not answer (here stopped) after
// 10 s; the request it gave up on must not be carried out when the program
// resumes, as verrinctl has said nothing was done.
TEST_F(ProgramRig, ARequestGivenUpOnIsNeverCarriedOutLater)
{
    ::kill(static_cast<pid_t>(program.processId()), SIGSTOP);
    const CtlResult set = Ctl({"set", "A", "77"});
    ::kill(static_cast<pid_t>(program.processId()), SIGCONT);
    EXPECT_EQ(set.exitCode, 3);
    EXPECT_EQ(set.err.toStdString(), "verrinctl: no reply from verrin within 10 s; nothing was done\n");
    // The program takes calls in order: once this one is answered, the one
    // given up on has had its turn.
    EXPECT_EQ(Ctl({"list"}).exitCode, 0);
    EXPECT_EQ(Take(panelA), CommandList{});
    EXPECT_EQ(Ctl({"set", "A", "1"}).exitCode, 0);
    EXPECT_EQ(Take(panelA), (CommandList{{0x31, 0x01}}));
}

// Logout, kill or Ctrl+C end the program as quitting with Yes does: the
// running profile is stopped and the panels switched off before it exits.
TEST_F(ProgramRig, ASignalEndsTheProgramWithThePanelsOff)
{
    QTemporaryDir folder;
    const std::string file = WriteProfile(folder, {{600, 30, 80, 0}});
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        if (program.state() == QProcess::NotRunning)
            StartProgram();
        ASSERT_EQ(Ctl({"run", QString::fromStdString(file), "--forever"}).exitCode, 0);
        // The panels are served side by side: either may hear the step first.
        ASSERT_TRUE(AwaitCommands(panelA, 1) && AwaitCommands(panelB, 1));
        Take(panelA);
        Take(panelB);
        ASSERT_EQ(PortLockFiles(panelA.Path()).size(), 1);
        ::kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(5000));
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
        // The ports were closed as at any end: no lock is left for a stale-lock check.
        EXPECT_EQ(PortLockFiles(panelA.Path()), std::vector<std::string>{});
        EXPECT_EQ(PortLockFiles(panelB.Path()), std::vector<std::string>{});
        // What left the program before it ended may still be on its way in.
        EXPECT_TRUE(AwaitCommands(panelA, 1) && AwaitCommands(panelB, 1));
        EXPECT_EQ(Take(panelA), (CommandList{{0x32}}));
        EXPECT_EQ(Take(panelB), (CommandList{{0x32}}));
    }
}

// A program that dies mid-run switches nothing off: a script waiting for the
// run must not read that as a run stopped with the panels off.
TEST_F(ProgramRig, RunWithWaitSaysSoWhenTheProgramEndsDuringTheRun)
{
    QTemporaryDir folder;
    const std::string file = WriteProfile(folder, {{600, 30, 0, 0}});
    QProcess waiting;
    waiting.setProcessEnvironment(sessionBus.Environment());
    waiting.start(VERRINCTL_PROGRAM, {"run", QString::fromStdString(file), "--wait"});
    // The run has begun for verrinctl once it prints the first step.
    QByteArray out;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!out.contains('\n') && std::chrono::steady_clock::now() < deadline) {
        waiting.waitForReadyRead(100);
        out += waiting.readAllStandardOutput();
    }
    ASSERT_EQ(out.toStdString(), "step 1: A 30% B 0%\n");
    program.kill();
    program.waitForFinished();
    ASSERT_TRUE(waiting.waitForFinished(5000));
    EXPECT_EQ(waiting.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(waiting.exitCode(), 1);
    EXPECT_EQ(waiting.readAllStandardOutput().toStdString(), "");
    EXPECT_EQ(waiting.readAllStandardError().toStdString(),
              "verrinctl: verrin ended during the run; the panels may still be lit\n");
    // The step's command left the program before it ended; the emulator may
    // still be taking it in.
    ASSERT_TRUE(AwaitCommands(panelA, 1));
    EXPECT_EQ(Take(panelA), (CommandList{{0x31, 0x4B}}));
}

// Started again on the same desktop, the program brings the running one to
// the front and ends before its own discovery: its port is not there, so a
// program of its own would sit in the Demo Mode box until it was killed.
// (Two started at the same moment: see RemoteWindow's second program.)
TEST_F(ProgramRig, ASecondProgramHandsOverToTheFirstAndEnds)
{
    QProcess second;
    QProcessEnvironment environment = sessionBus.Environment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(environment);
    second.start(VERRIN_PROGRAM, {"--port", "/nonexistent/port"});
    ASSERT_TRUE(second.waitForStarted(5000));
    const bool ended = second.waitForFinished(10000);
    if (!ended) {
        second.kill();
        second.waitForFinished();
    }
    ASSERT_TRUE(ended);
    const QString err = QString::fromUtf8(second.readAllStandardError());
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(second.exitCode(), 0) << err.toStdString();
    EXPECT_FALSE(err.contains("verrin:")) << err.toStdString();
    // The first program still answers.
    EXPECT_EQ(Ctl({"set", "A", "1"}).exitCode, 0);
    EXPECT_EQ(Take(panelA), (CommandList{{0x31, 0x01}}));
}

// A session bus that accepts connections but never answers (its daemon
// stopped) holds nothing up: verrin runs without the service and says so
// once, and every verrinctl command ends at once with 3 and one line.
TEST(HungSessionBus, NothingWaitsForIt)
{
    PrivateSessionBus sessionBus;
    ASSERT_FALSE(sessionBus.Address().isEmpty());
    PtyController panelA{"Reror One", "R1000"};
    const auto daemon = static_cast<pid_t>(sessionBus.DaemonPid());
    ::kill(daemon, SIGSTOP);

    QProcess program;
    QProcessEnvironment environment = sessionBus.Environment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(VERRIN_PROGRAM, {"--port", QString::fromStdString(panelA.Path())});
    ASSERT_TRUE(program.waitForStarted(5000));
    // The library alone would wait 25 s; the window's discovery comes after the bus.
    QString err;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    const QString line = "verrin: the session bus does not answer; the program runs without remote control\n";
    while (!err.contains(line) && std::chrono::steady_clock::now() < deadline) {
        program.waitForReadyRead(100);
        err += QString::fromUtf8(program.readAllStandardError());
    }
    EXPECT_TRUE(err.contains(line)) << err.toStdString();
    EXPECT_TRUE(AwaitCommands(panelA, 1));
    EXPECT_EQ(program.state(), QProcess::Running);

    QTemporaryDir folder;
    const QString file = QString::fromStdString(WriteProfile(folder, {{0, 10, 0, 0}}));
    const QString port = QString::fromStdString(panelA.Path());
    const QStringList commands[] = {{"list"}, {"set", "A", "40"}, {"load", file}, {"run", file, "--wait"},
                                    {"stop"}, {"--port", port, "set", "A", "40"}};
    for (const QStringList& arguments : commands) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CtlResult result = RunCtl(VERRINCTL_PROGRAM, arguments, sessionBus.Environment(), 8000);
        EXPECT_EQ(result.exitCode, 3);
        EXPECT_EQ(result.err.toStdString(), "verrinctl: the session bus does not answer within 2 s; nothing was done\n");
    }

    ::kill(daemon, SIGCONT);
    program.terminate();
    if (!program.waitForFinished(5000))
        program.kill();
    program.waitForFinished();
    err += QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(err.count(line), 1) << err.toStdString();
}

// No program runs: verrinctl opens the controllers itself and leaves them as set.
TEST(WithoutProgram, VerrinctlDrivesTheControllersItselfOrEndsWithThree)
{
    PrivateSessionBus sessionBus;
    PtyController panelA{"Reror One", "R1000"};
    const QString port = QString::fromStdString(panelA.Path());
    const QProcessEnvironment environment = sessionBus.Environment();

    const CtlResult set = RunCtl(VERRINCTL_PROGRAM, {"--port", port, "set", "A", "40"}, environment);
    EXPECT_EQ(set.exitCode, 0) << set.err.toStdString();
    const CommandList commands = Take(panelA);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), (Bytes{0x31, 0x65}));  // after discovery's configuration read
    EXPECT_NE(std::find(commands.begin(), commands.end(), Bytes{0x33}), commands.end());
    EXPECT_EQ(std::count(commands.begin(), commands.end(), Bytes{0x32}), 0);  // left on

    const CtlResult list = RunCtl(VERRINCTL_PROGRAM, {"--port", port, "list"}, environment);
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_TRUE(list.out.startsWith("A\tSerial port\t")) << list.out.toStdString();

    const CtlResult invalid = RunCtl(VERRINCTL_PROGRAM, {"--port", port, "set", "B", "40"}, environment);
    EXPECT_EQ(invalid.exitCode, 2);
    EXPECT_EQ(invalid.err.toStdString(), "verrinctl: no panel \"B\": only panel A is on offer\n");

    const CtlResult absent = RunCtl(VERRINCTL_PROGRAM, {"--port", "/nonexistent/port", "set", "A", "40"}, environment);
    EXPECT_EQ(absent.exitCode, 3);
    EXPECT_EQ(absent.err.toStdString(),
              "verrinctl: no controller could be used (verrin is not running either): Verrin Reror controller is "
              "found on USB, but there was an error in setting up the device.\n");

    // A percent out of range is a misuse before any controller is looked for.
    const CtlResult outOfRange = RunCtl(VERRINCTL_PROGRAM, {"--port", "/nonexistent/port", "set", "A", "140"}, environment);
    EXPECT_EQ(outOfRange.exitCode, 2);
    EXPECT_EQ(outOfRange.err.toStdString(), "verrinctl: percent 140 is outside 0 to 100 (see verrinctl --help)\n");

    // Only a run that is waited for is played here: one that returned at once
    // would leave the first step lit with nobody to go on with it.
    QTemporaryDir folder;
    const QString profile = QString::fromStdString(WriteProfile(folder, {{5, 60, 0, 0}}));
    Take(panelA);
    for (const QStringList& needsProgram : {QStringList{"stop"}, QStringList{"rescan"}, QStringList{"run", profile},
                                            QStringList{"run", profile, "--forever"}, QStringList{"run", "--wait"}}) {
        SCOPED_TRACE(needsProgram.join(' ').toStdString());
        const CtlResult refused = RunCtl(VERRINCTL_PROGRAM, QStringList{"--port", port} + needsProgram, environment);
        EXPECT_EQ(refused.exitCode, 3);
        EXPECT_EQ(refused.err.toStdString(), "verrinctl: verrin is not running, and this command needs it\n");
        EXPECT_EQ(Take(panelA), CommandList{});
    }
}

// Without the program a profile runs in verrinctl itself. A pause waits for
// Enter on the terminal; with the input at its end the run stops there.
TEST(WithoutProgram, RunTakesAProfileAsCsv)
{
    PrivateSessionBus sessionBus;
    PtyController panelA{"Reror One", "R1000"};
    const QStringList ports{"--port", QString::fromStdString(panelA.Path())};
    QTemporaryDir folder;
    QFile csv(folder.filePath("ramp.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("seconds,A,B,C,D,pause\n0,50,0,0,0,0\n0,100,0,0,0,0\n");
    csv.close();

    const CtlResult run =
        RunCtl(VERRINCTL_PROGRAM, ports + QStringList{"run", csv.fileName(), "--wait"}, sessionBus.Environment());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(WithoutJournalLine(run.out, sessionBus.JournalFolder()), "step 1: A 50%\nstep 2: A 100%\nrun ended\n");
}

TEST(WithoutProgram, RunWithWaitPlaysTheProfileOnTheControllers)
{
    PrivateSessionBus sessionBus;
    PtyController panelA{"Reror One", "R1000"};
    PtyController panelB{"Reror Two", "R2000"};
    const QStringList ports{"--port", QString::fromStdString(panelA.Path()), "--port",
                            QString::fromStdString(panelB.Path())};
    QTemporaryDir folder;

    const std::string plain = WriteProfile(folder, {{0, 50, 0, 0}, {0, 0, 100, 0}});
    const CtlResult run =
        RunCtl(VERRINCTL_PROGRAM, ports + QStringList{"run", QString::fromStdString(plain), "--wait"},
               sessionBus.Environment());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(WithoutJournalLine(run.out, sessionBus.JournalFolder()),
              "step 1: A 50% B 0%\nstep 2: A 0% B 100%\nrun ended\n");
    CommandList a = Take(panelA);
    CommandList b = Take(panelB);
    ASSERT_GE(a.size(), 3u);
    ASSERT_GE(b.size(), 3u);
    EXPECT_EQ(CommandList(a.end() - 3, a.end()), (CommandList{{0x31, 0x7F}, {0x32}, {0x32}}));
    EXPECT_EQ(CommandList(b.end() - 3, b.end()), (CommandList{{0x32}, {0x31, 0xFF}, {0x32}}));

    const std::string pausing = WriteProfile(folder, {{0, 20, 0, 1}, {0, 90, 0, 0}});
    const CtlResult paused =
        RunCtl(VERRINCTL_PROGRAM, ports + QStringList{"run", QString::fromStdString(pausing), "--wait"},
               sessionBus.Environment());
    EXPECT_EQ(paused.exitCode, 0) << paused.err.toStdString();
    EXPECT_EQ(WithoutJournalLine(paused.out, sessionBus.JournalFolder()), "step 1: A 20% B 0%\nrun stopped\n");
    a = Take(panelA);
    ASSERT_GE(a.size(), 3u);
    EXPECT_EQ(CommandList(a.end() - 3, a.end()), (CommandList{{0x31, 0x32}, {0x32}, {0x32}}));

    const std::string latin1 = WriteLatin1NamedProfile(folder, {{0, 30, 0, 0}});
    const CtlResult named = CtlWithRawArguments(
        ports.join(' ') + " run \"$(printf 'caf\\351.profile')\" --wait", sessionBus.Environment(), folder.path());
    EXPECT_EQ(named.exitCode, 0) << named.err.toStdString();
    EXPECT_EQ(WithoutJournalLine(named.out, sessionBus.JournalFolder()), "step 1: A 30% B 0%\nrun ended\n");

    const CtlResult missing = RunCtl(VERRINCTL_PROGRAM, ports + QStringList{"run", "/nonexistent.profile", "--wait"},
                                     sessionBus.Environment());
    EXPECT_EQ(missing.exitCode, 5);
    EXPECT_EQ(missing.err.toStdString(), "verrinctl: /nonexistent.profile: file not found (No such file or directory)\n");
}

// Ended by a signal in the middle of a step (Ctrl+C, a script's kill, the
// terminal closed, a reader gone), verrinctl running the profile itself stops
// it as Stop does, so no panel stays lit.
TEST(WithoutProgram, ARunEndedByASignalSwitchesThePanelsOff)
{
    PrivateSessionBus sessionBus;
    PtyController panelA{"Reror One", "R1000"};
    QTemporaryDir folder;
    const std::string longStep = WriteProfile(folder, {{600, 60, 0, 0}});

    const struct {
        int signal;
        int exitCode;
    } cases[] = {{SIGINT, 0}, {SIGTERM, 0}, {SIGHUP, 129}, {SIGPIPE, 141}, {SIGQUIT, 131}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        Take(panelA);
        QProcess ctl;
        ctl.setProcessEnvironment(sessionBus.Environment());
        ctl.start(VERRINCTL_PROGRAM, {"--port", QString::fromStdString(panelA.Path()), "run",
                                      QString::fromStdString(longStep), "--wait"});
        ASSERT_TRUE(ctl.waitForStarted(5000));
        const auto stepSent = [&panelA] {
            return panelA.WithModel([](ControllerModel& model) {
                return !model.commands.empty() && model.commands.back() == Bytes{0x31, 0x98};
            });
        };
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!stepSent() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(stepSent());
        ::kill(static_cast<pid_t>(ctl.processId()), c.signal);
        ASSERT_TRUE(ctl.waitForFinished(5000));
        EXPECT_EQ(ctl.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(ctl.exitCode(), c.exitCode);
        EXPECT_EQ(WithoutJournalLine(QString::fromUtf8(ctl.readAllStandardOutput()), sessionBus.JournalFolder()),
                  "step 1: A 60%\nrun stopped\n");
        const CommandList commands = Take(panelA);
        ASSERT_GE(commands.size(), 2u);
        EXPECT_EQ(commands[commands.size() - 2], (Bytes{0x31, 0x98}));
        EXPECT_EQ(commands.back(), (Bytes{0x32}));
    }
}

// Piped into head, verrinctl finds its output closed at the next step: the
// run stops with the panels off, and the shell sees 141 as for SIGPIPE.
TEST(WithoutProgram, ARunWhoseOutputIsClosedSwitchesThePanelsOff)
{
    PrivateSessionBus sessionBus;
    PtyController panelA{"Reror One", "R1000"};
    QTemporaryDir folder;
    const std::string steps = WriteProfile(folder, {{1, 10, 0, 0}, {1, 20, 0, 0}});
    const CtlResult piped = RunCtl(
        "/bin/bash",
        {"-c", "set -o pipefail; \"$0\" --port \"$1\" run \"$2\" --forever --wait | head -n 1", VERRINCTL_PROGRAM,
         QString::fromStdString(panelA.Path()), QString::fromStdString(steps)},
        sessionBus.Environment());
    EXPECT_EQ(piped.exitCode, 141) << piped.err.toStdString();
    EXPECT_EQ(piped.out.toStdString(), "step 1: A 10%\n");
    EXPECT_EQ(piped.err.toStdString(), "");
    const CommandList commands = Take(panelA);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), (Bytes{0x32}));
}

}  // namespace
