/*
 * Tests PanelReturns, which watches for a gone panel's controller to be plugged in again. Each rig
 * starts from PanelBGoneFixture, where panel B was discovered, unplugged and seen gone, and
 * records every callback as a string. One callback reports a return and how long the panel was
 * away, one a controller with another serial, and one restores state. A panel is taken back only
 * when the serial matches and its configuration read succeeds. A failed attempt is retried only
 * after RETRY_AFTER_FAILURE_MS.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LinkFixture.h"
#include "Opcodes.h"
#include "PanelCommands.h"
#include "PanelReturns.h"

namespace {

struct ReturnRig : PanelBGoneFixture {
    void Look() { returns.Look(2, "scan"); }

    std::vector<std::string> heard;
    // The restore hook sends a command so the test can see traffic reach the returned controller
    // after its configuration read.
    PanelReturns returns{panels, link,
                         {[this](int panel, std::uint32_t awayMs, const std::string& how) {
                              heard.push_back("back " + std::to_string(panel) + " " + std::to_string(awayMs) + " " +
                                              how);
                          },
                          [this](int panel, const std::string& serial) {
                              heard.push_back("other " + std::to_string(panel) + " " + serial);
                          },
                          [this](int panel) {
                              heard.push_back("restore " + std::to_string(panel));
                              SendOutputOn(panels[panel], 77);
                          }}};
};

struct Scenario {
    const char* name;
    // What is plugged in after B vanished; returns the controller that was.
    std::function<ControllerModel&(ReturnRig&)> plug;
    bool takenBack;
    std::vector<std::string> heard;
    // The bytes the newly plugged controller received.
    std::vector<std::uint8_t> received;
};

// In the first scenario restore is heard before back, and the returned controller receives the
// configuration read followed by the restored output-on. The 1500 ms is counted from the first
// look, which noted B as gone.
const std::vector<Scenario> SCENARIOS = {
    {"the same controller comes back",
     [](ReturnRig& rig) -> ControllerModel& { return rig.bus.AddController("Model B", "Serial B"); },
     true,
     {"restore 1", "back 1 1500 scan"},
     {CMD_READ_CONFIG, CMD_OUTPUT_ON, 77}},
    {"another controller is plugged in",
     [](ReturnRig& rig) -> ControllerModel& { return rig.bus.AddController("Model B", "Serial X"); },
     false,
     {"other 1 Serial X"},
     {}},
    {"the same serial number that never answers",
     [](ReturnRig& rig) -> ControllerModel& {
         ControllerModel& model = rig.bus.AddController("Model B", "Serial B");
         model.faults.silentToAll = true;
         return model;
     },
     false,
     {},
     {CMD_READ_CONFIG}},
};

}  // namespace

TEST(PanelReturns, AGonePanelIsTakenBackOnlyByItsOwnController)
{
    for (const Scenario& scenario : SCENARIOS) {
        SCOPED_TRACE(scenario.name);
        ReturnRig rig;
        ASSERT_EQ(rig.panels[1].State(), LinkState::Gone);
        rig.Look();  // notes when B was first seen gone
        rig.clock.Advance(1500);
        ControllerModel& plugged = scenario.plug(rig);
        rig.Look();
        rig.Look();  // a second look neither repeats a report nor retries at once

        EXPECT_EQ(rig.heard, scenario.heard);
        EXPECT_EQ(plugged.received, scenario.received);
        EXPECT_EQ(rig.panels[1].State(), scenario.takenBack ? LinkState::Live : LinkState::Gone);
        // B's record keeps its own serial even when another controller was seen.
        EXPECT_EQ(rig.panels[1].m_serial, "Serial B");
        EXPECT_EQ(rig.panels[0].State(), LinkState::Live);
    }
}

TEST(PanelReturns, AFailedSetUpIsTriedAgainOnlyAfterAWhile)
{
    ReturnRig rig;
    ControllerModel& silent = rig.bus.AddController("Model B", "Serial B");
    silent.faults.silentToAll = true;
    rig.Look();
    // The silent read takes 1000 ms. After this advance, RETRY_AFTER_FAILURE_MS minus 100 ms have
    // passed since the attempt began, and no second read is sent. The next 200 ms puts it 100 ms
    // past the retry time, and the retry succeeds.
    rig.clock.Advance(PanelReturns::RETRY_AFTER_FAILURE_MS - 1100);  // the read's own second included
    rig.Look();
    EXPECT_EQ(silent.received.size(), 1u);
    rig.clock.Advance(200);
    silent.faults.silentToAll = false;
    rig.Look();
    EXPECT_EQ(rig.panels[1].State(), LinkState::Live);
    EXPECT_EQ(rig.heard.back().substr(0, 7), "back 1 ");
}

TEST(PanelReturns, NothingIsScannedWhileNoPanelIsGone)
{
    LinkFixture fixture;
    fixture.bus.AddController("Model A", "Serial A");
    CReror panels[4]{CReror(fixture.link), CReror(fixture.link), CReror(fixture.link), CReror(fixture.link)};
    DiscoverPanels(panels, fixture.link, &PanelBGoneFixture::OWNER_TAG);
    const int scans = fixture.bus.enumerateCalls;
    PanelReturns returns(panels, fixture.link, {});
    returns.Look(1, "scan");
    // With no panel gone, a look does not enumerate the bus at all.
    EXPECT_EQ(fixture.bus.enumerateCalls, scans);
}
