/*
 * Tests ServiceGate's decision logic with the dialogs replaced by a script. Each press hands the
 * gate flags, a position and the selected panel. A Ctrl+left press inside the region asks
 * ScriptedDialogs for a password, a Shift press reports the click through prompts, and the right
 * password makes the gate call RunConsole with the selected panel. Messages carry the address of
 * ownerTag as their owner, so tests can check who owns them.
 */
#include <gtest/gtest.h>

#include <deque>

#include "GatePanels.h"
#include "ServiceAccess.h"
#include "ServiceGate.h"

namespace {

// Answers the password dialog from a script and notes which panel the console got.
class ScriptedDialogs final : public IServiceDialogs {
public:
    // Counts every call, even after the script runs out; an exhausted script and a scripted
    // nullopt both act as a cancelled dialog.
    std::optional<QString> AskPassword() override
    {
        ++asked;
        if (answers.empty())
            return std::nullopt;
        const bool typed = answers.front().has_value();
        const QString text = answers.front().value_or(QString());
        answers.pop_front();
        if (!typed)
            return std::nullopt;
        return text;
    }
    // Records which panel the gate passed, so tests can compare addresses.
    void RunConsole(CReror& panel) override { consoles.push_back(&panel); }

    int asked = 0;
    std::deque<std::optional<QString>> answers;
    std::vector<CReror*> consoles;
};

class Gate : public ::testing::Test {
protected:
    GatePanels rig;
    RecordingPrompts& prompts = rig.prompts;
    ScriptedDialogs dialogs;
    int ownerTag = 0;
    // Built last, after prompts, ownerTag and dialogs, which it is handed.
    ServiceGate gate{prompts, &ownerTag, dialogs};

    // Takes flags in MK_ form and passes the panel at the given index, 0 by default.
    void Press(int flags, int x, int y, int selected = 0) { gate.OnLButtonDown(flags, x, y, rig.panels[selected]); }
};

// The flags of a Ctrl+left press: 1+8=9.
constexpr int CTRL_LEFT = MK_LBUTTON | MK_CONTROL;

}  // namespace

// A right button held as well still asks; a plain left press does not.
TEST_F(Gate, CtrlLeftClickAsksForThePasswordOnlyInsideTheRegion)
{
    const struct {
        int flags, x, y;
        bool asks;
    } cases[] = {
        {CTRL_LEFT, 208, 57, true},    {CTRL_LEFT, 340, 120, true},   {CTRL_LEFT, 274, 90, true},
        {CTRL_LEFT, 207, 90, false},   {CTRL_LEFT, 341, 90, false},   {CTRL_LEFT, 274, 56, false},
        {CTRL_LEFT, 274, 121, false},  {MK_LBUTTON, 274, 90, false},  {CTRL_LEFT | MK_RBUTTON, 274, 90, true},
    };
    for (const auto& c : cases) {
        dialogs.asked = 0;
        Press(c.flags, c.x, c.y);
        EXPECT_EQ(dialogs.asked, c.asks ? 1 : 0) << c.flags << " " << c.x << "," << c.y;
    }
    // The script is empty, so each ask cancels: no message and no console.
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(dialogs.consoles.empty());
}

TEST_F(Gate, OnlyTheLeftButtonReachesTheGate)
{
    // The first argument is the button pressed and the second the buttons held; presses of the
    // right or middle button are ignored whatever the modifiers are.
    gate.OnMousePress(Qt::RightButton, Qt::RightButton, Qt::ControlModifier, {274, 90}, rig.panels[0]);
    gate.OnMousePress(Qt::MiddleButton, Qt::MiddleButton, Qt::ShiftModifier, {274, 90}, rig.panels[0]);
    EXPECT_EQ(dialogs.asked, 0);
    EXPECT_TRUE(prompts.messages.empty());

    // Left and middle held with Shift give 1+16+4=21 in the report.
    gate.OnMousePress(Qt::LeftButton, Qt::LeftButton | Qt::MiddleButton, Qt::ShiftModifier, {9, 8}, rig.panels[0]);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"x:9 y:8 flags:21 control: 0"});
    dialogs.answers = {QString("quivor")};
    gate.OnMousePress(Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier, {340, 57}, rig.panels[2]);
    // The console gets panel 2, the one passed with this press.
    EXPECT_EQ(dialogs.consoles, std::vector<CReror*>{&rig.panels[2]});
}

TEST_F(Gate, ShiftShowsTheClickAndNeverOpensTheGate)
{
    Press(MK_LBUTTON | MK_SHIFT, 250, 80);
    Press(MK_LBUTTON | MK_SHIFT | MK_CONTROL, 250, 80);
    EXPECT_EQ(prompts.Texts(),
              (std::vector<std::string>{"x:250 y:80 flags:5 control: 0", "x:250 y:80 flags:13 control: 8"}));
    for (const Message& message : prompts.messages) {
        // Each report is owned by the gate's owner tag, with no caption and no icon.
        EXPECT_EQ(message.owner, &ownerTag);
        EXPECT_EQ(message.caption, "");
        EXPECT_EQ(message.icon, MessageIcon::None);
    }
    EXPECT_EQ(dialogs.asked, 0);
}

TEST_F(Gate, WrongPasswordSaysSoAndCancelSaysNothing)
{
    // Three presses: a wrong case, a cancel and a truncated password; only the two wrong ones
    // produce a message.
    dialogs.answers = {QString("QUIVOR"), std::nullopt, QString("quivo")};
    Press(CTRL_LEFT, 274, 90);
    Press(CTRL_LEFT, 274, 90);
    Press(CTRL_LEFT, 274, 90);
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Invalid Password.", "Invalid Password."}));
    EXPECT_EQ(prompts.messages[0].owner, &ownerTag);
    EXPECT_EQ(prompts.messages[0].caption, "");
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::None);
    EXPECT_TRUE(dialogs.consoles.empty());
}

TEST_F(Gate, RightPasswordOpensTheConsoleOnTheSelectedPanelEveryTimeAsked)
{
    // Each right answer opens a console on that press's panel; nothing is remembered between
    // presses.
    dialogs.answers = {QString("quivor"), QString("quivor")};
    Press(CTRL_LEFT, 274, 90, 1);
    Press(CTRL_LEFT, 300, 100, 3);
    EXPECT_EQ(dialogs.asked, 2);
    EXPECT_EQ(dialogs.consoles, (std::vector<CReror*>{&rig.panels[1], &rig.panels[3]}));
    EXPECT_TRUE(prompts.messages.empty());
}
