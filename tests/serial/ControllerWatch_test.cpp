// The watch's device events, end to end through libudev's monitor: the test
// sends the events as udevd would, to every monitor on the machine.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <QTest>

#include "ControllerWatch.h"
#include "LinkFixture.h"
#include "PanelReturns.h"
#include "UdevEventSender.h"

namespace {

struct WatchRig : PanelBGoneFixture {
    std::vector<std::string> heard;
    PanelReturns returns{panels, link,
                         {[this](int panel, std::uint32_t, const std::string& how) {
                              heard.push_back("back " + std::to_string(panel) + " " + how);
                          },
                          nullptr, nullptr}};
};

struct DeviceEvent {
    const char* name;
    const char* action;
    const char* vendor;
    const char* product;
    std::vector<std::string> heard;
};

const std::vector<DeviceEvent> EVENTS = {
    {"a controller plugged in", "add", "10c4", "ea61", {"back 1 device event"}},
    {"another USB-serial device plugged in", "add", "0403", "6001", {}},
    {"a controller unplugged", "remove", "10c4", "ea61", {}},
};

}  // namespace

// Only a controller's arrival has the gone panel looked for at once; the
// others wait for the once-a-second look, which this test keeps out of the way.
TEST(ControllerWatch, AControllerPluggedInHasAGonePanelLookedForAtOnce)
{
    for (const DeviceEvent& event : EVENTS) {
        SCOPED_TRACE(event.name);
        WatchRig rig;
        ASSERT_EQ(rig.panels[1].State(), LinkState::Gone);
        ControllerWatch watch(rig.returns, [] { return 2; });
        // The monitor opens once the event loop turns.
        QCoreApplication::processEvents();
        if (!watch.HearsDeviceEvents())
            GTEST_SKIP() << "no device events here (no netlink for libudev)";
        // Just after a once-a-second look, the next is most of a second away.
        const int looks = rig.bus.enumerateCalls;
        QTRY_VERIFY_WITH_TIMEOUT(rig.bus.enumerateCalls > looks, 2 * ControllerWatch::LOOK_INTERVAL_MS);
        rig.bus.AddController("Model B", "Serial B");

        const int failure = udev_event::Send(
            "tty", {std::string("ACTION=") + event.action, "DEVPATH=/devices/verrin-test/tty/ttyUSB99",
                    "SUBSYSTEM=tty", "DEVNAME=/dev/ttyUSB99", "SEQNUM=1",
                    std::string("ID_VENDOR_ID=") + event.vendor, std::string("ID_MODEL_ID=") + event.product});
        if (failure == EPERM)
            GTEST_SKIP() << "sending device events takes root";
        ASSERT_EQ(failure, 0) << std::strerror(failure);
        QTest::qWait(ControllerWatch::LOOK_INTERVAL_MS / 4);
        EXPECT_EQ(rig.heard, event.heard);
    }
}
