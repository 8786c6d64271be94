/*
 * Runs the panel self-test as a fixed sequence of panel commands paced by the context's clock,
 * reporting each lit pot through the optional hooks and polling the cancel hook before each pot.
 * The output is switched off on both the completed and the cancelled path.
 */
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

bool RunSelfTest(const ConsoleContext& context, const SelfTestHooks& hooks)
{
    const auto notice = [&hooks](int pot) {
        if (hooks.potLit)
            hooks.potLit(pot);
    };
    CReror& panel = context.panel;

    const std::uint8_t zeros[POT_COUNT] = {};
    // A failed write or switch-on is shown to the operator, and the test goes on.
    if (panel.WritePots(zeros) != LINK_OK)
        context.Show(MSG_SELFTEST_FAILURE);
    if (SendOutputOn(panel, SELFTEST_LEVEL) != LINK_OK)
        context.Show(MSG_SELFTEST_FAILURE);
    context.clock.SleepMs(STEP_MS);

    bool completed = true;
    for (int pot = 0; pot < POT_COUNT; ++pot) {
        if (hooks.cancelled && hooks.cancelled()) {
            completed = false;
            break;
        }
        notice(pot);
        SendSetPot(panel, static_cast<std::uint8_t>(pot), LIT_WIPER);
        context.clock.SleepMs(STEP_MS);
        // Back to 0 before the next pot, so only one pot is lit at a time.
        SendSetPot(panel, static_cast<std::uint8_t>(pot), 0);
    }
    notice(NO_POT_LIT);

    // The last pot's dark second is part of the test; one cancelled ends now.
    if (completed)
        context.clock.SleepMs(STEP_MS);
    SendOutputOff(panel);
    return completed;
}

std::string SelfTestProgressText(int pot)
{
    return Filled(Tr(QT_TRANSLATE_NOOP("Verrin", "Pot %1 of %2")),
                  {std::to_string(pot + 1), std::to_string(POT_COUNT)});
}
