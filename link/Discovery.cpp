#include <algorithm>

#include "CReror.h"
#include "DiscoveryMessages.h"

namespace {

constexpr std::uint32_t LINK_READ_TIMEOUT_MS = 0;
constexpr std::uint32_t LINK_WRITE_TIMEOUT_MS = 1000;
constexpr std::uint32_t LINK_BAUD_RATE = 57600;
constexpr std::uint16_t LINK_LINE_CONTROL = 0x0800;  // 8 data bits, no parity, 1 stop bit

// Records exist for panels A to D only. With more controllers attached the
// first four in the bus's order become panels A to D, the rest are never
// opened, and panel A's count says four.
constexpr std::uint32_t MAX_PANELS = 4;

bool ReadProductString(IBus& bus, std::uint32_t device, std::uint32_t flag, std::string& into)
{
    char buffer[BUS_MAX_STRING] = {};
    if (bus.GetProductString(device, buffer, flag) != BUS_SUCCESS)
        return false;
    buffer[BUS_MAX_STRING - 1] = '\0';
    into = buffer;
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

void CReror::Fail(const char* text)
{
    m_link.prompts.ShowMessage({text, DISCOVERY_ERROR_CAPTION, MessageIcon::None, nullptr});
    m_simulated = true;
}

void CReror::OpenReror(std::uint32_t device)
{
    if (m_deviceCount == 0)
        return Fail(MSG_NOT_FOUND);
    if (m_link.bus.Open(device, m_handle) != BUS_SUCCESS)
        return Fail(MSG_SETUP_FAILED);
    if (ConfigureLink() != 0) {
        // Never marked open, so nothing else would close it.
        m_link.bus.Close(m_handle);
        return Fail(MSG_SETUP_FAILED);
    }
    if (!ReadProductString(m_link.bus, device, BUS_RETURN_DESCRIPTION, m_model))
        return Fail(MSG_MODEL_FAILED);
    if (!ReadProductString(m_link.bus, device, BUS_RETURN_SERIAL_NUMBER, m_serial))
        return Fail(MSG_SERIAL_FAILED);
    m_simulated = false;
    if (ReadConfig() != 0)
        return Fail(MSG_CONFIG_FAILED);
}

std::int32_t CReror::ConfigureLink()
{
    IBus& bus = m_link.bus;
    if (bus.SetTimeouts(LINK_READ_TIMEOUT_MS, LINK_WRITE_TIMEOUT_MS) != BUS_SUCCESS)
        return 1;
    if (bus.SetBaudRate(m_handle, LINK_BAUD_RATE) != BUS_SUCCESS)
        return 1;
    if (bus.SetLineControl(m_handle, LINK_LINE_CONTROL) != BUS_SUCCESS)
        return 1;
    const FlowControl flow{BUS_STATUS_INPUT, BUS_FIRMWARE_CONTROLLED, BUS_FIRMWARE_CONTROLLED,
                           BUS_STATUS_INPUT, BUS_STATUS_INPUT, false};
    if (bus.SetFlowControl(m_handle, flow) != BUS_SUCCESS)
        return 1;
    m_open = true;
    return 0;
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

void DiscoverPanels(CReror (&panels)[4], const RerorLink& link, WindowRef owner)
{
    std::uint32_t found = 0;
    if (link.bus.GetNumDevices(found) != BUS_SUCCESS)
        found = 0;

    if (found == 0) {
        panels[0].m_simulated = true;
    } else {
        const std::uint32_t used = std::min(found, MAX_PANELS);
        for (std::uint32_t i = 0; i < used; ++i) {
            panels[i].m_deviceCount = static_cast<std::int32_t>(used);
            panels[i].OpenReror(i);
        }
    }

    if (panels[0].m_simulated) {
        ApplyDemoMode(panels);
        link.prompts.ShowMessage({MSG_DEMO_MODE, DEMO_MODE_CAPTION, MessageIcon::Exclamation, owner});
    }
}
