#include <algorithm>
#include <optional>
#include <vector>

#include "CReror.h"
#include "DiscoveryMessages.h"
#include "SimulatedPanelText.h"

namespace {

// Every controller runs at 57600 baud, 8 data bits, no parity, one stop bit,
// with no handshake. A write that takes longer than a second gives up.
constexpr LinkSettings CONTROLLER_LINK{57600, 8, Parity::None, StopBits::One, FlowControl::None, 1000};

// The identity strings are kept to at most 255 bytes, up to any zero byte,
// as the controller's USB string descriptors hold them.
constexpr std::size_t IDENTITY_MAX_LENGTH = 255;

// Records exist for panels A to D only. With more controllers attached the
// first four in the bus's order become panels A to D, the rest are never
// opened, and panel A's count says four.
constexpr std::uint32_t MAX_PANELS = 4;

bool TakeIdentityString(const std::optional<std::string>& reported, std::string& into)
{
    if (!reported)
        return false;
    into = reported->substr(0, std::min(reported->find('\0'), IDENTITY_MAX_LENGTH));
    return true;
}

struct DemoPanel {
    const char* model;
    const char* serial;
    const char* rerorSerial;
    std::uint8_t triggerLevel;
    std::uint8_t powerOnEnabled;
    std::uint8_t powerOnLevel;
};

constexpr DemoPanel DEMO_PANELS[MAX_PANELS] = {
    {"Reror One", "1234567", "1000101", 192, 1, 64},
    {"Reror Two", "7654321", "1000102", 255, 0, 127},
    {"Reror Three", "2468024", "1000103", 255, 0, 127},
    {"Reror Four", "1357901", "1000104", 255, 0, 127},
};

}  // namespace

void CReror::Fail(const std::string& text)
{
    m_link.prompts.ShowMessage({text, Tr(DISCOVERY_ERROR_CAPTION), MessageIcon::None, nullptr});
    m_simulated = true;
}

void CReror::OpenReror(std::uint32_t device)
{
    std::vector<ControllerIdentity> controllers;
    if (m_link.transport.Enumerate(controllers) != TransportStatus::Ok)
        controllers.clear();
    m_deviceCount = static_cast<std::int32_t>(controllers.size());
    if (m_deviceCount == 0)
        return Fail(DemoModeText(MSG_NOT_FOUND));
    if (device >= controllers.size())
        return Fail(DemoModeText(MSG_SETUP_FAILED));
    OpenReror(device, controllers[device]);
}

void CReror::OpenReror(std::uint32_t device, const ControllerIdentity& identity, std::optional<int> laterPanel)
{
    const auto fail = [&](const char* failure, const OpenRefusal& refusal = {}) {
        Fail(laterPanel ? SimulatedPanelText(failure, *laterPanel, identity.port, refusal) : DemoModeText(failure));
    };
    if (ConfigureLink(device) != LINK_OK)
        return fail(MSG_SETUP_FAILED, m_link.transport.LastOpenRefusal());
    if (!TakeIdentityString(identity.description, m_model))
        return fail(MSG_MODEL_FAILED);
    if (!TakeIdentityString(identity.serial, m_serial))
        return fail(MSG_SERIAL_FAILED);
    m_simulated = false;
    if (ReadConfig() != LINK_OK)
        return fail(MSG_CONFIG_READ_FAILED);
}

// Opens the controller with its link settings in force; a connection whose
// settings could not all be applied is not kept open.
LinkStatus CReror::ConfigureLink(std::uint32_t device)
{
    const TransportStatus status = m_link.transport.Open(device, CONTROLLER_LINK, m_connection);
    if (status != TransportStatus::Ok)
        return LinkStatusOf(status);
    m_open = true;
    return LINK_OK;
}

// The gone connection is kept until a new one is set up: every command to
// a record that is not simulated needs a connection, and a gone one fails
// them at once.
CReror::SetUp CReror::SetUpAgain(std::uint32_t device, const ControllerIdentity& identity)
{
    FinishPosted();
    std::string serial;
    std::string model;
    if (m_simulated || !TakeIdentityString(identity.serial, serial) || serial != m_serial ||
        !TakeIdentityString(identity.description, model))
        return SetUp::NotOpened;
    std::unique_ptr<IConnection> gone = std::move(m_connection);
    if (ConfigureLink(device) != LINK_OK) {
        m_connection = std::move(gone);
        return SetUp::NotOpened;
    }
    // What the program holds for the trigger and power-on outlives the
    // controller's own idea of them: it is sent back once the link is up.
    const RerorConfig held = m_config;
    if (ReadConfigReply() != LINK_OK) {
        m_connection = std::move(gone);
        return SetUp::NotAnswered;
    }
    m_config.triggerArmed = held.triggerArmed;
    m_config.triggerLevel = held.triggerLevel;
    m_config.powerOnEnabled = held.powerOnEnabled;
    m_config.powerOnLevel = held.powerOnLevel;
    m_model = model;
    SetLinkState(LinkState::Live, LINK_OK);
    return SetUp::Taken;
}

void ApplyDemoMode(CReror (&panels)[4])
{
    for (std::uint32_t i = 0; i < MAX_PANELS; ++i) {
        const DemoPanel& demo = DEMO_PANELS[i];
        CReror& panel = panels[i];
        panel.m_simulated = true;
        panel.m_deviceCount = MAX_PANELS;
        panel.m_model = demo.model;
        panel.m_serial = demo.serial;
        panel.m_config.rerorSerial = {};
        std::copy_n(demo.rerorSerial, 7, panel.m_config.rerorSerial.begin());
        panel.m_config.triggerArmed = 0;
        panel.m_config.triggerLevel = demo.triggerLevel;
        panel.m_config.powerOnEnabled = demo.powerOnEnabled;
        panel.m_config.powerOnLevel = demo.powerOnLevel;
        panel.m_config.maxPwm = 255;
        panel.m_config.maxTemp = 100;
        if (i == 0)
            panel.m_config.coeffA = 0.0f;
        panel.m_config.coeffB = 1.0f;
        panel.m_config.coeffC = 0.0f;
    }
}

// The system's ports are scanned once for all four panels: a scan can take
// tens of milliseconds, and the list cannot be trusted to stay the same
// between scans anyway.
void DiscoverPanels(CReror (&panels)[4], const RerorLink& link, WindowRef owner)
{
    std::vector<ControllerIdentity> controllers;
    if (link.transport.Enumerate(controllers) != TransportStatus::Ok)
        controllers.clear();
    const auto found = static_cast<std::uint32_t>(controllers.size());

    if (found == 0) {
        panels[0].m_simulated = true;
    } else {
        const std::uint32_t used = std::min(found, MAX_PANELS);
        for (std::uint32_t i = 0; i < used; ++i) {
            panels[i].m_deviceCount = static_cast<std::int32_t>(used);
            const bool aLive = i > 0 && !panels[0].m_simulated;
            panels[i].OpenReror(i, controllers[i], aLive ? std::optional<int>(static_cast<int>(i)) : std::nullopt);
        }
    }

    if (panels[0].m_simulated) {
        ApplyDemoMode(panels);
        link.prompts.ShowMessage({Tr(MSG_DEMO_MODE), Tr(DEMO_MODE_CAPTION), MessageIcon::Exclamation, owner});
    }
}
