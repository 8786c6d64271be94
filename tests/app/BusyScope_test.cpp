#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "BreathingClock.h"
#include "BusyScope.h"
#include "FakeClock.h"
#include "QueuedInput.h"

namespace {

struct Window {
    QWidget window;
    QPushButton* button = new QPushButton("Go", &window);
    QLineEdit* box = new QLineEdit(&window);
    int clicks = 0;

    Window()
    {
        box->move(0, 40);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
    }
};

}  // namespace

TEST(BusyScope, InputQueuedDuringTheOperationIsDiscardedNotDeliveredAfterwards)
{
    Window w;
    {
        BusyScope busy;
        QueueClick(*w.button);
        QueueKey(*w.box, Qt::Key_7, "7");
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(w.clicks, 0);
    EXPECT_EQ(w.box->text(), "");

    // Afterwards input is delivered again.
    QueueClick(*w.button);
    QueueKey(*w.box, Qt::Key_7, "7");
    QCoreApplication::processEvents();
    EXPECT_EQ(w.clicks, 1);
    EXPECT_EQ(w.box->text(), "7");
}

TEST(BusyScope, ShowsTheBusyCursorForTheOutermostScopeOnly)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        BusyScope outer;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            BusyScope inner;
            EXPECT_TRUE(BusyScope::Active());
        }
        EXPECT_TRUE(BusyScope::Active());
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_FALSE(BusyScope::Active());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Breathing repaints; it never runs a timer, such as the profile runner's.
TEST(BusyScope, BreathingRunsNoTimer)
{
    Window w;
    bool fired = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&fired] { fired = true; });
    timer.start(0);
    {
        BusyScope busy;
        QTest::qSleep(5);
        BusyScope::Breathe();
        QueueClick(*w.button);
        BusyScope::Breathe();
        EXPECT_FALSE(fired);
        EXPECT_EQ(w.clicks, 0);
    }
    EXPECT_FALSE(fired);
    QTest::qWait(5);
    EXPECT_TRUE(fired);
}

// A box the operation opens is the operator's to answer, with the usual cursor.
TEST(BusyScope, AModalBoxOpenedDuringTheOperationTakesInput)
{
    Window w;
    BusyScope busy;
    QMessageBox box(QMessageBox::NoIcon, "Verrin", "Pots burned.", QMessageBox::Ok, &w.window);
    bool busyCursorWhileOpen = true;
    QTimer::singleShot(1, &box, [&] {
        busyCursorWhileOpen = QApplication::overrideCursor() != nullptr;
        QTest::keyClick(&box, Qt::Key_Return);
    });
    // Should the key be lost, the box is closed after a while with another answer.
    QTimer::singleShot(2000, &box, [&box] { box.done(QMessageBox::Cancel); });
    EXPECT_EQ(box.exec(), QMessageBox::Ok);
    EXPECT_FALSE(busyCursorWhileOpen);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
}

// While busy, a pause still lasts exactly as long, in short slices.
TEST(BreathingClock, PausesKeepTheirLengthWhileBusy)
{
    FakeClock fake(100);
    BreathingClock clock(fake);
    clock.SleepMs(1000);
    EXPECT_EQ(fake.NowMs(), 1100u);
    {
        BusyScope busy;
        clock.SleepMs(1000);
    }
    EXPECT_EQ(fake.NowMs(), 2100u);
    EXPECT_EQ(fake.TotalSleptMs(), 2000u);
}
