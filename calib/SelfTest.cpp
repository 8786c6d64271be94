#include "SelfTest.h"

#include "CReror.h"
#include "ConsoleMessages.h"
#include "Opcodes.h"
#include "PanelCommands.h"

namespace {

constexpr std::uint8_t SELFTEST_LEVEL = 32;
constexpr std::uint8_t LIT_WIPER = 128;
constexpr std::uint32_t STEP_MS = 1000;

std::int32_t SetPot(CReror& panel, int pot, std::uint8_t value)
{
    const std::uint8_t bytes[] = {CMD_SET_POT, static_cast<std::uint8_t>(pot), value};
    return panel.Transact(bytes, sizeof bytes, COMMAND_TIMEOUT_MS);
}

}  // namespace

void RunSelfTest(const ConsoleContext& context, const PotLitNotice& potLit)
{
    const auto notice = [&potLit](int pot) {
        if (potLit)
            potLit(pot);
    };
    CReror& panel = context.panel;

    const std::uint8_t zeros[POT_COUNT] = {};
    if (panel.WritePots(zeros) != 0)
        context.Show(MSG_SELFTEST_FAILURE);
    if (SendOutputOn(panel, SELFTEST_LEVEL) != 0)
        context.Show(MSG_SELFTEST_FAILURE);
    context.clock.SleepMs(STEP_MS);

    for (int pot = 0; pot < POT_COUNT; ++pot) {
        notice(pot);
        SetPot(panel, pot, LIT_WIPER);
        context.clock.SleepMs(STEP_MS);
        SetPot(panel, pot, 0);
    }
    notice(NO_POT_LIT);

    context.clock.SleepMs(STEP_MS);
    SendOutputOff(panel);
}
