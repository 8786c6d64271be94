// verrinctl, as its own process, drives the main window of this process over
// a private session bus: the bytes at the emulated controllers, verrinctl's
// exit status and message, and what the window shows afterwards.

#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "CtlProcess.h"
#include "LightService.h"
#include "MainWindowRig.h"
#include "PrivateSessionBus.h"
#include "ResourceIds.h"
#include "TextFile.h"
#include "WindowLight.h"

namespace {

struct RemoteWindowRig : MainWindowRig {
    PrivateSessionBus sessionBus;
    QDBusConnection connection{QString()};
    std::unique_ptr<WindowLight> light;
    std::unique_ptr<LightService> service;

    explicit RemoteWindowRig(int controllers) : MainWindowRig(controllers) { Start(); }
    // The controllers spoilt before the window sets them up.
    RemoteWindowRig(int controllers, const std::function<void(EmulatorBus&)>& spoil) : MainWindowRig(controllers)
    {
        spoil(bus);
        Start();
    }
    // Controllers with these descriptions and serial numbers.
    using Identities = std::vector<std::pair<std::string, std::string>>;
    explicit RemoteWindowRig(const Identities& identities) : MainWindowRig(0)
    {
        for (const auto& [description, serial] : identities)
            bus.AddController(description, serial);
        controllers = static_cast<int>(identities.size());
        Start();
    }
    void Start()
    {
        Open();
        connection = QDBusConnection::connectToBus(sessionBus.Address(), "remote-window-test");
        light = std::make_unique<WindowLight>(*window);
        service = std::make_unique<LightService>(*light);
    }
    ~RemoteWindowRig()
    {
        service.reset();
        QDBusConnection::disconnectFromBus("remote-window-test");
    }

    CtlResult Ctl(const QStringList& arguments)
    {
        for (int i = 0; i < controllers; ++i)
            bus.Controller(i).commands.clear();
        return RunCtl(VERRINCTL_PROGRAM, arguments, sessionBus.Environment());
    }

    bool Checked(int id) { return Control<QAbstractButton>(id)->isChecked(); }
};

struct Row {
    QStringList arguments;
    CommandList panelA;
    CommandList panelB;
    int exitCode;
    QString err;
    std::function<void(RemoteWindowRig&)> window;
};

TEST(RemoteWindow, EachCommandTakesTheWindowsOwnPathAndTheWindowShowsIt)
{
    RemoteWindowRig rig(2);
    ASSERT_FALSE(rig.sessionBus.Address().isEmpty());
    ASSERT_TRUE(rig.service->Publish(rig.connection));

    const Row rows[] = {
        {{"set", "A", "40"}, {{0x31, 0x65}}, {}, 0, "",
         [](RemoteWindowRig& r) {
             EXPECT_EQ(r.Control<QSlider>(IDC_SLIDER)->value(), 60);
             EXPECT_EQ(r.Text(IDC_DIRECT), "40");
             EXPECT_TRUE(r.Checked(IDC_LEDS[0]));
             EXPECT_TRUE(r.window->Reror(0).m_outputOn);
         }},
        // Panel B is not the one shown: its record changes, the controls do not.
        {{"set", "b", "100"}, {}, {{0x31, 0xFF}}, 0, "",
         [](RemoteWindowRig& r) {
             EXPECT_EQ(r.Text(IDC_DIRECT), "40");
             EXPECT_TRUE(r.window->Reror(1).m_outputOn);
             EXPECT_EQ(r.window->Reror(1).m_outputLevel, 255);
         }},
        {{"set", "A", "0"}, {{0x32}}, {}, 0, "",
         [](RemoteWindowRig& r) {
             EXPECT_EQ(r.Control<QSlider>(IDC_SLIDER)->value(), 100);
             EXPECT_EQ(r.Text(IDC_DIRECT), "0");
             EXPECT_FALSE(r.Checked(IDC_LEDS[0]));
         }},
        {{"off", "B"}, {}, {{0x32}}, 0, "", [](RemoteWindowRig& r) { EXPECT_FALSE(r.window->Reror(1).m_outputOn); }},
        {{"trigger", "A", "75"}, {{0x35, 0xBF}}, {}, 0, "",
         [](RemoteWindowRig& r) {
             EXPECT_TRUE(r.Checked(IDC_TRIGGER));
             EXPECT_EQ(r.Text(IDC_TRIGGER_INTENSITY), "75");
             EXPECT_TRUE(r.Control(IDC_ARM_TRIGGER)->isEnabled());
             EXPECT_FALSE(r.Control(IDC_DIRECT_SET)->isEnabled());
         }},
        {{"trigger", "A", "off"}, {{0x36}}, {}, 0, "",
         [](RemoteWindowRig& r) {
             EXPECT_FALSE(r.Checked(IDC_TRIGGER));
             EXPECT_FALSE(r.Control(IDC_ARM_TRIGGER)->isEnabled());
             EXPECT_TRUE(r.Control(IDC_DIRECT_SET)->isEnabled());
         }},
        {{"power-on", "A", "25"}, {{0x39, 0x3F}}, {}, 0, "",
         [](RemoteWindowRig& r) {
             EXPECT_TRUE(r.Checked(IDC_POWER_ON));
             EXPECT_EQ(r.Text(IDC_POWER_ON_INTENSITY), "25");
             EXPECT_TRUE(r.Control(IDC_POWER_ON_SET)->isEnabled());
         }},
        {{"power-on", "A", "off"}, {{0x61}}, {}, 0, "",
         [](RemoteWindowRig& r) {
             EXPECT_FALSE(r.Checked(IDC_POWER_ON));
             EXPECT_FALSE(r.Control(IDC_POWER_ON_SET)->isEnabled());
             EXPECT_EQ(r.window->Reror(0).m_config.powerOnEnabled, 0);
         }},
        // Refusals: nothing reaches a controller and the window stays as it was.
        {{"set", "C", "40"}, {}, {}, 2, "verrinctl: no panel \"C\": panels A and B are on offer\n",
         [](RemoteWindowRig& r) { EXPECT_EQ(r.Text(IDC_DIRECT), "0"); }},
        {{"set", "E", "40"}, {}, {}, 2, "verrinctl: no panel \"E\": panels A and B are on offer\n", {}},
        {{"set", "A", "101"}, {}, {}, 2, "verrinctl: percent 101 is outside 0 to 100 (see verrinctl --help)\n",
         [](RemoteWindowRig& r) { EXPECT_EQ(r.Text(IDC_DIRECT), "0"); }},
        {{"trigger", "A", "-1"}, {}, {}, 2, "verrinctl: percent -1 is outside 0 to 100 (see verrinctl --help)\n",
         [](RemoteWindowRig& r) { EXPECT_FALSE(r.Checked(IDC_TRIGGER)); }},
        {{"power-on", "B", "250"}, {}, {}, 2, "verrinctl: percent 250 is outside 0 to 100 (see verrinctl --help)\n", {}},
        {{"set", "A", "forty"}, {}, {}, 2, "verrinctl: \"forty\" is not a percent (see verrinctl --help)\n", {}},
        {{"load", "/nonexistent/steps.profile"}, {}, {}, 5, "verrinctl: /nonexistent/steps.profile: file not found (No such file or directory)\n", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        const CtlResult result = rig.Ctl(row.arguments);
        EXPECT_EQ(result.exitCode, row.exitCode);
        EXPECT_EQ(result.err.toStdString(), row.err.toStdString());
        EXPECT_EQ(rig.Commands(0), row.panelA);
        EXPECT_EQ(rig.Commands(1), row.panelB);
        if (row.window)
            row.window(rig);
    }
}

TEST(RemoteWindow, ListShowsTheOfferedPanelsAndALinkFailureEndsWithOne)
{
    RemoteWindowRig rig(2);
    ASSERT_TRUE(rig.service->Publish(rig.connection));

    const CtlResult list = rig.Ctl({"list"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out.toStdString(), "A\tReror Unit 1\t5000001\tlive\nB\tReror Unit 2\t5000002\tlive\n");

    // Panel A stops answering: the command still goes out, the mirror keeps it,
    // and the status comes back as an error.
    rig.bus.Controller(0).faults.silentToAll = true;
    const CtlResult set = rig.Ctl({"set", "A", "40"});
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_EQ(set.err.toStdString(), "verrinctl: panel A did not answer in time (link status 13)\n");
    EXPECT_EQ(rig.Commands(0), (CommandList{{0x31, 0x65}}));
    EXPECT_EQ(rig.Text(IDC_DIRECT), "40");
}

// Outside Demo Mode a panel whose controller could not be set up takes no
// request (it would light nothing while the script believed it did); in Demo
// Mode every request succeeds, and the script is told that no light followed.
TEST(RemoteWindow, ASimulatedPanelBesideALiveOneRefusesAndDemoModeSaysNothingWasLit)
{
    const auto silence = [](int controller) {
        return [controller](EmulatorBus& bus) { bus.Controller(controller).faults.silentToAll = true; };
    };
    const QString refused =
        "verrinctl: panel B is simulated (its controller could not be set up); nothing was sent\n";
    const struct {
        const char* name;
        std::function<void(EmulatorBus&)> spoil;
        QStringList arguments;
        int exitCode;
        QString err;
        QString busError;  // of SetIntensity on panel B; empty for a reply
    } cases[] = {
        {"panel B simulated, set", silence(1), {"set", "B", "40"}, 3, refused, "org.verrin.Verrin1.Error.Simulated"},
        {"panel B simulated, trigger", silence(1), {"trigger", "b", "75"}, 3, refused,
         "org.verrin.Verrin1.Error.Simulated"},
        {"panel B simulated, panel A live", silence(1), {"set", "A", "40"}, 0, "",
         "org.verrin.Verrin1.Error.Simulated"},
        {"Demo Mode", silence(0), {"set", "B", "40"}, 0,
         "verrinctl: verrin is in Demo Mode: nothing reached a light\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteWindowRig rig(2, c.spoil);
        ASSERT_TRUE(rig.service->Publish(rig.connection));

        const CtlResult result = rig.Ctl(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.err, c.err);
        EXPECT_TRUE(rig.Commands(1).empty());

        QDBusConnection script = QDBusConnection::connectToBus(rig.sessionBus.Address(), "simulated-test-script");
        QDBusMessage call = QDBusMessage::createMethodCall("org.verrin.Verrin", "/org/verrin/Verrin",
                                                           "org.verrin.Verrin1", "SetIntensity");
        call << QString("B") << 40;
        QDBusPendingCallWatcher answer(script.asyncCall(call, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.isFinished(); }, 6000));
        EXPECT_EQ(answer.reply().errorName(), c.busError);
        QDBusConnection::disconnectFromBus("simulated-test-script");
    }
}

// A script cannot be asked whether a file of no whole steps is a profile
// after all, so its load is refused and no box waits for the operator.
TEST(RemoteWindow, LoadRefusesAFileOfNoWholeSteps)
{
    RemoteWindowRig rig(1);
    ASSERT_TRUE(rig.service->Publish(rig.connection));
    QTemporaryDir folder;
    QFile startUp(folder.filePath(".profile"));
    ASSERT_TRUE(startUp.open(QIODevice::WriteOnly));
    startUp.write("PATH=\"$HOME/bin:$PATH\"\n");
    startUp.close();

    const CtlResult load = rig.Ctl({"load", startUp.fileName()});
    EXPECT_EQ(load.exitCode, 5);
    EXPECT_EQ(load.err.toStdString(), "verrinctl: " + startUp.fileName().toStdString() +
                                          ": does not look like a profile (its size is not a multiple of 24 bytes)\n");
    EXPECT_TRUE(rig.prompts.messages.empty());
}

// A script loads a CSV as well; the load is one step of the window's
// history, undone like the operator's Open, and a CSV that is no profile
// leaves the list as it was.
TEST(RemoteWindow, LoadTakesACsvAndIsUndoneLikeAnOpen)
{
    RemoteWindowRig rig(1);
    ASSERT_TRUE(rig.service->Publish(rig.connection));
    rig.window->OnBnClickedAdd();
    QTemporaryDir folder;
    const QString ramp = WriteTextFile(folder, "ramp.csv", "seconds,A,B,C,D,pause\n5,10,0,0,0,0\n6,20,0,0,0,1\n");
    const QString bad = WriteTextFile(folder, "bad.csv", "seconds,A,B,C,D,pause\n5,10,0,0,0,0\n6,140,0,0,0,1\n");

    // The unsaved step the load lets go of comes back with undo.
    EXPECT_EQ(rig.Ctl({"load", ramp, "--discard"}).exitCode, 0);
    auto* list = rig.window->findChild<QTreeView*>("stepList");
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(1, 1).data().toString(), " 20");
    EXPECT_FALSE(rig.window->HasUnsavedSteps());

    const CtlResult refused = rig.Ctl({"load", bad, "--discard"});
    EXPECT_EQ(refused.exitCode, 5);
    EXPECT_EQ(refused.err.toStdString(),
              "verrinctl: " + bad.toStdString() + ": Line 3: A is 140; intensities are 0 to 100.\n");
    EXPECT_EQ(list->model()->rowCount(), 2);

    QApplication::setActiveWindow(rig.window.get());
    QTest::keyClick(rig.window.get(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "0");
    EXPECT_TRUE(rig.prompts.messages.empty());
}

// A USB string is the controller's to choose: its tabs and line breaks must
// not make fields or panel lines of their own, nor its escapes reach the terminal.
TEST(RemoteWindow, ListReplacesControlCharactersOfTheIdentityStrings)
{
    RemoteWindowRig rig(RemoteWindowRig::Identities{{"Reror\tOne\nB\tfake\t0\tlive", "50\x1b[2J\r01\xe2\x80\xa8"}});
    ASSERT_TRUE(rig.service->Publish(rig.connection));
    const CtlResult list = rig.Ctl({"list"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out.toStdString(), "A\tReror?One?B?fake?0?live\t50?[2J?01?\tlive\n");
}

TEST(RemoteWindow, ASecondProgramOnTheSameBusRunsWithoutTheService)
{
    RemoteWindowRig rig(1);
    ASSERT_TRUE(rig.service->Publish(rig.connection));

    testing::internal::CaptureStderr();
    RemoteWindowRig second(1);
    {
        // The second window shares this bus connection's name owner, so it
        // needs a connection of its own to be a second program.
        QDBusConnection other = QDBusConnection::connectToBus(rig.sessionBus.Address(), "second-program");
        EXPECT_FALSE(second.service->Publish(other));
    }
    QDBusConnection::disconnectFromBus("second-program");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "verrin: another program owns org.verrin.Verrin on the session bus (is verrin already running?); "
              "this one runs without remote control\n");
}

}  // namespace
