/*
 * Drives DiscoverPanels over an emulated bus and checks what the four panel records hold
 * afterwards and which message boxes the operator sees. Each test attaches controllers, injects
 * faults, then calls Discover, which builds four fresh records on the shared link for discovery to
 * fill. When panel A cannot be set up, every panel falls back to the built-in demo table. When a
 * later controller fails, only its own panel is simulated and panel A stays live. Boxes are
 * checked through the recording prompts for text, caption, icon and owner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "LinkFixture.h"
#include "Opcodes.h"
#include "Scaling.h"

namespace {

// The error boxes' texts, as the operator reads them.
constexpr const char* SETUP_TEXT =
    "Verrin Reror controller is found on USB, but there was an error in setting up the device. "
    "Application is in Demo Mode.";
constexpr const char* MODEL_TEXT =
    "Verrin Reror controller is found on USB, but there was an error in reading the model number. "
    "Application is in Demo Mode.";
constexpr const char* SERIAL_TEXT =
    "Verrin Reror controller is found on USB, but there was an error in reading the serial number. "
    "Application is in Demo Mode.";
constexpr const char* CONFIG_TEXT =
    "Verrin Reror controller is found on USB, but there was an error in reading the instrument "
    "configuration. Application is in Demo Mode.";

// The same failures of a controller other than panel A's while panel A is
// live: only that panel is simulated, and the box says which.
constexpr const char* LATER_SETUP_TEXT =
    "Verrin Reror controller is found on USB, but there was an error in setting up the device. "
    "Panel B is simulated: nothing is sent to it.";
constexpr const char* LATER_MODEL_TEXT =
    "Verrin Reror controller is found on USB, but there was an error in reading the model number. "
    "Panel B is simulated: nothing is sent to it.";
constexpr const char* LATER_SERIAL_TEXT =
    "Verrin Reror controller is found on USB, but there was an error in reading the serial number. "
    "Panel B is simulated: nothing is sent to it.";
constexpr const char* LATER_CONFIG_TEXT =
    "Verrin Reror controller is found on USB, but there was an error in reading the instrument "
    "configuration. Panel B is simulated: nothing is sent to it.";

const int OWNER_TAG = 0;
// Its address serves only as a distinct owner value, so tests can tell boxes owned by the main
// window from unowned error boxes.
const WindowRef MAIN_WINDOW = &OWNER_TAG;

struct Panels {
    // All four records share the one link; a record closes a connection it opened when destroyed,
    // so dropping a Panels closes discovery's ports.
    explicit Panels(const RerorLink& link) : records{CReror(link), CReror(link), CReror(link), CReror(link)} {}
    CReror records[4];
};

class Discovery : public ::testing::Test, public LinkFixture {
protected:
    ControllerModel& Attach(const std::string& name)
    {
        return bus.AddController("Model " + name, "Serial " + name);
    }

    CReror* Discover()
    {
        // Assigning a new Panels destroys any earlier records and their ports, and discovery
        // always runs on four newly built, unopened records.
        panels = std::make_unique<Panels>(link);
        DiscoverPanels(panels->records, link, MAIN_WINDOW);
        return panels->records;
    }

    void ExpectDemoModeMessageLast()
    {
        ASSERT_FALSE(prompts.messages.empty());
        const Message& last = prompts.messages.back();
        EXPECT_EQ(last.text, "Orvex Reror controller is not found on USB.\nApplication is in Demo Mode.");
        EXPECT_EQ(last.caption, "Orvex Reror");
        EXPECT_EQ(last.icon, MessageIcon::Exclamation);
        EXPECT_EQ(last.owner, MAIN_WINDOW);
    }

    // Error boxes carry no icon and no owner, unlike the demo notice, which is owned by
    // MAIN_WINDOW and shows an exclamation icon.
    void ExpectErrorBox(const Message& message, std::string_view text)
    {
        EXPECT_EQ(message.text, text);
        EXPECT_EQ(message.caption, "Verrin Reror Error");
        EXPECT_EQ(message.icon, MessageIcon::None);
        EXPECT_EQ(message.owner, nullptr);
    }

    // Declared in the derived fixture, so it is destroyed before the LinkFixture base and the
    // records never outlive the link they were built on.
    std::unique_ptr<Panels> panels;
};

}  // namespace

TEST_F(Discovery, NothingAttachedGivesFourDemoPanelsAndOneMessage)
{
    CReror* p = Discover();

    ASSERT_EQ(prompts.messages.size(), 1u);
    ExpectDemoModeMessageLast();
    // Panel A differs from the rest: trigger at 75 % and power-on enabled at 25 %, while panels B
    // to D share 100 % and 50 % with power-on off. Levels are compared as percentages through
    // LevelToPercent, which gives 75 for level 191 and 25 for 63.
    const struct {
        const char *model, *serial, *rerorSerial;
        int trigger, powerOnEnabled, powerOn;
    } table[] = {{"Reror One", "1234567", "1000101", 75, 1, 25},
                 {"Reror Two", "7654321", "1000102", 100, 0, 50},
                 {"Reror Three", "2468024", "1000103", 100, 0, 50},
                 {"Reror Four", "1357901", "1000104", 100, 0, 50}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(p[i].m_simulated);
        EXPECT_EQ(p[i].m_deviceCount, 4);
        EXPECT_EQ(p[i].m_model, table[i].model);
        EXPECT_EQ(p[i].m_serial, table[i].serial);
        EXPECT_STREQ(p[i].m_config.rerorSerial.data(), table[i].rerorSerial);
        // The serial has seven characters, so byte 7 must be its terminator.
        EXPECT_EQ(p[i].m_config.rerorSerial[7], '\0');
        EXPECT_EQ(p[i].m_config.triggerArmed, 0);
        EXPECT_EQ(LevelToPercent(p[i].m_config.triggerLevel), table[i].trigger);
        EXPECT_EQ(p[i].m_config.powerOnEnabled, table[i].powerOnEnabled);
        EXPECT_EQ(LevelToPercent(p[i].m_config.powerOnLevel), table[i].powerOn);
        EXPECT_EQ(p[i].m_config.maxPwm, 255);
        EXPECT_EQ(p[i].m_config.maxTemp, 100);
        EXPECT_EQ(static_cast<float>(p[i].m_config.coeffB), 1.0f);
        EXPECT_EQ(static_cast<float>(p[i].m_config.coeffC), 0.0f);
    }
    EXPECT_EQ(static_cast<float>(p[0].m_config.coeffA), 0.0f);
}

TEST_F(Discovery, AFailedCountQueryIsDemoMode)
{
    Attach("A");
    // With the count query failing, discovery takes the demo path without opening any port, so
    // port 0 stays closed.
    bus.enumerateStatus = TransportStatus::NotFound;
    CReror* p = Discover();
    ASSERT_EQ(prompts.messages.size(), 1u);
    ExpectDemoModeMessageLast();
    EXPECT_TRUE(p[0].m_simulated);
    EXPECT_FALSE(bus.IsOpen(0));
}

TEST_F(Discovery, OneWorkingControllerIsPanelAWithItsSettings)
{
    ControllerModel& a = Attach("A");
    a.config.triggerLevel = 42;
    CReror* p = Discover();

    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(p[0].m_simulated);
    EXPECT_TRUE(p[0].m_open);
    EXPECT_EQ(p[0].m_deviceCount, 1);
    EXPECT_EQ(p[0].m_model, "Model A");
    EXPECT_EQ(p[0].m_serial, "Serial A");
    EXPECT_EQ(p[0].m_config.triggerLevel, 42);
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(p[i].m_simulated) << i;

    // These are the link settings the bus recorded when port 0 was configured: 57600 baud, eight
    // data bits, no parity, one stop bit, no flow control and a 1000 ms write timeout.
    ASSERT_TRUE(bus.Settings(0));
    const LinkSettings& settings = *bus.Settings(0);
    EXPECT_EQ(settings.baudRate, 57600u);
    EXPECT_EQ(settings.dataBits, 8);
    EXPECT_EQ(settings.parity, Parity::None);
    EXPECT_EQ(settings.stopBits, StopBits::One);
    EXPECT_EQ(settings.flowControl, FlowControl::None);
    EXPECT_EQ(settings.writeTimeoutMs, 1000u);
}

TEST_F(Discovery, ASecondControllerFailingItsConfigurationReadStaysSimulated)
{
    Attach("A");
    // Controller B answers everything except the configuration read, so it gets through opening,
    // model and serial before failing.
    Attach("B").faults.silent[CMD_READ_CONFIG] = SILENT_ALWAYS;
    CReror* p = Discover();

    ASSERT_EQ(prompts.messages.size(), 1u);
    ExpectErrorBox(prompts.messages[0], LATER_CONFIG_TEXT);
    EXPECT_FALSE(p[0].m_simulated);
    // The count covers both attached controllers, including the one that failed.
    EXPECT_EQ(p[0].m_deviceCount, 2);
    EXPECT_TRUE(p[1].m_simulated);
    EXPECT_EQ(p[1].m_model, "Model B");
    EXPECT_EQ(p[1].m_serial, "Serial B");

    // Commands to it succeed without reaching the controller.
    bus.Controller(1).received.clear();
    const std::uint8_t off = CMD_OUTPUT_OFF;
    EXPECT_EQ(p[1].Transact(&off, 1, COMMAND_TIMEOUT_MS), LINK_OK);
    EXPECT_TRUE(bus.Controller(1).received.empty());
}

namespace {

// One discovery step made to fail. inject sets the fault on a controller's fault block. leftOpen
// says whether the port was already open when the step failed, which holds for the description,
// serial and configuration faults.
struct StepFault {
    const char* step;
    void (*inject)(ControllerFaults&);
    std::string_view message;       // panel A's, before Demo Mode
    std::string_view laterMessage;  // a later panel's, beside a live panel A
    bool leftOpen;
};

// The four port-setup faults share the setup text; the description, serial and configuration
// faults each have their own.
const StepFault STEP_FAULTS[] = {
    {"open", [](ControllerFaults& f) { f.openStatus = TransportStatus::NotFound; }, SETUP_TEXT, LATER_SETUP_TEXT,
     false},
    {"baud rate", [](ControllerFaults& f) { f.baudRateStatus = TransportStatus::BaudRateRefused; }, SETUP_TEXT,
     LATER_SETUP_TEXT, false},
    {"line settings", [](ControllerFaults& f) { f.lineSettingsStatus = TransportStatus::SettingRefused; }, SETUP_TEXT,
     LATER_SETUP_TEXT, false},
    {"flow control", [](ControllerFaults& f) { f.flowControlStatus = TransportStatus::SettingRefused; }, SETUP_TEXT,
     LATER_SETUP_TEXT, false},
    {"description", [](ControllerFaults& f) { f.descriptionMissing = true; }, MODEL_TEXT, LATER_MODEL_TEXT, true},
    {"serial", [](ControllerFaults& f) { f.serialMissing = true; }, SERIAL_TEXT, LATER_SERIAL_TEXT, true},
    {"configuration", [](ControllerFaults& f) { f.silentToAll = true; }, CONFIG_TEXT, LATER_CONFIG_TEXT, true},
};

}  // namespace

TEST_F(Discovery, PanelAFailingAnyStepShowsItsBoxThenDemoMode)
{
    for (const StepFault& fault : STEP_FAULTS) {
        SCOPED_TRACE(fault.step);
        // Each fault runs on a fresh fixture, so ports and recorded boxes from one case cannot
        // leak into the next. Panel A's failure gives its error box and then the demo notice. The
        // record ends with demo values, serial 1234567 and count 4, and its port stays open only
        // when leftOpen says so.
        LinkFixture fresh;
        fault.inject(fresh.bus.AddController("Model A", "Serial A").faults);
        Panels panels(fresh.link);
        DiscoverPanels(panels.records, fresh.link, MAIN_WINDOW);

        ASSERT_EQ(fresh.prompts.messages.size(), 2u);
        ExpectErrorBox(fresh.prompts.messages[0], fault.message);
        EXPECT_EQ(fresh.prompts.messages[1].text, "Orvex Reror controller is not found on USB.\nApplication is in Demo Mode.");
        EXPECT_TRUE(panels.records[0].m_simulated);
        EXPECT_EQ(panels.records[0].m_open, fault.leftOpen);
        EXPECT_EQ(fresh.bus.IsOpen(0), fault.leftOpen);
        EXPECT_EQ(panels.records[0].m_serial, "1234567");
        EXPECT_EQ(panels.records[0].m_deviceCount, 4);
    }
}

TEST_F(Discovery, ALaterControllerFailingKeepsWhatItHadRead)
{
    for (const StepFault& fault : STEP_FAULTS) {
        SCOPED_TRACE(fault.step);
        LinkFixture fresh;
        fresh.bus.AddController("Model A", "Serial A");
        fault.inject(fresh.bus.AddController("Model B", "Serial B").faults);
        Panels panels(fresh.link);
        DiscoverPanels(panels.records, fresh.link, MAIN_WINDOW);

        ASSERT_EQ(fresh.prompts.messages.size(), 1u);
        ExpectErrorBox(fresh.prompts.messages[0], fault.laterMessage);
        EXPECT_FALSE(panels.records[0].m_simulated);
        EXPECT_TRUE(panels.records[1].m_simulated);
        // What was read before the failure is kept. A configuration failure means model and serial
        // were both read, a serial failure means only the model was, and an earlier failure means
        // neither. For the serial row, modelRead is true and serialRead false, so B keeps Model B
        // and an empty serial.
        const bool serialRead = fault.message == CONFIG_TEXT;
        const bool modelRead = serialRead || fault.message == SERIAL_TEXT;
        EXPECT_EQ(panels.records[1].m_model, modelRead ? "Model B" : "");
        EXPECT_EQ(panels.records[1].m_serial, serialRead ? "Serial B" : "");
    }
}

TEST_F(Discovery, MoreThanFourControllersOpenOnlyTheFirstFour)
{
    for (const char* name : {"A", "B", "C", "D", "E"})
        Attach(name);
    CReror* p = Discover();

    EXPECT_TRUE(prompts.messages.empty());
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(p[i].m_simulated) << i;
        EXPECT_EQ(p[i].m_deviceCount, 4) << i;
    }
    EXPECT_EQ(p[3].m_serial, "Serial D");
    EXPECT_FALSE(bus.IsOpen(4));
    EXPECT_TRUE(bus.Controller(4).received.empty());
    EXPECT_EQ(bus.enumerateCalls, 1) << "the ports are scanned once for all panels";
}

TEST_F(Discovery, ConnectionsOpenedBeforeDemoModeAreClosedWithTheRecords)
{
    // Panel A fails at its configuration read and sends discovery into demo mode. B is still
    // opened and set up, but the demo table then overrides it, and its port stays open until the
    // records are destroyed.
    Attach("A").faults.silentToAll = true;
    Attach("B");
    CReror* p = Discover();
    EXPECT_TRUE(p[1].m_simulated);  // the Demo Mode table overrides the live panel B
    EXPECT_TRUE(bus.IsOpen(1));
    // Destroying the records is what closes both ports, including A's, which the failed
    // configuration read left open.
    panels.reset();
    EXPECT_FALSE(bus.IsOpen(0));
    EXPECT_FALSE(bus.IsOpen(1));
}

TEST_F(Discovery, IdentityStringsAreKeptToTheirFirst255BytesUpToAnyZeroByte)
{
    // The model is 300 bytes and the serial is seven bytes with a zero at index 2. The
    // length-taking std::string constructor keeps that zero and the tail after it.
    bus.AddController(std::string(300, 'd'), std::string("S1\0tail", 7));
    CReror* p = Discover();
    ASSERT_FALSE(p[0].m_simulated);
    EXPECT_EQ(p[0].m_model, std::string(255, 'd'));
    EXPECT_EQ(p[0].m_serial, "S1");
}
