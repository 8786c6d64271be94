// Serves one emulated panel controller on a pseudo-terminal until killed.
// Prints the terminal's path, which the host then opens as its serial port.
//
//   reror-emulator [--description TEXT] [--serial TEXT] [--silent] [--ack BYTE]
//                  [--short N] [--delay MS] [--vanish-after MS]

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "PtyController.h"

namespace {

struct Options {
    std::string description = "Reror Emulator";
    std::string serial = "EMU0001";
    ControllerFaults faults;
    std::optional<std::uint32_t> vanishAfterMs;
};

unsigned long Number(const char* text)
{
    return std::strtoul(text, nullptr, 0);
}

bool Parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--silent") {
            options.faults.silentToAll = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        if (name == "--description")
            options.description = value;
        else if (name == "--serial")
            options.serial = value;
        else if (name == "--ack")
            options.faults.ackByte = static_cast<std::uint8_t>(Number(value));
        else if (name == "--short")
            options.faults.shortReplyBy = static_cast<int>(Number(value));
        else if (name == "--delay")
            options.faults.replyDelayMs = static_cast<std::uint32_t>(Number(value));
        else if (name == "--vanish-after")
            options.vanishAfterMs = static_cast<std::uint32_t>(Number(value));
        else
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, options)) {
        std::cerr << "usage: reror-emulator [--description TEXT] [--serial TEXT] [--silent] [--ack BYTE]"
                     " [--short N] [--delay MS] [--vanish-after MS]\n";
        return 2;
    }

    // Block the stop signals before the serving thread starts, so that only
    // the main thread takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    PtyController controller(options.description, options.serial);
    controller.WithModel([&](ControllerModel& model) { model.faults = options.faults; });
    std::cout << controller.Path() << std::endl;

    if (options.vanishAfterMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(*options.vanishAfterMs));
        controller.Vanish();
    }
    int signal = 0;
    sigwait(&stopSignals, &signal);
    return 0;
}
