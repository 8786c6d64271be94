// The controller link against a hostile controller: every answer, its length
// and its timing, every transport failure and every identity string come from the
// fuzzer. Discovery runs first, then a run of operations on the four records.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <iterator>

#include "CReror.h"
#include "FuzzCheck.h"
#include "EmulatorBus.h"
#include "FakeClock.h"
#include "Opcodes.h"
#include "RecordingPrompts.h"

namespace {

// Every transport failure except Ok. It is picked from for injected statuses and used again by
// CheckStatus.
constexpr TransportStatus FAILURES[] = {TransportStatus::Gone,           TransportStatus::WriteFailed,
                                       TransportStatus::SettingRefused, TransportStatus::IoFailed,
                                       TransportStatus::BaudRateRefused, TransportStatus::WriteTimedOut,
                                       TransportStatus::NotFound};

TransportStatus SomeStatus(FuzzedDataProvider& fuzz)
{
    // One fuzzer bit chooses between Ok and a listed failure.
    return fuzz.ConsumeBool() ? TransportStatus::Ok : fuzz.PickValueInArray(FAILURES);
}

void MakeHostile(FuzzedDataProvider& fuzz, ControllerModel& controller)
{
    ControllerFaults& faults = controller.faults;
    faults.openStatus = SomeStatus(fuzz);
    faults.baudRateStatus = SomeStatus(fuzz);
    faults.lineSettingsStatus = SomeStatus(fuzz);
    faults.flowControlStatus = SomeStatus(fuzz);
    faults.descriptionMissing = fuzz.ConsumeBool();
    faults.serialMissing = fuzz.ConsumeBool();
    // Runs for each request the controller answers. Fuzz and faults are taken by reference, so
    // both must outlive the bus's use of this controller.
    faults.hostileAnswer = [&fuzz, &faults](const std::vector<std::uint8_t>&) {
        // About one write in eight fails.
        faults.writeStatus = fuzz.ConsumeIntegralInRange(0, 7) == 0 ? fuzz.PickValueInArray(FAILURES) : TransportStatus::Ok;
        faults.replyDelayMs = fuzz.ConsumeIntegralInRange<std::uint32_t>(0, 6000);
        return fuzz.ConsumeBytes<std::uint8_t>(fuzz.ConsumeIntegralInRange(0, 64));
    };
}

// A status is success, a time-out, a wrong acknowledgement or, after a
// refused write, the transport's failure.
void CheckStatus(LinkStatus status, bool mayCarryTransportFailure)
{
    // A status counts as a transport failure when it equals the mapping of any listed failure.
    const bool isTransportFailure = std::any_of(std::begin(FAILURES), std::end(FAILURES), [&](TransportStatus failure) {
        return LinkStatusOf(failure) == status;
    });
    FUZZ_CHECK(status == LINK_OK || status == LINK_TIMEOUT || status == LINK_BAD_ACK ||
               (mayCarryTransportFailure && isTransportFailure));
}

void RunOperation(FuzzedDataProvider& fuzz, CReror& reror)
{
    std::uint8_t values[25] = {};
    std::uint8_t pots[50] = {};
    // Sentinel values show whether a failed read wrote to its outputs.
    std::uint8_t volatileValue = 1, nonVolatileValue = 2;
    switch (fuzz.ConsumeIntegralInRange(0, 7)) {
    case 0: {
        std::uint8_t command[3] = {fuzz.ConsumeIntegral<std::uint8_t>(), fuzz.ConsumeIntegral<std::uint8_t>(),
                                   fuzz.ConsumeIntegral<std::uint8_t>()};
        // The command is sent as 1 to 3 of its bytes.
        const auto count = fuzz.ConsumeIntegralInRange<std::uint32_t>(1, 3);
        return CheckStatus(reror.Transact(command, count, COMMAND_TIMEOUT_MS), true);
    }
    case 1:
        return CheckStatus(reror.WritePots(values), true);
    case 2:
        return CheckStatus(reror.BurnPots(values), true);
    case 3:
        // Reads pass false: only operations that write may report a transport failure.
        return CheckStatus(reror.ReadConfig(), false);
    case 4:
        return CheckStatus(reror.WriteConfig(), true);
    case 5: {
        const LinkStatus status = reror.ReadPot(fuzz.ConsumeIntegral<std::uint8_t>(), volatileValue, nonVolatileValue);
        CheckStatus(status, false);
        // A failed read leaves the outputs alone.
        FUZZ_CHECK(status == LINK_OK || (volatileValue == 1 && nonVolatileValue == 2));
        return;
    }
    case 6:
        return CheckStatus(reror.ReadPots(pots), false);
    default:
        return CheckStatus(reror.Resync(), false);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider fuzz(data, size);
    // The fake clock's starting time comes from the input.
    FakeClock clock(fuzz.ConsumeIntegral<std::uint32_t>());
    EmulatorBus bus(clock);
    RecordingPrompts prompts;
    const RerorLink link{bus, clock, prompts};

    // Up to six controllers, more than the four panel records.
    const int controllers = fuzz.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < controllers; ++i) {
        ControllerModel& controller =
            bus.AddController(fuzz.ConsumeRandomLengthString(300), fuzz.ConsumeRandomLengthString(300));
        MakeHostile(fuzz, controller);
    }
    bus.enumerateStatus = SomeStatus(fuzz);

    // All four records share one link, bus and clock.
    CReror panels[4] = {CReror(link), CReror(link), CReror(link), CReror(link)};
    DiscoverPanels(panels, link, nullptr);
    for (const CReror& panel : panels)
        FUZZ_CHECK(panel.m_model.size() <= 255 && panel.m_serial.size() <= 255);
    // A simulated panel A must have put up a message containing "Demo Mode".
    FUZZ_CHECK(!panels[0].m_simulated || prompts.messages.back().text.find("Demo Mode") != std::string::npos);

    // At most 64 operations, stopping early once the input is used up.
    for (int step = 0; step < 64 && fuzz.remaining_bytes() > 0; ++step) {
        const int index = fuzz.ConsumeIntegralInRange(0, 4);
        // Index 4 makes one of the added controllers vanish instead of running an operation.
        if (index == 4) {
            if (controllers > 0)
                bus.Vanish(fuzz.ConsumeIntegralInRange(0, controllers - 1));
            continue;
        }
        RunOperation(fuzz, panels[index]);
    }
    return 0;
}
