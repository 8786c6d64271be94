#include <gtest/gtest.h>

#include <functional>

#include <QPushButton>
#include <QSignalSpy>

#include "ProfileRig.h"
#include "TempFolder.h"

namespace {

// The ways the operator ends the main window.
const struct {
    const char* name;
    std::function<void(ProfileRig&)> end;
} ENDINGS[] = {
    {"Escape", [](ProfileRig& rig) { QTest::keyClick(rig.Control(IDC_DIRECT), Qt::Key_Escape); }},
    {"close box", [](ProfileRig& rig) { rig.window->close(); }},
    {"Enter without a default button", [](ProfileRig& rig) { rig.window->accept(); }},
};

class WindowClosing : public testing::Test {
protected:
    void SetUp() override { rig.Open(); }

    void Save()
    {
        rig.prompts.fileAnswers.push_back(folder.File("saved.profile"));
        rig.Click(IDC_SAVE);
    }

    // Ends the window one way, answering each question as given; true when it ended.
    bool End(const std::function<void(ProfileRig&)>& end, std::initializer_list<bool> answers = {})
    {
        rig.prompts.messages.clear();
        rig.prompts.questionAnswers = answers;
        QSignalSpy finished(rig.window.get(), &QDialog::finished);
        end(rig);
        return finished.count() == 1 && !rig.window->isVisible();
    }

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
        EXPECT_TRUE(End(ending.end));
        EXPECT_TRUE(rig.prompts.messages.empty());
    }
}

TEST_F(WindowClosing, UnsavedStepsAskFirstAndNoKeepsThem)
{
    const std::function<void(ProfileRig&)> changes[] = {
        [](ProfileRig& rig) { rig.Add({5, 10, 0, 0, 0, false}); },
        [](ProfileRig& rig) {
            rig.ClickRow(0);
            rig.Click(IDC_REMOVE_STEP);
        },
        [](ProfileRig& rig) { rig.Click(IDC_CLEAR_ALL); },
        // A save that failed saved nothing.
        [](ProfileRig& rig) {
            rig.Add({7, 20, 0, 0, 0, false});
            rig.prompts.fileAnswers.push_back("/nonexistent/unsaved.profile");
            rig.Click(IDC_SAVE);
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
            const int rows = rig.Rows();

            EXPECT_FALSE(End(ending.end, {false}));
            ASSERT_EQ(rig.prompts.messages.size(), 1u);
            EXPECT_EQ(rig.prompts.messages[0].text, "Quit Verrin? The profile has unsaved changes.");
            EXPECT_EQ(rig.prompts.messages[0].caption, "");
            EXPECT_TRUE(rig.window->isVisible());
            EXPECT_EQ(rig.Rows(), rows);

            EXPECT_TRUE(End(ending.end, {true}));
            EXPECT_EQ(rig.prompts.messages.size(), 1u);
        }
    }
}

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
        rig.Click(IDC_RUN_ONCE);
        ASSERT_TRUE(rig.bus.Controller(0).outputOn);

        EXPECT_FALSE(End(ending.end, {false}));
        EXPECT_EQ(rig.prompts.Texts(), std::vector<std::string>{"Quit Verrin? The running profile will be stopped."});
        EXPECT_TRUE(rig.bus.Controller(0).outputOn);
        EXPECT_TRUE(rig.Ticked(IDC_RUN_ONCE));

        rig.ForgetCommands();
        EXPECT_TRUE(End(ending.end, {true}));
        EXPECT_FALSE(rig.bus.Controller(0).outputOn);
        EXPECT_EQ(rig.Commands(0), CommandList{Off()});
        EXPECT_FALSE(rig.Ticked(IDC_RUN_ONCE));
    }
}

// Once the run is over by itself (a single run's end; the run button that
// stays ticked after it starts nothing), nothing is left to stop.
TEST_F(WindowClosing, ARunThatHasEndedAsksNothing)
{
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
            while (rig.timers.FireNext()) {
            }
            ASSERT_FALSE(rig.bus.Controller(0).outputOn);

            EXPECT_TRUE(End(ending.end));
            EXPECT_EQ(rig.prompts.Texts(), std::vector<std::string>{});
        }
    }
}

TEST_F(WindowClosing, UnsavedStepsAndARunAskBothQuestions)
{
    rig.Add({10, 100, 0, 0, 0, false});
    rig.Click(IDC_RUN_ONCE);

    EXPECT_FALSE(End(ENDINGS[0].end, {true, false}));
    EXPECT_EQ(rig.prompts.Texts(), (std::vector<std::string>{"Quit Verrin? The profile has unsaved changes.",
                                                             "Quit Verrin? The running profile will be stopped."}));
    EXPECT_TRUE(rig.bus.Controller(0).outputOn);

    EXPECT_TRUE(End(ENDINGS[0].end, {true, true}));
    EXPECT_FALSE(rig.bus.Controller(0).outputOn);
}
