/*
 * Checks how the main window reacts to each of the five ways listed in ENDINGS. Each check builds
 * a state (saved steps, unsaved steps, a run, a lit panel, or a mix), then ends the window through
 * End. It asserts what was asked, the button labels and their default and escape indexes, whether
 * the window went away, and what reached the controllers. ProfileRig's prompts record every
 * message, answer questions from choices and answer file dialogs from fileAnswers. Most tests call
 * rig.Open() at the top of each round, so every ending starts from a freshly opened window.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

#include "ProfileRig.h"
#include "TempFolder.h"

namespace {

// The ways the operator ends the main window.
const struct {
    // Label passed to SCOPED_TRACE, so a failure names the ending that caused it.
    const char* name;
    // Performs the ending on the rig; it returns nothing, and End judges the outcome from the
    // finished signal and the window's visibility.
    std::function<void(ProfileRig&)> end;
} ENDINGS[] = {
    {"Escape", [](ProfileRig& rig) { QTest::keyClick(rig.Control(IDC_DIRECT), Qt::Key_Escape); }},
    {"close box", [](ProfileRig& rig) { rig.window->close(); }},
    {"Enter without a default button", [](ProfileRig& rig) { rig.window->accept(); }},
    {"Ctrl+Q",
     [](ProfileRig& rig) {
         // The key click goes to the window itself, so the window is made active first for the
         // Ctrl+Q shortcut to be able to fire.
         QApplication::setActiveWindow(rig.window.get());
         QTest::keyClick(rig.window.get(), Qt::Key_Q, Qt::ControlModifier);
     }},
    {"the window menu's Quit",
     [](ProfileRig& rig) {
         // Looks up the child menu by object name and triggers every action whose text is exactly
         // Quit.
         for (QAction* action : rig.window->findChild<QMenu*>("systemMenu")->actions())
             if (action->text() == "Quit")
                 action->trigger();
     }},
};

// Labels of the three-button save question, in order; the indexes below are positions in this list
// and are what End's choices pick.
const std::vector<std::string> SAVE_BUTTONS = {"Save", "Quit Without Saving", "Cancel"};
constexpr std::size_t SAVE = 0;
constexpr std::size_t QUIT_WITHOUT_SAVING = 1;
// Cancel sits at index 2 here; in the two-button run question Cancel is index 1, so the name says
// which question it belongs to.
constexpr std::size_t CANCEL_OF_THREE = 2;

// A fresh TempFolder and ProfileRig per test; the rig is built with 1, and the tests only ever
// query Controller(0) on it.
class WindowClosing : public testing::Test {
protected:
    // The window starts open; looping tests reopen it on each round after an ending has closed it.
    void SetUp() override { rig.Open(); }

    // Queues a file answer before clicking Save, so the save dialog gets a path inside the temp
    // folder and the steps end up saved.
    void Save()
    {
        rig.prompts.fileAnswers.push_back(folder.File("saved.profile"));
        rig.Click(IDC_SAVE);
    }

    // Ends the window one way, pressing the given buttons of the questions
    // asked, Cancel when none is given; true when it ended.
    bool End(const std::function<void(ProfileRig&)>& end, std::initializer_list<std::size_t> choices = {})
    {
        // Clears the record of earlier prompts, so counts checked after End reflect only this
        // ending.
        rig.prompts.messages.clear();
        rig.prompts.questions.clear();
        // Replaces any choices left over from a previous End, so a stale answer cannot press a
        // button in this question.
        rig.prompts.choices = choices;
        // The spy must exist before end runs, or a finished emitted during it would not be
        // counted.
        QSignalSpy finished(rig.window.get(), &QDialog::finished);
        end(rig);
        // Both conditions are needed: a finished without hiding, or a hidden window that never
        // emitted finished, counts as not ended.
        return finished.count() == 1 && !rig.window->isVisible();
    }

    // Declared before rig, so it is destroyed after rig and files saved into it outlive the
    // window.
    TempFolder folder;
    ProfileRig rig{1};
};

}  // namespace

TEST_F(WindowClosing, NothingUnsavedAndNoRunEndsAtOnce)
{
    for (const auto& ending : ENDINGS) {
        SCOPED_TRACE(ending.name);
        rig.Open();
        rig.Add({5, 10, 0, 0, 0, false});
        Save();
        // With no choices, any question would be answered Cancel and End would return false, so
        // true together with no messages shows nothing was asked.
        EXPECT_TRUE(End(ending.end));
        EXPECT_TRUE(rig.prompts.messages.empty());
    }
}

TEST_F(WindowClosing, UnsavedStepsAskFirstAndNoKeepsThem)
{
    // Four changes that each leave the profile unsaved; run against five endings, that makes
    // twenty rounds.
    const std::function<void(ProfileRig&)> changes[] = {
        [](ProfileRig& rig) { rig.Add({5, 10, 0, 0, 0, false}); },
        [](ProfileRig& rig) {
            // Selects row 0 so the remove button has a step to remove.
            rig.ClickRow(0);
            rig.Click(IDC_REMOVE_STEP);
        },
        [](ProfileRig& rig) { rig.Click(IDC_CLEAR_ALL); },
        // A save that failed saved nothing.
        [](ProfileRig& rig) {
            rig.Add({7, 20, 0, 0, 0, false});
            // A path in a folder that does not exist, so the save fails.
            rig.prompts.fileAnswers.push_back("/nonexistent/unsaved.profile");
            rig.Click(IDC_SAVE);
            // That one message is the failure report; the steps stay unsaved.
            ASSERT_EQ(rig.prompts.messages.size(), 1u);
        },
    };
    for (const auto& ending : ENDINGS) {
        for (const auto& change : changes) {
            SCOPED_TRACE(ending.name);
            rig.Open();
            rig.Add({5, 10, 0, 0, 0, false});
            Save();
            change(rig);
            // Row count taken after the change, so the Cancel path can be shown to keep exactly
            // these steps.
            const int rows = rig.Rows();

            // No choices means Cancel, so the window must survive the first attempt.
            EXPECT_FALSE(End(ending.end));
            ASSERT_EQ(rig.prompts.questions.size(), 1u);
            const Question& asked = rig.prompts.questions[0];
            EXPECT_EQ(asked.message.text, "Save changes to the profile before quitting?");
            EXPECT_EQ(asked.message.caption, "");
            EXPECT_EQ(asked.buttons, SAVE_BUTTONS);
            // Enter and Escape both land on Cancel, index 2 of SAVE_BUTTONS.
            EXPECT_EQ(asked.defaultButton, CANCEL_OF_THREE);
            EXPECT_EQ(asked.escapeButton, CANCEL_OF_THREE);
            EXPECT_TRUE(rig.window->isVisible());
            // Cancel left the steps as they were, including any the change removed.
            EXPECT_EQ(rig.Rows(), rows);

            // End clears the prompts again, so the single message counted next is this question
            // itself and nothing follows it, such as an error.
            EXPECT_TRUE(End(ending.end, {QUIT_WITHOUT_SAVING}));
            EXPECT_EQ(rig.prompts.messages.size(), 1u);
        }
    }
}

// The profile is saved, cleared, then reopened from the same file; the reopened steps must count
// as saved, so Escape closes without asking.
TEST_F(WindowClosing, AnOpenedProfileCountsAsSaved)
{
    rig.Add({5, 10, 0, 0, 0, false});
    Save();
    rig.Click(IDC_CLEAR_ALL);
    rig.prompts.fileAnswers.push_back(folder.File("saved.profile"));
    rig.Click(IDC_OPEN);
    ASSERT_EQ(rig.Rows(), 1);
    EXPECT_TRUE(End(ENDINGS[0].end));
    EXPECT_TRUE(rig.prompts.messages.empty());
}

TEST_F(WindowClosing, ARunningProfileIsStoppedOnlyWhenTheOperatorSaysYes)
{
    for (const auto& ending : ENDINGS) {
        SCOPED_TRACE(ending.name);
        rig.Open();
        rig.Add({10, 100, 0, 0, 0, false});
        Save();
        // Starting a run turns controller 0's output on; the assert guards the rest of the round.
        rig.Click(IDC_RUN_ONCE);
        ASSERT_TRUE(rig.bus.Controller(0).outputOn);

        EXPECT_FALSE(End(ending.end));
        EXPECT_EQ(rig.prompts.Texts(), std::vector<std::string>{"Quit Verrin? The running profile will be stopped "
                                                                "and the panels switched off."});
        ASSERT_EQ(rig.prompts.questions.size(), 1u);
        EXPECT_EQ(rig.prompts.questions[0].buttons, (std::vector<std::string>{"Stop Run and Quit", "Cancel"}));
        // Cancel is index 1 of the two buttons, and both Enter and Escape pick it.
        EXPECT_EQ(rig.prompts.questions[0].defaultButton, 1u);
        EXPECT_EQ(rig.prompts.questions[0].escapeButton, 1u);
        // Cancel must leave the run going: output on and the run button still ticked.
        EXPECT_TRUE(rig.bus.Controller(0).outputOn);
        EXPECT_TRUE(rig.Ticked(IDC_RUN_ONCE));

        // Drops the commands sent so far, so Commands(0) below holds only those sent while
        // quitting: exactly one Off.
        rig.ForgetCommands();
        // Choice 0 is Stop Run and Quit.
        EXPECT_TRUE(End(ending.end, {0}));
        EXPECT_FALSE(rig.bus.Controller(0).outputOn);
        EXPECT_EQ(rig.Commands(0), CommandList{Off()});
        EXPECT_FALSE(rig.Ticked(IDC_RUN_ONCE));
    }
}

// Once the run is over by itself (a single run's end; the run button that
// stays ticked after it starts nothing), nothing is left to stop.
TEST_F(WindowClosing, ARunThatHasEndedAsksNothing)
{
    // Two ways of starting a run that later ends by itself, each paired with every ending.
    const struct {
        const char* name;
        std::function<void(ProfileRig&)> start;
    } runs[] = {
        {"Run Once", [](ProfileRig& rig) { rig.Click(IDC_RUN_ONCE); }},
        {"Run Forever, then Run Once",
         [](ProfileRig& rig) {
             rig.Click(IDC_RUN_FOREVER);
             rig.Click(IDC_RUN_ONCE);
         }},
    };
    for (const auto& ending : ENDINGS) {
        for (const auto& run : runs) {
            SCOPED_TRACE(std::string(ending.name) + " after " + run.name);
            rig.Open();
            rig.Add({1, 100, 0, 0, 0, false});
            Save();
            run.start(rig);
            ASSERT_TRUE(rig.bus.Controller(0).outputOn);
            // Fires the fake timers until none is left, which plays the whole run out; the next
            // assert confirms output went off by itself.
            while (rig.timers.FireNext()) {
            }
            ASSERT_FALSE(rig.bus.Controller(0).outputOn);

            EXPECT_TRUE(End(ending.end));
            // Not even a message is shown once the run is over.
            EXPECT_EQ(rig.prompts.Texts(), std::vector<std::string>{});
        }
    }
}

// Two questions in a row were one too many: unsaved steps and a run are
// asked about in one box.
TEST_F(WindowClosing, UnsavedStepsAndARunAskOneQuestion)
{
    // Steps added but never saved, then a run started: both reasons to ask are present.
    rig.Add({10, 100, 0, 0, 0, false});
    rig.Click(IDC_RUN_ONCE);

    // The combined question has three buttons, so Cancel is CANCEL_OF_THREE, not the run
    // question's index 1.
    EXPECT_FALSE(End(ENDINGS[0].end, {CANCEL_OF_THREE}));
    // The two parts are joined by a blank line in a single text.
    EXPECT_EQ(rig.prompts.Texts(), (std::vector<std::string>{"Save changes to the profile before quitting?\n\nThe "
                                                             "running profile will be stopped and the panels "
                                                             "switched off."}));
    EXPECT_TRUE(rig.bus.Controller(0).outputOn);

    // Quit Without Saving also stops the run, as the output going off shows.
    EXPECT_TRUE(End(ENDINGS[0].end, {QUIT_WITHOUT_SAVING}));
    EXPECT_EQ(rig.prompts.messages.size(), 1u);
    EXPECT_FALSE(rig.bus.Controller(0).outputOn);
}

// Save saves first; the window ends only when the save went through.
TEST_F(WindowClosing, SaveInTheQuestionSavesThenQuitsOnlyIfItSaved)
{
    for (const auto& ending : ENDINGS) {
        SCOPED_TRACE(ending.name);
        rig.Open();
        rig.Add({5, 10, 0, 0, 0, false});

        // The save dialog cancelled: nothing saved, nothing ended.
        EXPECT_FALSE(End(ending.end, {SAVE}));
        // Cancelling the save dialog keeps both the window and the unsaved state.
        EXPECT_TRUE(rig.window->isVisible());
        EXPECT_TRUE(rig.window->HasUnsavedSteps());

        // A save that fails keeps the window, with the failure said.
        rig.prompts.fileAnswers.push_back("/nonexistent/quit.profile");
        // The failing path is used by the save inside the question; two messages follow: the
        // question and the failure report.
        EXPECT_FALSE(End(ending.end, {SAVE}));
        EXPECT_EQ(rig.prompts.messages.size(), 2u);
        EXPECT_TRUE(rig.window->HasUnsavedSteps());

        rig.prompts.fileAnswers.push_back(folder.File("quit.profile"));
        // Only the question is recorded this time, and the file exists afterwards.
        EXPECT_TRUE(End(ending.end, {SAVE}));
        EXPECT_EQ(rig.prompts.messages.size(), 1u);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(folder.File("quit.profile"))));
    }
}

// A light left on by the direct controls outlives the program unless the operator says otherwise.
TEST_F(WindowClosing, ALitPanelIsNamedWithItsIntensityAndSwitchedOffOnlyWhenAsked)
{
    // Index 0 switches off and quits, 1 quits leaving the light on, and 2 cancels.
    const std::vector<std::string> buttons = {"Switch Off and Quit", "Quit", "Cancel"};
    for (const auto& ending : ENDINGS) {
        SCOPED_TRACE(ending.name);
        rig.Open();
        // Lights panel 0 through the direct controls at 40, with no run and no unsaved steps.
        rig.window->SetPanelIntensity(0, 40);
        ASSERT_TRUE(rig.bus.Controller(0).outputOn);

        EXPECT_FALSE(End(ending.end));
        // Panel 0 is named A, with its intensity in percent.
        EXPECT_EQ(rig.prompts.Texts(), std::vector<std::string>{"Panel A stays lit (40 %) after Verrin quits."});
        ASSERT_EQ(rig.prompts.questions.size(), 1u);
        EXPECT_EQ(rig.prompts.questions[0].buttons, buttons);
        // Cancel, index 2, is both the default and the escape button.
        EXPECT_EQ(rig.prompts.questions[0].defaultButton, 2u);
        EXPECT_EQ(rig.prompts.questions[0].escapeButton, 2u);
        EXPECT_TRUE(rig.bus.Controller(0).outputOn);

        // Quit, index 1, ends the window but leaves controller 0's output on.
        EXPECT_TRUE(End(ending.end, {1}));
        EXPECT_TRUE(rig.bus.Controller(0).outputOn);

        // A second round on a reopened window, this time answering Switch Off and Quit.
        rig.Open();
        rig.window->SetPanelIntensity(0, 40);
        rig.ForgetCommands();
        EXPECT_TRUE(End(ending.end, {0}));
        EXPECT_FALSE(rig.bus.Controller(0).outputOn);
        // Switching off sends exactly one Off command to the panel.
        EXPECT_EQ(rig.Commands(0), CommandList{Off()});
    }
}

TEST(WindowClosingPanels, EveryLitPanelIsNamedAndSimulatedOnesAreNot)
{
    // Built with 4; the expected texts name the panels A to D by index 0 to 3.
    ProfileRig rig{4};
    rig.Open();
    rig.window->SetPanelIntensity(0, 40);
    rig.window->SetPanelIntensity(2, 75);
    // Clears earlier messages so Texts() holds only the closing question.
    rig.prompts.messages.clear();
    // Close with no choices answers Cancel, so the window stays up for the next step.
    rig.window->close();
    // Two lit panels are joined by "and", and their intensities are listed in the same order.
    EXPECT_EQ(rig.prompts.Texts(), std::vector<std::string>{"Panels A and C stay lit (40 %, 75 %) after Verrin quits."});
    EXPECT_TRUE(rig.window->isVisible());

    // Panel B at 5 is lit last but is listed second, so both names and intensities follow panel
    // order: A, B and C, then 40 %, 5 %, 75 %.
    rig.window->SetPanelIntensity(1, 5);
    rig.prompts.messages.clear();
    rig.window->close();
    EXPECT_EQ(rig.prompts.Texts(),
              std::vector<std::string>{"Panels A, B and C stay lit (40 %, 5 %, 75 %) after Verrin quits."});

    // Unsaved steps come first; the lit panels are said in the same box.
    rig.Add({5, 10, 0, 0, 0, false});
    // Unsaved steps put the save question first, with the lit panels after a blank line in the
    // same text.
    rig.prompts.messages.clear();
    rig.window->close();
    EXPECT_EQ(rig.prompts.Texts(), std::vector<std::string>{"Save changes to the profile before quitting?\n\nPanels "
                                                            "A, B and C stay lit (40 %, 5 %, 75 %) after Verrin quits."});

    // In Demo Mode nothing is lit.
    ProfileRig demo{0};
    // Built with 0, the rig is in Demo Mode: setting an intensity lights nothing, so closing asks
    // nothing and the window goes away.
    demo.Open();
    demo.window->SetPanelIntensity(0, 40);
    demo.prompts.messages.clear();
    demo.window->close();
    EXPECT_TRUE(demo.prompts.messages.empty());
    EXPECT_FALSE(demo.window->isVisible());
}

// Escape first takes back what is being typed; only a second one ends the window.
TEST_F(WindowClosing, EscapeFirstTakesBackTheTypingThenEndsTheWindow)
{
    rig.Add({5, 10, 0, 0, 0, false});
    Save();
    // The window is made active so key clicks reach the focused duration box.
    QApplication::setActiveWindow(rig.window.get());
    auto* duration = rig.Control<QLineEdit>(IDC_DURATION);
    duration->setFocus();
    ASSERT_TRUE(duration->hasFocus());
    // Typing appends to the box's text, giving "123".
    QTest::keyClicks(duration, "123");
    ASSERT_EQ(duration->text(), "123");

    QSignalSpy finished(rig.window.get(), &QDialog::finished);
    // The first Escape restores the box's previous text, "5", and emits no finished.
    QTest::keyClick(duration, Qt::Key_Escape);
    EXPECT_EQ(duration->text(), "5");
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(rig.window->isVisible());

    // The second Escape ends the window; the steps were saved, so nothing is asked.
    QTest::keyClick(duration, Qt::Key_Escape);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(rig.prompts.questions.empty());
}
