/*
 * Starts CVerrinApp on an emulated bus with a fake clock and recording or Qt prompts, and checks
 * what InitInstance shows before and while the main window runs. InitInstance runs the main window
 * as a modal and returns false once it ends, so each test reaches the window from
 * WithModalsClosed's callback. With no controller on the bus, a Demo Mode message always comes
 * before anything else.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTreeView>

#include "CVerrinApp.h"
#include "EmulatorBus.h"
#include "FakeClock.h"
#include "ModalWatcher.h"
#include "QtPrompts.h"
#include "RecordingPrompts.h"
#include "TempFolder.h"

TEST(Startup, RunsTheMainWindowUntilItClosesThenEnds)
{
    // The window is accepted in one pass and left open in the callback in the other; either way
    // exactly one window must open and InitInstance must return false.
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
        // No controller was added, so the single recorded message is the Demo Mode one.
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].caption, "Orvex Reror");
    }
}

TEST(Startup, WithAControllerAttachedNoBoxIsShownAndTheLinkClosesAtTheEnd)
{
    FakeClock clock;
    EmulatorBus bus{clock};
    // One emulated controller is attached, at index 0 on the bus.
    bus.AddController("Reror Unit", "5000001");
    RecordingPrompts prompts;
    CVerrinApp app({bus, clock, prompts});

    bool openWhileRunning = false;
    // IsOpen(0) is sampled while the window runs; after InitInstance returns, the link must be
    // closed.
    EXPECT_EQ(WithModalsClosed([&] { app.InitInstance(); }, [&](QDialog&) { openWhileRunning = bus.IsOpen(0); }), 1);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(openWhileRunning);
    EXPECT_FALSE(bus.IsOpen(0));
}

// The desktop starts the program with the profile the user opened.
TEST(Startup, AProfileGivenAtStartIsOpenedOnceTheWindowIsUpAsOpenWould)
{
    TempFolder folder;
    const std::string path = folder.File("two steps.profile");
    // 48 zero bytes with the marked values set; the test expects two rows, with the first step's
    // duration showing as "5".
    std::vector<std::uint8_t> bytes(48, 0);
    bytes[0] = 5;    // first step: 5 s
    bytes[24] = 7;   // second step: 7 s
    bytes[44] = 1;   // second step pauses
    WriteBytes(path, bytes);

    struct Case {
        std::string profile;
        int rows;
        std::vector<std::string> texts;  // message boxes after the Demo Mode message
    };
    const Case cases[] = {
        {path, 2, {}},
        {folder.File("missing.profile"), 0, {"\u201Cmissing.profile\u201D could not be opened. File not found."}},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        EmulatorBus bus{clock};
        RecordingPrompts prompts;
        // The second constructor argument is the profile path, as the desktop passes it at start.
        CVerrinApp app({bus, clock, prompts}, c.profile);

        int rows = -1;
        QString firstDuration;
        WithModalsClosed([&] { app.InitInstance(); }, [&](QDialog& window) {
            // Events are processed first, so work queued for after the window appears, such as
            // opening the profile, has run before the model is read.
            QCoreApplication::processEvents();
            const QAbstractItemModel* steps = window.findChild<QTreeView*>()->model();
            rows = steps->rowCount();
            if (rows > 0)
                firstDuration = steps->index(0, 0).data().toString();
        });

        EXPECT_EQ(rows, c.rows) << c.profile;
        if (c.rows > 0) {
            EXPECT_EQ(firstDuration, "5");
        }
        // The Demo Mode message comes first, followed by any error from opening the profile.
        ASSERT_EQ(prompts.messages.size(), 1 + c.texts.size());
        EXPECT_EQ(prompts.messages[0].caption, "Orvex Reror");  // the Demo Mode message comes first
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(prompts.messages[1 + i].text, c.texts[i]);
    }
}

// While the Demo Mode box waited, the main window, not yet shown, carried
// "Orvex Reror version %s by Kolvane", and the box sat wherever the unplaced
// window's corner was rather than in the middle of the screen.
TEST(Startup, TheDemoModeBoxIsCentredOnTheScreenAndNoWindowTitleHasAPlaceholder)
{
    FakeClock clock;
    EmulatorBus bus{clock};
    // Real QtPrompts, so the Demo Mode box is a real QMessageBox and is counted as a modal
    // alongside the main window, making two.
    QtPrompts prompts;
    CVerrinApp app({bus, clock, prompts});

    QStringList titles;
    QRect box;
    QString boxText;
    const int opened = WithModalsClosed([&] { app.InitInstance(); }, [&](QDialog& window) {
        for (const QWidget* top : QApplication::topLevelWidgets())
            titles << top->windowTitle();
        if (auto* message = qobject_cast<QMessageBox*>(&window)) {
            box = message->frameGeometry();
            boxText = message->text();
        } else {
            // The message box is left open in the callback, and only the main window is accepted.
            window.accept();
        }
    });

    EXPECT_EQ(opened, 2);
    EXPECT_EQ(boxText, "Orvex Reror controller is not found on USB.\nApplication is in Demo Mode.");
    for (const QString& title : titles)
        EXPECT_FALSE(title.contains("%s")) << title.toStdString();
    EXPECT_TRUE(titles.contains("Orvex Reror version 1.4 by Kolvane"));
    const QPoint middle = QApplication::primaryScreen()->availableGeometry().center();
    // The box's centre must lie within 4 px, counted as Manhattan distance, of the centre of the
    // primary screen's available area.
    EXPECT_LE((box.center() - middle).manhattanLength(), 4) << box.center().x() << "," << box.center().y();
}
