#include <gtest/gtest.h>

#include <QApplication>

#include "CVerrinApp.h"
#include "EmulatorBus.h"
#include "FakeClock.h"
#include "ModalWatcher.h"
#include "RecordingPrompts.h"

TEST(Startup, RunsTheMainWindowUntilItClosesThenEnds)
{
    for (const bool accept : {true, false}) {
        FakeClock clock;
        EmulatorBus bus{clock};
        RecordingPrompts prompts;
        CVerrinApp app({bus, clock, prompts});

        QString title;
        bool result = true;
        const int opened = WithModalsClosed([&] { result = app.InitInstance(); }, [&](QDialog& window) {
            title = window.windowTitle();
            if (accept)
                window.accept();
        });

        EXPECT_EQ(opened, 1);
        EXPECT_FALSE(result);
        EXPECT_EQ(title, "Orvex Reror version 1.4 by Kolvane");
        EXPECT_EQ(QApplication::applicationName(), "Verrin");
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].caption, "Orvex Reror");
    }
}

TEST(Startup, WithAControllerAttachedNoBoxIsShownAndTheLinkClosesAtTheEnd)
{
    FakeClock clock;
    EmulatorBus bus{clock};
    bus.AddController("Reror Unit", "5000001");
    RecordingPrompts prompts;
    CVerrinApp app({bus, clock, prompts});

    bool openWhileRunning = false;
    EXPECT_EQ(WithModalsClosed([&] { app.InitInstance(); }, [&](QDialog&) { openWhileRunning = bus.IsOpen(0); }), 1);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(openWhileRunning);
    EXPECT_FALSE(bus.IsOpen(0));
}
