// Serves one emulated panel controller on a pseudo-terminal until killed.
// Prints the terminal's path, which the host then opens as its serial port.
//
// `reror-emulator --help` lists the options and the faults they inject.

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

constexpr const char* USAGE =
    "usage: reror-emulator [OPTION]...\n"
    "Serves one emulated panel controller on a pseudo-terminal until stopped\n"
    "(Ctrl+C or SIGTERM) and prints the terminal's path first.\n"
    "\n"
    "Identity:\n"
    "  --description TEXT  the controller's description (default \"Reror Emulator\")\n"
    "  --serial TEXT       the USB serial number (default \"EMU0001\")\n"
    "\n"
    "Faults it can show:\n"
    "  --silent            answers no command at all\n"
    "  --ack BYTE          acknowledges with BYTE instead of 0x7F\n"
    "  --short N           cuts N bytes from the end of every fixed-size reply\n"
    "  --delay MS          answers MS milliseconds after each command\n"
    "  --vanish-after MS   closes its terminal MS milliseconds after starting,\n"
    "                      as an unplugged controller does\n"
    "\n"
    "  -h, --help          prints this text and exits\n";

struct Options {
    std::string description = "Reror Emulator";
    std::string serial = "EMU0001";
    ControllerFaults faults;
    std::optional<std::uint32_t> vanishAfterMs;
};

// Base 0 reads "0x" as hex, a leading 0 as octal and anything else as decimal. Text that is not a
// number gives 0 with no error, and callers cut the result to their field's width: --ack 0x17F
// (383) becomes 0x7F, and --ack 0 leaves the plain 0x7F acknowledgement.
unsigned long Number(const char* text)
{
    return std::strtoul(text, nullptr, 0);
}

// Every option but --silent takes the next argument as its value. An option with no value left, or
// an unknown name, fails the whole parse. A repeated option keeps its last value.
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
    // Help is looked for before parsing, so -h or --help anywhere wins over options that would not
    // parse.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << USAGE;
            return 0;
        }
    }
    Options options;
    // Exit status 2 is for a usage error, with the usage text on stderr.
    if (!Parse(argc, argv, options)) {
        std::cerr << USAGE;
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
    // The faults are in place before the path is printed, so a host that learns the path from the
    // output meets the faulty controller from its first command.
    controller.WithModel([&](ControllerModel& model) { model.faults = options.faults; });
    std::cout << controller.Path() << std::endl;

    // While this sleeps, Ctrl+C or SIGTERM stays pending because it is blocked. sigwait then takes
    // it at once, after the vanish.
    if (options.vanishAfterMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(*options.vanishAfterMs));
        controller.Vanish();
    }
    int signal = 0;
    // Returning from main destroys the controller. Its destructor calls Vanish, which does nothing
    // more if the controller already vanished.
    sigwait(&stopSignals, &signal);
    return 0;
}
