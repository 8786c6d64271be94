// A script's load while the window holds steps the operator has not saved:
// refused unless the script says they may go, through verrinctl as its own
// process and on the bus itself.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QTemporaryDir>

#include "CtlProcess.h"
#include "LightService.h"
#include "PrivateSessionBus.h"
#include "ProfileFile.h"
#include "ProfileRig.h"
#include "WindowLight.h"

namespace {

struct UnsavedLoadRig : ProfileRig {
    PrivateSessionBus sessionBus;
    QDBusConnection connection{QString()};
    std::unique_ptr<WindowLight> light;
    std::unique_ptr<LightService> service;
    QTemporaryDir folder;

    UnsavedLoadRig() : ProfileRig(1)
    {
        Open();
        connection = QDBusConnection::connectToBus(sessionBus.Address(), "unsaved-load-test");
        light = std::make_unique<WindowLight>(*window);
        service = std::make_unique<LightService>(*light);
    }
    ~UnsavedLoadRig()
    {
        service.reset();
        QDBusConnection::disconnectFromBus("unsaved-load-test");
    }

    CtlResult Ctl(const QStringList& arguments)
    {
        return RunCtl(VERRINCTL_PROGRAM, arguments, sessionBus.Environment());
    }

    // A profile of `steps` steps of 5 s at 30 % on panel A.
    QString Profile(const QString& name, int steps)
    {
        ProfileStep step;
        step.duration = 5;
        step.percentA = 30;
        const std::string path = folder.filePath(name).toStdString();
        EXPECT_EQ(WriteProfileFile(path, std::vector<ProfileStep>(steps, step)).status, FileStatus::Ok);
        return QString::fromStdString(path);
    }
};

constexpr const char* REFUSAL = "verrinctl: the profile in the window has unsaved changes; nothing was loaded\n";

TEST(UnsavedLoad, IsRefusedWithStatusSixUnlessDiscardIsGiven)
{
    UnsavedLoadRig rig;
    ASSERT_FALSE(rig.sessionBus.Address().isEmpty());
    ASSERT_TRUE(rig.service->Publish(rig.connection));
    const QString three = rig.Profile("three.profile", 3);
    const QString two = rig.Profile("two.profile", 2);

    // Nothing typed yet: a plain load goes through.
    EXPECT_EQ(rig.Ctl({"load", two}).exitCode, 0);
    EXPECT_EQ(rig.Rows(), 2);

    rig.Add({10, 40, 0, 0, 0, false});
    ASSERT_EQ(rig.Rows(), 3);

    struct Case {
        QStringList arguments;
        int exitCode;
        const char* err;
    };
    const Case refused[] = {
        {{"load", three}, 6, REFUSAL},
        // run FILE loads first, and so runs nothing either.
        {{"run", three}, 6, REFUSAL},
        {{"--discard", "stop"}, 2, "verrinctl: --discard goes with load and run only (see verrinctl --help)\n"},
    };
    for (const Case& row : refused) {
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        const CtlResult result = rig.Ctl(row.arguments);
        EXPECT_EQ(result.exitCode, row.exitCode);
        EXPECT_EQ(result.err.toStdString(), row.err);
        EXPECT_EQ(rig.Rows(), 3);
        EXPECT_EQ(rig.RowTexts(2)[1], " 40");
        EXPECT_TRUE(rig.window->HasUnsavedSteps());
        EXPECT_FALSE(rig.window->ProfileRunning());
    }
    EXPECT_TRUE(rig.prompts.messages.empty());

    const CtlResult discarded = rig.Ctl({"load", "--discard", three});
    EXPECT_EQ(discarded.exitCode, 0);
    EXPECT_EQ(discarded.err.toStdString(), "");
    EXPECT_EQ(rig.Rows(), 3);
    EXPECT_EQ(rig.RowTexts(2)[1], " 30");
    // What was loaded is what is saved: the next load needs no --discard.
    EXPECT_FALSE(rig.window->HasUnsavedSteps());
    EXPECT_EQ(rig.Ctl({"load", two}).exitCode, 0);
    EXPECT_EQ(rig.Rows(), 2);
}

// Scripts that call the bus themselves read the refusal by its error name.
TEST(UnsavedLoad, OnTheBusTheRefusalIsTheUnsavedError)
{
    UnsavedLoadRig rig;
    ASSERT_TRUE(rig.service->Publish(rig.connection));
    const QString three = rig.Profile("three.profile", 3);
    rig.Add({10, 40, 0, 0, 0, false});

    QDBusConnection script = QDBusConnection::connectToBus(rig.sessionBus.Address(), "unsaved-load-script");
    const auto call = [&](const char* method, const QVariant& path) {
        QDBusMessage message =
            QDBusMessage::createMethodCall("org.verrin.Verrin", "/org/verrin/Verrin", "org.verrin.Verrin1", method);
        message << path;
        // Answered by this process's window: the call must not block its loop.
        QEventLoop loop;
        QDBusPendingCallWatcher watcher(script.asyncCall(message, 5000));
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        loop.exec();
        return watcher.reply();
    };

    for (const auto& [method, path] : {std::pair<const char*, QVariant>{"LoadProfile", three},
                                       {"LoadProfileBytes", three.toUtf8()}}) {
        SCOPED_TRACE(method);
        const QDBusMessage refused = call(method, path);
        EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(refused.errorName().toStdString(), "org.verrin.Verrin1.Error.Unsaved");
        EXPECT_EQ(refused.errorMessage().toStdString(),
                  "the profile in the window has unsaved changes; nothing was loaded");
        EXPECT_EQ(rig.Rows(), 1);
    }
    EXPECT_EQ(call("LoadProfileBytesDiscarding", three.toUtf8()).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(rig.Rows(), 3);
    rig.Add({10, 40, 0, 0, 0, false});
    EXPECT_EQ(call("LoadProfileDiscarding", three).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(rig.Rows(), 3);
    QDBusConnection::disconnectFromBus("unsaved-load-script");
}

}  // namespace
