#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

TEST(BusyScope, InputQueuedDuringAFreezeTheOperatorSawIsDiscardedNotDeliveredAfterwards)
{
    Window w;
    {
        BusyScope busy;
        QueueClick(*w.button);
        QueueKey(*w.box, Qt::Key_7, "7");
        QTest::qSleep(150);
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

// A script's request answered in a fraction of a millisecond: the window
// never froze, so what the operator did meanwhile was meant as it is.
TEST(BusyScope, InputQueuedDuringAnOperationTooShortToSeeIsDelivered)
{
    Window w;
    for (int round = 0; round < 10; ++round) {
        BusyScope busy;
        QueueClick(*w.button);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(w.clicks, 10);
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

namespace {

// Hands each sleep on to the clock beneath and notes how long it was.
class SleepLog final : public IClock {
public:
    explicit SleepLog(IClock& inner) : m_inner(inner) {}
    std::uint32_t NowMs() override { return m_inner.NowMs(); }
    void SleepMs(std::uint32_t ms) override
    {
        sleeps.push_back(ms);
        m_inner.SleepMs(ms);
    }
    std::vector<std::uint32_t> sleeps;

private:
    IClock& m_inner;
};

}  // namespace

// While busy, a pause still lasts exactly as long, in short slices with the
// windows' events handled between them; otherwise it is one sleep.
TEST(BreathingClock, PausesKeepTheirLengthWhileBusyInSlicesThatLetTheWindowsBreathe)
{
    FakeClock fake(100);
    SleepLog log(fake);
    BreathingClock clock(log);
    clock.SleepMs(1000);
    EXPECT_EQ(fake.NowMs(), 1100u);
    EXPECT_EQ(log.sleeps, std::vector<std::uint32_t>{1000});
    log.sleeps.clear();

    bool repainted = false;
    {
        BusyScope busy;
        QMetaObject::invokeMethod(qApp, [&repainted] { repainted = true; }, Qt::QueuedConnection);
        clock.SleepMs(1000);
        EXPECT_TRUE(repainted) << "events wait until the operation is over";
    }
    EXPECT_EQ(fake.NowMs(), 2100u);
    EXPECT_EQ(fake.TotalSleptMs(), 2000u);
    ASSERT_FALSE(log.sleeps.empty());
    EXPECT_LE(*std::max_element(log.sleeps.begin(), log.sleeps.end()), 20u);
}

// A window the operation shows for the operator to use while it runs (the
// self-test's Cancel) takes input with the usual cursor; the rest of the
// program still drops what is done to it.
TEST(BusyScope, AWindowLetThroughTakesInputWhileTheRestDropsIt)
{
    Window w;
    BusyScope busy;
    QWidget progress(&w.window, Qt::Dialog);
    auto* cancel = new QPushButton("Cancel", &progress);
    int cancels = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&cancels] { ++cancels; });
    BusyScope::LetInputThrough(progress);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    QueueClick(*cancel);
    QueueClick(*w.button);
    QueueKey(*w.box, Qt::Key_7, "7");
    BusyScope::Breathe();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(w.clicks, 0);
    EXPECT_EQ(w.box->text(), "");

    // Once it has gone, the operation is busy again everywhere.
    progress.hide();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}
