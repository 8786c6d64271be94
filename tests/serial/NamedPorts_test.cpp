/*
 * Drives discovery on ports that the operator names, rather than ports found on USB. Two emulated
 * controllers run on pseudo-terminals. NamedControllerPorts turns each path into a port entry. A
 * bus built with PortOrder::AsGiven keeps the entries in that order, and discovery then fills the
 * panel records in the same order. Each controller gets a distinct maxTemp, which shows which
 * controller ended up behind which panel.
 */
#include <gtest/gtest.h>

#include "CReror.h"
#include "PtyController.h"
#include "RecordingPrompts.h"
#include "SerialBus.h"

// Ports named by the operator (--port) through discovery, to emulated
// controllers on pseudo-terminals.
namespace {

// Expects a path that starts with "/dev/" and drops those five characters. For example,
// "/dev/pts/3" becomes "pts/3".
std::string NameUnderDev(const std::string& path)
{
    return path.substr(std::string("/dev/").size());
}

class NamedPortsTest : public ::testing::Test {
protected:
    // The fixture's members are built in declaration order, so both controllers exist before the
    // clock and the prompt recorder.
    PtyController one{"Reror One", "R1000"};
    PtyController two{"Reror Two", "R2000"};
    SystemClock clock;
    RecordingPrompts prompts;
};

TEST_F(NamedPortsTest, ThePortsBecomePanelsInTheOrderGiven)
{
    // Given in the order that sorting by name or serial number would reverse.
    const std::vector<std::string> given = {two.Path(), one.Path()};
    const auto ports = NamedControllerPorts(given);
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].path, two.Path());
    // A named port has no USB description, so every entry gets the fixed text "Serial port". Its
    // name under /dev serves as its serial number.
    EXPECT_EQ(ports[0].description, "Serial port");
    EXPECT_EQ(ports[0].serial, NameUnderDev(two.Path()));

    SerialBus bus(ports, SerialBus::PortOrder::AsGiven);
    const RerorLink link{bus, clock, prompts};
    CReror panels[4] = {CReror(link), CReror(link), CReror(link), CReror(link)};
    two.WithModel([](ControllerModel& model) { model.config.maxTemp = 82; });
    one.WithModel([](ControllerModel& model) { model.config.maxTemp = 81; });
    // The models are changed before discovery because discovery reads each controller's
    // configuration into its panel record.
    DiscoverPanels(panels, link, nullptr);

    EXPECT_TRUE(prompts.messages.empty());
    ASSERT_FALSE(panels[0].m_simulated);
    ASSERT_FALSE(panels[1].m_simulated);
    EXPECT_EQ(panels[0].m_deviceCount, 2);
    EXPECT_EQ(panels[0].m_serial, NameUnderDev(two.Path()));
    EXPECT_EQ(panels[0].m_config.maxTemp, 82);
    EXPECT_EQ(panels[1].m_serial, NameUnderDev(one.Path()));
    EXPECT_EQ(panels[1].m_config.maxTemp, 81);
    // Only two ports were given, so panels C and D stay simulated.
    EXPECT_TRUE(panels[2].m_simulated);
}

TEST_F(NamedPortsTest, APortThatCannotBeOpenedAsPanelAGivesDemoMode)
{
    // The missing port comes first, so it would become panel A.
    SerialBus bus(NamedControllerPorts({"/dev/verrin-no-such-port", one.Path()}), SerialBus::PortOrder::AsGiven);
    const RerorLink link{bus, clock, prompts};
    CReror panels[4] = {CReror(link), CReror(link), CReror(link), CReror(link)};
    DiscoverPanels(panels, link, nullptr);

    // Two prompts are raised: one for the failed set-up and one saying no controller was found.
    // The test expects demo mode even though the second port works.
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[0].text,
              "Verrin Reror controller is found on USB, but there was an error in setting up the device. "
              "Application is in Demo Mode.");
    EXPECT_EQ(prompts.messages[1].text, "Orvex Reror controller is not found on USB.\nApplication is in Demo Mode.");
    EXPECT_TRUE(panels[0].m_simulated);
    // The simulated panel A carries the fixed serial "1234567" and a device count of 4, not the
    // count of ports given.
    EXPECT_EQ(panels[0].m_serial, "1234567");
    EXPECT_EQ(panels[0].m_deviceCount, 4);
}

}  // namespace
