#include <QAbstractButton>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QMouseEvent>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "FloodingScript.h"
#include "LightService.h"
#include "Opcodes.h"
#include "PrivateSessionBus.h"
#include "ResourceIds.h"
#include "VanishRig.h"
#include "WindowLight.h"

// A script that calls SetIntensity as fast as the bus carries it, while the
// operator clicks: each request holds the window for a fraction of a
// millisecond, and none may cost the operator a click.
namespace {

class ScriptFlood : public VanishRig {
protected:
    PrivateSessionBus sessionBus;
};

}  // namespace

TEST_F(ScriptFlood, EveryOperatorClickReachesTheControllerWhileAScriptFloodsTheBus)
{
    ASSERT_FALSE(sessionBus.Address().isEmpty());
    QDBusConnection connection = QDBusConnection::connectToBus(sessionBus.Address(), "flood-test-service");
    WindowLight light(*window);
    LightService service(light);
    ASSERT_TRUE(service.Publish(connection));
    auto* full = FindControl<QAbstractButton>(*window, IDC_FULL);
    auto* off = FindControl<QAbstractButton>(*window, IDC_OFF);
    std::vector<Bytes> expected;
    int answeredBefore = 0;
    int answeredAfter = 0;
    {
        FloodingScript script(sessionBus.Address());
        ASSERT_TRUE(QTest::qWaitFor([&] { return script.Answered() > 50; }, 5000));
        answeredBefore = script.Answered();
        // The window system queues the operator's clicks from a thread of its
        // own, whenever they come: often while a request is being served.
        const QPointF fullAt = QRectF(full->rect()).center();
        const QPointF offAt = QRectF(off->rect()).center();
        const QPointF fullGlobal = full->mapToGlobal(fullAt);
        const QPointF offGlobal = off->mapToGlobal(offAt);
        // Made here: an event made on another thread would leave Qt's pointing
        // device of that thread behind.
        std::vector<std::pair<QWidget*, QMouseEvent*>> presses;
        for (int click = 0; click < 10; ++click) {
            const bool fullIntensity = click % 2 == 0;
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                presses.emplace_back(fullIntensity ? full : off,
                                     new QMouseEvent(type, fullIntensity ? fullAt : offAt,
                                                     fullIntensity ? fullGlobal : offGlobal, Qt::LeftButton,
                                                     type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                     Qt::NoModifier));
        }
        std::atomic<bool> clicked{false};
        std::thread operatorHand([&] {
            for (std::size_t event = 0; event < presses.size(); ++event) {
                QCoreApplication::postEvent(presses[event].first, presses[event].second);
                if (event % 2 == 1)
                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
            }
            clicked = true;
        });
        for (int click = 0; click < 10; ++click)
            expected.push_back(click % 2 == 0 ? Bytes{CMD_OUTPUT_ON, 0xFF} : Bytes{CMD_OUTPUT_OFF});
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.load(); }, 5000));
        operatorHand.join();
        QTest::qWait(50);
        answeredAfter = script.Answered();
    }

    EXPECT_GT(answeredAfter, answeredBefore) << "the script was not served while the operator clicked";
    EXPECT_EQ(Commands(first), expected);
    QDBusConnection::disconnectFromBus("flood-test-service");
}
