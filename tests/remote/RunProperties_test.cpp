// A script that keeps the light's properties (as GDBus proxies do) learns of
// every change to Running, StepIndex and JournalPath from PropertiesChanged,
// as the interface promises by default.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include "LightService.h"
#include "PrivateSessionBus.h"
#include "ProfileRun.h"
#include "ProfileRig.h"
#include "WindowLight.h"

namespace {

// The arguments of one PropertiesChanged signal: the interface, the changed values, and the names
// invalidated without values.
struct Change {
    QString interface;
    QVariantMap changed;
    QStringList invalidated;
};

// A QObject, so the string-based connect can reach its slot. It records each signal in the order
// it arrives.
class PropertyWatcher final : public QObject {
    Q_OBJECT
public:
    std::vector<Change> changes;

public slots:
    void OnChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated)
    {
        changes.push_back({interface, changed, invalidated});
    }
};

TEST(RunProperties, AScriptHearsRunningAndStepIndexChangeAsTheRunGoes)
{
    // Two steps, so the run goes through StepIndex 0 and 1 before it ends.
    ProfileRig rig(1);
    rig.Open();
    rig.Add({1, 40, 0, 0, 0, false});
    rig.Add({2, 60, 0, 0, 0, false});
    PrivateSessionBus sessionBus;
    ASSERT_FALSE(sessionBus.Address().isEmpty());
    {
        // Program and script use separate connections, so signals travel over the bus as they
        // would to another process.
        QDBusConnection programSide = QDBusConnection::connectToBus(sessionBus.Address(), "run-properties-program");
        WindowLight light(*rig.window);
        LightService service(light);
        ASSERT_TRUE(service.Publish(programSide));
        QDBusConnection scriptSide = QDBusConnection::connectToBus(sessionBus.Address(), "run-properties-script");
        PropertyWatcher watcher;
        // The SLOT string must match the slot's parameter types, or the connect fails and returns
        // false.
        ASSERT_TRUE(scriptSide.connect("org.verrin.Verrin", "/org/verrin/Verrin", "org.freedesktop.DBus.Properties",
                                       "PropertiesChanged", &watcher,
                                       SLOT(OnChanged(QString, QVariantMap, QStringList))));
        // A call to the bus after the subscription: the bus has taken it on when the call returns.
        ASSERT_TRUE(scriptSide.interface()->isServiceRegistered("org.verrin.Verrin").value());

        // Click starts the run at step 0. The first timer shot moves it to step 1 and the second
        // ends it. Each RunUntil must report the timer fired.
        rig.Click(IDC_RUN_ONCE);
        ASSERT_TRUE(rig.timers.RunUntil(STEP_TIMER));
        ASSERT_TRUE(rig.timers.RunUntil(STEP_TIMER));
        // Waits up to 5 s for the four expected signals. The further 50 ms gives a stray fifth one
        // time to arrive, so the exact-size check below would see it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.changes.size() >= 4; }, 5000));
        QTest::qWait(50);

        // The run's journal is named as it is created, before the run starts.
        ASSERT_EQ(watcher.changes.size(), 4u);
        // The journal's name is not known beforehand, so it is taken from the first signal and
        // then checked against the file and the service.
        const QString journal = watcher.changes[0].changed.value("JournalPath").toString();
        EXPECT_EQ(watcher.changes[0].changed.keys(), QStringList{"JournalPath"});
        EXPECT_TRUE(journal.endsWith(".csv") && QFileInfo(journal).isFile()) << journal.toStdString();
        EXPECT_EQ(service.JournalPath(), journal);
        // Traced: journal created; run starts at step 0; the timer moves it to step 1; it ends,
        // and StepIndex falls back to -1.
        const QVariantMap expected[] = {
            {{"JournalPath", journal}},
            {{"Running", true}, {"StepIndex", 0}},
            {{"StepIndex", 1}},
            {{"Running", false}, {"StepIndex", -1}},
        };
        for (std::size_t k = 0; k < 4; ++k) {
            // The signal names the interface (org.verrin.Verrin1), not the bus name the watcher
            // subscribed by.
            EXPECT_EQ(watcher.changes[k].interface, "org.verrin.Verrin1") << k;
            EXPECT_EQ(watcher.changes[k].changed, expected[k]) << k;
            // Every change carries its new value, so a caching proxy never has to fetch one.
            EXPECT_TRUE(watcher.changes[k].invalidated.isEmpty()) << k;
        }
    }
    // The named connections are dropped only after the scope, once the service and watcher using
    // them are gone.
    QDBusConnection::disconnectFromBus("run-properties-script");
    QDBusConnection::disconnectFromBus("run-properties-program");
}

}  // namespace

#include "RunProperties_test.moc"
