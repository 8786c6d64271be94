/*
 * Checks which USB vendor and product pair counts as a controller and how the listed ports are
 * ordered. Only the exact pair 0x10c4/0xea61 is accepted: a match on the vendor alone or on the
 * product alone is not enough. Ports are ordered by serial number compared as text, not by their
 * device path.
 */
#include <gtest/gtest.h>

#include "ControllerPorts.h"

namespace {

TEST(ControllerPorts, OnlyTheControllersUsbIdCounts)
{
    EXPECT_TRUE(IsControllerUsbId(0x10c4, 0xea61));
    // Same vendor, different product: rejected.
    EXPECT_FALSE(IsControllerUsbId(0x10c4, 0xea60));  // the vendor's generic bridge
    // Same product, different vendor: rejected.
    EXPECT_FALSE(IsControllerUsbId(0x0403, 0xea61));
    EXPECT_FALSE(IsControllerUsbId(0x0403, 0x6001));
}

TEST(ControllerPorts, NumberedBySerialNumberWhateverThePlugOrder)
{
    std::vector<ControllerPort> ports = {
        {"/dev/ttyUSB0", "Reror", "R300"},
        {"/dev/ttyUSB1", "Reror", "R100"},
        {"/dev/ttyUSB2", "Reror", "R1000"},
        {"/dev/ttyUSB3", "Reror", "R200"},
    };
    // The serials are compared as strings, so "R1000" sorts before "R200": at the first differing
    // character, '0' comes before '2'.
    OrderBySerialNumber(ports);
    std::vector<std::string> serials;
    for (const auto& port : ports)
        serials.push_back(port.serial);
    EXPECT_EQ(serials, (std::vector<std::string>{"R100", "R1000", "R200", "R300"}));
    // The path travels with its serial: the port holding "R100" moves from second place to first.
    EXPECT_EQ(ports[0].path, "/dev/ttyUSB1");
}

}  // namespace
