// The real program started a second time, as its own process, while this
// process's main window runs on a private session bus: it hands over to the
// running window and ends, with no window of its own.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDialog>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "CtlProcess.h"
#include "LightService.h"
#include "PrivateSessionBus.h"
#include "ProfileFile.h"
#include "ProfileRig.h"
#include "PtyController.h"
#include "WindowActivation.h"
#include "WindowLight.h"

namespace {

struct RunningProgramRig : ProfileRig {
    PrivateSessionBus sessionBus;
    QDBusConnection connection{QString()};
    std::unique_ptr<WindowLight> light;
    std::unique_ptr<WindowActivation> activation;
    std::unique_ptr<LightService> service;
    QTemporaryDir folder;

    RunningProgramRig() : ProfileRig(1)
    {
        Open();
        connection = QDBusConnection::connectToBus(sessionBus.Address(), "second-launch-test");
        light = std::make_unique<WindowLight>(*window);
        activation = std::make_unique<WindowActivation>(*window, prompts);
        service = std::make_unique<LightService>(*light);
        service->OfferActivation(*activation);
    }
    ~RunningProgramRig()
    {
        service.reset();
        QDBusConnection::disconnectFromBus("second-launch-test");
    }

    // The program as the desktop starts it. Had it started a window of its
    // own, its Demo Mode box (there is no controller) would hold it until
    // the time allowed ran out.
    CtlResult StartAgain(const QStringList& arguments)
    {
        QProcessEnvironment environment = sessionBus.Environment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        return RunCtl(VERRIN_PROGRAM, arguments, environment, 10000);
    }

    QString Profile(const QString& name, int steps)
    {
        ProfileStep step;
        step.duration = 5;
        step.percentA = 30;
        const std::string path = folder.filePath(name).toStdString();
        EXPECT_EQ(WriteProfileFile(path, std::vector<ProfileStep>(steps, step)).status, FileStatus::Ok);
        return QString::fromStdString(path);
    }

    // The window opens a profile handed over in its own loop, after the
    // second start has ended.
    void LetTheWindowTurn(int ms = 500)
    {
        QElapsedTimer since;
        since.start();
        while (since.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

TEST(SecondLaunch, WithoutAFileBringsTheWindowToTheFrontAndEnds)
{
    RunningProgramRig rig;
    ASSERT_FALSE(rig.sessionBus.Address().isEmpty());
    ASSERT_TRUE(rig.service->Publish(rig.connection));
    rig.Add({10, 40, 0, 0, 0, false});
    // The operator had minimised the window and gone on elsewhere.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    rig.window->showMinimized();
    rig.LetTheWindowTurn(100);
    ASSERT_NE(QApplication::activeWindow(), rig.window.get());

    // The second start builds its window while it asks the bus, but sends
    // nothing to a controller: it stays the running program's alone.
    PtyController controller("Reror One", "R1000");
    const CtlResult second = rig.StartAgain({"--port", QString::fromStdString(controller.Path())});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_FALSE(second.err.contains("verrin:")) << second.err.toStdString();
    EXPECT_TRUE(controller.WithModel([](ControllerModel& model) { return model.received.empty(); }));
    rig.LetTheWindowTurn();
    EXPECT_FALSE(rig.window->isMinimized());
    EXPECT_EQ(QApplication::activeWindow(), rig.window.get());
    EXPECT_EQ(rig.Rows(), 1);
    EXPECT_TRUE(rig.prompts.messages.empty());
}

TEST(SecondLaunch, AFileGivenIsOpenedByTheRunningWindow)
{
    RunningProgramRig rig;
    ASSERT_TRUE(rig.service->Publish(rig.connection));
    const QString three = rig.Profile("three.profile", 3);

    const CtlResult second = rig.StartAgain({three});
    EXPECT_EQ(second.exitCode, 0);
    rig.LetTheWindowTurn();
    EXPECT_EQ(rig.Rows(), 3);
    EXPECT_EQ(rig.window->windowTitle().toStdString(), "three.profile — Orvex Reror version 1.4 by Kolvane");
    EXPECT_TRUE(rig.prompts.messages.empty());
}

// The operator is at the desktop that started the program again, so the
// running window asks, as quitting does, rather than refusing as it does a script.
TEST(SecondLaunch, UnsavedStepsAreAskedAboutBeforeTheFileReplacesThem)
{
    RunningProgramRig rig;
    ASSERT_TRUE(rig.service->Publish(rig.connection));
    const QString three = rig.Profile("three.profile", 3);
    rig.Add({10, 40, 0, 0, 0, false});

    struct Case {
        std::vector<std::size_t> choices;  // none: the box is closed, which is Cancel
        int rows;
    };
    for (const Case& row : {Case{{}, 1}, Case{{2}, 1}, Case{{1}, 3}}) {
        SCOPED_TRACE(row.choices.empty() ? "closed" : std::to_string(row.choices[0]));
        rig.prompts.questions.clear();
        rig.prompts.choices.assign(row.choices.begin(), row.choices.end());
        EXPECT_EQ(rig.StartAgain({three}).exitCode, 0);
        rig.LetTheWindowTurn();
        ASSERT_EQ(rig.prompts.questions.size(), 1u);
        const Question& asked = rig.prompts.questions[0];
        EXPECT_EQ(asked.message.text, "Save changes to the profile before opening three.profile?");
        EXPECT_EQ(asked.buttons, (std::vector<std::string>{"Save", "Open Without Saving", "Cancel"}));
        EXPECT_EQ(asked.defaultButton, 2u);
        EXPECT_EQ(asked.escapeButton, 2u);
        EXPECT_EQ(rig.Rows(), row.rows);
    }
    EXPECT_FALSE(rig.window->HasUnsavedSteps());
}

// A box of the window's waits for the operator: the file is opened once it is closed.
TEST(SecondLaunch, AFileHandedOverWhileABoxIsOpenWaitsForIt)
{
    RunningProgramRig rig;
    ASSERT_TRUE(rig.service->Publish(rig.connection));
    const QString three = rig.Profile("three.profile", 3);
    QDialog box(rig.window.get());
    box.setModal(true);
    box.show();

    EXPECT_EQ(rig.StartAgain({three}).exitCode, 0);
    rig.LetTheWindowTurn();
    EXPECT_EQ(rig.Rows(), 0);
    box.close();
    rig.LetTheWindowTurn();
    EXPECT_EQ(rig.Rows(), 3);
}

// The program's name is owned by something that does not take the hand-over
// (another program, or a verrin of an older version).
TEST(SecondLaunch, ANameOwnerThatDoesNotTakeItOverIsSaidAndNothingStarts)
{
    PrivateSessionBus sessionBus;
    ASSERT_FALSE(sessionBus.Address().isEmpty());
    {
        QDBusConnection squatter = QDBusConnection::connectToBus(sessionBus.Address(), "name-squatter");
        ASSERT_TRUE(squatter.registerService("org.verrin.Verrin"));
        QProcessEnvironment environment = sessionBus.Environment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        const CtlResult second = RunCtl(VERRIN_PROGRAM, {}, environment, 10000);
        EXPECT_EQ(second.exitCode, 1);
        EXPECT_TRUE(second.err.contains("verrin: a verrin already runs on this desktop but did not come to the "
                                        "front ("))
            << second.err.toStdString();
        EXPECT_TRUE(second.err.contains("); nothing was started\n")) << second.err.toStdString();
    }
    QDBusConnection::disconnectFromBus("name-squatter");
}

}  // namespace
