#include "SelfTest.h"

#include "CReror.h"
#include "ConsoleMessages.h"
#include "Opcodes.h"
#include "PanelCommands.h"

namespace {

constexpr std::uint8_t SELFTEST_LEVEL = 32;
constexpr std::uint8_t LIT_WIPER = 128;
constexpr std::uint32_t STEP_MS = 1000;

}  // namespace

void RunSelfTest(const ConsoleContext& context, const PotLitNotice& potLit)
{
    const auto notice = [&potLit](int pot) {
        if (potLit)
            potLit(pot);
    };
    CReror& panel = context.panel;

    const std::uint8_t zeros[POT_COUNT] = {};
    if (panel.WritePots(zeros) != LINK_OK)
        context.Show(MSG_SELFTEST_FAILURE);
    if (SendOutputOn(panel, SELFTEST_LEVEL) != LINK_OK)
        context.Show(MSG_SELFTEST_FAILURE);
    context.clock.SleepMs(STEP_MS);

    for (int pot = 0; pot < POT_COUNT; ++pot) {
        notice(pot);
        SendSetPot(panel, static_cast<std::uint8_t>(pot), LIT_WIPER);
        context.clock.SleepMs(STEP_MS);
        SendSetPot(panel, static_cast<std::uint8_t>(pot), 0);
    }
    notice(NO_POT_LIT);

    context.clock.SleepMs(STEP_MS);
    SendOutputOff(panel);
}
