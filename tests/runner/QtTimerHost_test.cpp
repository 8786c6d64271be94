#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QTest>

#include "QtTimerHost.h"

namespace {

TEST(QtTimerHost, TimersFireWithTheirIdsUntilKilled)
{
    QtTimerHost host;
    std::vector<int> fired;
    host.SetHandler([&](int id) { fired.push_back(id); });

    host.SetTimer(10, 1);
    host.SetTimer(11, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::count(fired.begin(), fired.end(), 10) >= 3; }, 5000));
    EXPECT_NE(std::count(fired.begin(), fired.end(), 11), 0);

    host.KillTimer(10);
    host.KillTimer(11);
    fired.clear();
    QTest::qWait(20);
    EXPECT_TRUE(fired.empty());
}

TEST(QtTimerHost, ATimerKilledFromItsOwnExpiryFiresOnce)
{
    QtTimerHost host;
    int fired = 0;
    host.SetHandler([&](int id) {
        ++fired;
        host.KillTimer(id);
    });
    host.SetTimer(10, 0);
    QTest::qWait(20);
    EXPECT_EQ(fired, 1);
}

}  // namespace
