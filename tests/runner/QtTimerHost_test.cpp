/*
 * Checks QtTimerHost on the real clock: timers set with SetTimerAt for absolute microsecond
 * moments reach the handler given to SetHandler once each, and never before they are due. A timer
 * may be killed, moved by setting it again, or set again from within its own expiry, and only its
 * latest due moment counts.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <QTest>

#include "QtTimerHost.h"

namespace {

struct Expiry {
    int id;
    std::int64_t atUs;
};

// Each timer expires once, in the order of its due moment, never before it.
TEST(QtTimerHost, TimersExpireOnceAtTheirDueMomentsInOrder)
{
    QtTimerHost host;
    std::vector<Expiry> expiries;
    host.SetHandler([&](int id) { expiries.push_back({id, host.NowUs()}); });
    const std::int64_t start = host.NowUs();
    // Timer 12 is already past due, so it comes first: the moment due, not the order of setting,
    // decides the order of expiry.
    const std::pair<int, std::int64_t> timers[] = {{10, start + 30'500}, {11, start + 12'250}, {12, start - 5'000}};
    for (auto [id, due] : timers)
        host.SetTimerAt(id, due);

    ASSERT_TRUE(QTest::qWaitFor([&] { return expiries.size() == 3; }, 5000));
    // Waiting on after the third expiry shows that no timer fires twice.
    QTest::qWait(50);

    ASSERT_EQ(expiries.size(), 3u);
    EXPECT_EQ(expiries[0].id, 12);
    EXPECT_EQ(expiries[1].id, 11);
    EXPECT_EQ(expiries[2].id, 10);
    EXPECT_GE(expiries[1].atUs, start + 12'250);
    EXPECT_GE(expiries[2].atUs, start + 30'500);
}

TEST(QtTimerHost, AKilledOrMovedTimerKeepsNoOldDueMoment)
{
    QtTimerHost host;
    std::vector<Expiry> expiries;
    host.SetHandler([&](int id) { expiries.push_back({id, host.NowUs()}); });
    const std::int64_t start = host.NowUs();
    host.SetTimerAt(10, start + 5'000);
    host.SetTimerAt(11, start + 5'000);
    host.KillTimer(10);
    // Setting 11 again replaces its 5 ms due moment, so it expires only once, at 40 ms.
    host.SetTimerAt(11, start + 40'000);

    QTest::qWait(80);

    ASSERT_EQ(expiries.size(), 1u);
    EXPECT_EQ(expiries[0].id, 11);
    EXPECT_GE(expiries[0].atUs, start + 40'000);
}

TEST(QtTimerHost, ATimerSetAgainFromItsOwnExpiryExpiresAgain)
{
    QtTimerHost host;
    std::vector<std::int64_t> dues;
    std::vector<std::int64_t> expiries;
    host.SetHandler([&](int id) {
        expiries.push_back(host.NowUs());
        if (dues.size() < 3) {
            // Each new due moment is 7.3 ms after the previous one, not after the late expiry;
            // three due moments give exactly three expiries.
            dues.push_back(dues.back() + 7'300);
            host.SetTimerAt(id, dues.back());
        }
    });
    dues.push_back(host.NowUs() + 2'000);
    host.SetTimerAt(10, dues.back());

    ASSERT_TRUE(QTest::qWaitFor([&] { return expiries.size() == 3; }, 5000));
    QTest::qWait(30);

    ASSERT_EQ(expiries.size(), 3u);
    for (std::size_t k = 0; k < expiries.size(); ++k)
        EXPECT_GE(expiries[k], dues[k]) << k;
}

}  // namespace
