// Controllers that vanish and come back, end to end: the main window on two
// emulated controllers named by symbolic links, as --port names them; a
// replug repoints a link from one emulator to a fresh one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "CVerrinDlg.h"
#include "FindControl.h"
#include "Opcodes.h"
#include "PanelCommands.h"
#include "PtyController.h"
#include "RecordingPrompts.h"
#include "ResourceIds.h"
#include "Scaling.h"
#include "SerialBus.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using CommandList = std::vector<Bytes>;

// A wait long enough for the once-a-second look, the set-up and its commands.
constexpr int RETURN_WAIT_MS = 4000;

// Owns two PTY emulators reached only through symbolic links in a temporary folder, the bus, link
// and window built on them, and a log of cameBack calls. Members initialise in declaration order,
// so folder must stay above linkA and linkB, which read its path.
struct ReturnRig {
    QTemporaryDir folder;
    std::string linkA = folder.filePath("panel-a").toStdString();
    std::string linkB = folder.filePath("panel-b").toStdString();
    PtyController a{"Serial port", "A"};
    // Held by pointer so a test can swap in a fresh emulator for panel B while A stays put.
    std::unique_ptr<PtyController> b = std::make_unique<PtyController>("Serial port", "B");
    std::unique_ptr<SerialBus> bus;
    SystemClock clock;
    RecordingPrompts prompts;
    std::unique_ptr<RerorLink> link;
    std::unique_ptr<CVerrinDlg> window;
    std::vector<std::string> heard;

    ReturnRig()
    {
        // Both links exist before the bus is made, so the bus opens the controllers by these names
        // rather than by terminal paths.
        Point(linkA, a.Path());
        Point(linkB, b->Path());
        // With this order Reror(0) is the controller behind panel-a and Reror(1) the one behind
        // panel-b, as every test here assumes.
        bus = std::make_unique<SerialBus>(NamedControllerPorts({linkA, linkB}), SerialBus::PortOrder::AsGiven);
        link = std::make_unique<RerorLink>(RerorLink{*bus, clock, prompts});
        window = std::make_unique<CVerrinDlg>(*link);
        window->ReturnHooks().cameBack = [this](int panel, std::uint32_t, const std::string& how) {
            heard.push_back("back " + std::to_string(panel) + " " + how);
        };
        window->OnInitDialog();
        window->show();
    }
    // The window is reset inside the body, while heard, link and bus still exist. Left to member
    // destruction, heard, declared after window, would be destroyed first, although the window's
    // hook writes to it.
    ~ReturnRig() { window.reset(); }

    // Repoints a link at once, as a replug gives the same name a new terminal.
    static void Point(const std::string& name, const std::string& target)
    {
        // Builds the new link under a side name and renames it over the old one, so the name
        // resolves to the old or the new target and never to nothing. The remove clears a leftover
        // side link, on which create_symlink would throw.
        const std::string fresh = name + ".new";
        std::filesystem::remove(fresh);
        std::filesystem::create_symlink(target, fresh);
        std::filesystem::rename(fresh, name);
    }

    void AddStep(int seconds, int percentA, int percentB)
    {
        FindControl<QLineEdit>(*window, IDC_DURATION)->setText(QString::number(seconds));
        // Panels C and D get 0 %, so only A and B take part in the step.
        const int percents[] = {percentA, percentB, 0, 0};
        for (int panel = 0; panel < 4; ++panel)
            FindControl<QLineEdit>(*window, IDC_STEP_PERCENTS[panel])->setText(QString::number(percents[panel]));
        QTest::mouseClick(FindControl<QAbstractButton>(*window, IDC_ADD), Qt::LeftButton);
    }

    static CommandList Commands(PtyController& controller)
    {
        // The lambda returns the vector by value, so the caller gets a copy taken inside WithModel
        // that stays fixed while the emulator goes on.
        return controller.WithModel([](ControllerModel& model) { return model.commands; });
    }
};

struct Scenario {
    const char* name;
    // True runs a step with Run Forever. False sends output-on and arm-trigger directly, so the
    // mirror has state to resend.
    bool runForever;
    // What the link points at for a while before the fresh emulator: a
    // regular file, a folder or nothing at all.
    std::function<std::string(const QTemporaryDir&)> meanwhile;
    // The commands panel B's fresh controller receives once it is back.
    std::function<CommandList(CReror& b)> expected;
};

// The idle cases expect the configuration read, then the state sent before the loss: output at 90,
// trigger armed at 40, and power-on as B's record holds it. The running cases expect the read,
// then the running step's 60 % for panel B.
const std::vector<Scenario> SCENARIOS = {
    {"idle: the mirror is sent back", false, nullptr,
     [](CReror& b) {
         return CommandList{{CMD_READ_CONFIG},
                            {CMD_OUTPUT_ON, 90},
                            {CMD_ARM_TRIGGER, 40},
                            b.m_config.powerOnEnabled ? Bytes{CMD_SET_POWER_ON, b.m_config.powerOnLevel}
                                                      : Bytes{CMD_POWER_ON_OFF}};
     }},
    {"Run Forever: the running step's percent", true, nullptr,
     [](CReror&) { return CommandList{{CMD_READ_CONFIG}, {CMD_OUTPUT_ON, PercentToLevel(60)}}; }},
    {"the path was a regular file for a while", false,
     [](const QTemporaryDir& folder) {
         const std::string file = folder.filePath("plain").toStdString();
         // Opening with "w" and closing at once leaves an empty regular file at the path.
         std::fclose(std::fopen(file.c_str(), "w"));
         return file;
     },
     [](CReror& b) {
         return CommandList{{CMD_READ_CONFIG}, {CMD_OUTPUT_ON, 90}, {CMD_ARM_TRIGGER, 40},
                            b.m_config.powerOnEnabled ? Bytes{CMD_SET_POWER_ON, b.m_config.powerOnLevel}
                                                      : Bytes{CMD_POWER_ON_OFF}};
     }},
    {"the path was a folder for a while during a run", true,
     [](const QTemporaryDir& folder) { return folder.path().toStdString(); },
     [](CReror&) { return CommandList{{CMD_READ_CONFIG}, {CMD_OUTPUT_ON, PercentToLevel(60)}}; }},
};

}  // namespace

TEST(ControllerReturn, AReplugGetsThePanelSetUpAndGivenItsState)
{
    for (const Scenario& scenario : SCENARIOS) {
        SCOPED_TRACE(scenario.name);
        ReturnRig rig;
        CVerrinDlg& window = *rig.window;
        ASSERT_EQ(window.Reror(1).State(), LinkState::Live);
        if (scenario.runForever) {
            rig.AddStep(100, 30, 60);
            window.StartProfileRun(true);
        } else {
            // Panel B is Reror(1), and these are the sends the idle scenarios expect to be resent.
            ASSERT_EQ(SendOutputOn(window.Reror(1), 90), LINK_OK);
            ASSERT_EQ(SendArmTrigger(window.Reror(1), 40), LINK_OK);
        }
        // Panel A's configuration read, and the step's command when running.
        QTRY_COMPARE(ReturnRig::Commands(rig.a).size(), scenario.runForever ? 2u : 1u);
        const CommandList aBefore = ReturnRig::Commands(rig.a);

        rig.b->Vanish();
        QTRY_COMPARE_WITH_TIMEOUT(window.Reror(1).State(), LinkState::Gone, RETURN_WAIT_MS);
        if (scenario.meanwhile) {
            ReturnRig::Point(rig.linkB, scenario.meanwhile(rig.folder));
            // 1.5 s spans more than one once-a-second look, yet the panel must still be Gone with
            // a file or folder at the path.
            QTest::qWait(1500);
            EXPECT_EQ(window.Reror(1).State(), LinkState::Gone);
        }
        auto fresh = std::make_unique<PtyController>("Serial port", "B");
        ReturnRig::Point(rig.linkB, fresh->Path());

        QTRY_COMPARE_WITH_TIMEOUT(window.Reror(1).State(), LinkState::Live, RETURN_WAIT_MS);
        // Computed only after the return, so the power-on choice follows B's record as it stands
        // now.
        const CommandList expected = scenario.expected(window.Reror(1));
        // The count is awaited first, so the exact comparison runs only once all expected commands
        // can have arrived.
        QTRY_COMPARE_WITH_TIMEOUT(ReturnRig::Commands(*fresh).size(), expected.size(), RETURN_WAIT_MS);
        EXPECT_EQ(ReturnRig::Commands(*fresh), expected);
        EXPECT_EQ(rig.heard, std::vector<std::string>{"back 1 once-a-second look"});
        // Panel A heard nothing of it.
        EXPECT_EQ(ReturnRig::Commands(rig.a), aBefore);
        EXPECT_EQ(window.Reror(0).State(), LinkState::Live);
        // Keeps the fresh emulator alive in the rig and destroys the vanished one.
        rig.b = std::move(fresh);
    }
}

TEST(ControllerReturn, APortThatOpensButNeverAnswersIsNotTaken)
{
    ReturnRig rig;
    CVerrinDlg& window = *rig.window;
    ASSERT_EQ(SendOutputOn(window.Reror(1), 90), LINK_OK);
    rig.b->Vanish();
    PtyController silent("Serial port", "B");
    // Every command goes unanswered, so the port opens but the identifying read never gets a
    // reply.
    silent.WithModel([](ControllerModel& model) { model.faults.silentToAll = true; });
    ReturnRig::Point(rig.linkB, silent.Path());
    // However slow the machine, the read comes; after its time-out nothing follows.
    QTRY_COMPARE_WITH_TIMEOUT(ReturnRig::Commands(silent).size(), std::size_t{1}, 8000);
    // After the read's time-out, a further 1.5 s shows that nothing else is sent and the panel
    // stays Gone.
    QTest::qWait(1500);
    EXPECT_EQ(window.Reror(1).State(), LinkState::Gone);
    EXPECT_EQ(ReturnRig::Commands(silent), (CommandList{{CMD_READ_CONFIG}})) << "only the identifying read";
    EXPECT_TRUE(rig.heard.empty());
}

TEST(ControllerReturn, AControllerThatFlapsEndsUpSetUpOnItsLastTerminal)
{
    ReturnRig rig;
    CVerrinDlg& window = *rig.window;
    ASSERT_EQ(SendOutputOn(window.Reror(1), 90), LINK_OK);
    std::vector<std::unique_ptr<PtyController>> gone;
    // Eight flaps, each with 150 ms down and 150 ms up, all shorter than the once-a-second look.
    for (int flap = 0; flap < 8; ++flap) {
        rig.b->Vanish();
        QTest::qWait(150);
        auto fresh = std::make_unique<PtyController>("Serial port", "B");
        ReturnRig::Point(rig.linkB, fresh->Path());
        // Old emulators are kept alive until the test ends instead of being destroyed at each
        // flap.
        gone.push_back(std::move(rig.b));
        rig.b = std::move(fresh);
        QTest::qWait(150);
    }
    // The configuration read and the three mirror commands, once.
    QTRY_COMPARE_WITH_TIMEOUT(ReturnRig::Commands(*rig.b).size(), 4u, 2 * RETURN_WAIT_MS);
    // Index 1 is the first mirror command, so the output level set before the flapping is what
    // reaches the last terminal.
    EXPECT_EQ(ReturnRig::Commands(*rig.b)[1], (Bytes{CMD_OUTPUT_ON, 90}));
    EXPECT_EQ(window.Reror(1).State(), LinkState::Live);
    EXPECT_EQ(window.Reror(0).State(), LinkState::Live);
}
