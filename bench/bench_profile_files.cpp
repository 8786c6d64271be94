// Opening and saving a profile of 100,000 steps (2.4 MB) through the window's
// Open and Save buttons: the time until the list is filled and drawn, and the
// time a save takes.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QApplication>
#include <QTreeView>

#include "BenchWindow.h"
#include "ProfileFile.h"
#include "ResourceIds.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Times five rounds of opening a generated 100,000-step profile through the demo window and saving
// it back, using the offscreen Qt platform unless another is already set. Before each OpenProfile
// or SaveProfile call, its path is pushed onto the window's prompts as the file answer. Open time
// runs until the step list has been scrolled to its end and repainted; save time covers the call
// alone. The program prints the best and worst time of each, and exits 1 unless every round left
// the list with STEPS rows and a saved file byte-equal to the source.
constexpr int STEPS = 100000;
constexpr int ROUNDS = 5;

// Elapsed milliseconds on the steady clock, kept as a double so sub-millisecond parts survive.
double MsSince(SteadyClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// A file that cannot be opened yields an empty vector.
std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    // The process id in the folder name keeps simultaneous runs from sharing files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("verrin-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string source = (folder / "source.profile").string();
    const std::string saved = (folder / "saved.profile").string();

    std::vector<ProfileStep> steps(STEPS);
    // Fields cycle with i, so the steps differ; for example, i=7 gives 7, 7, 49, 91, 93 and flag
    // 0, and every fifth step has its flag set.
    for (int i = 0; i < STEPS; ++i)
        steps[static_cast<std::size_t>(i)] = {i % 3600, i % 101, (i * 7) % 101, (i * 13) % 101, 100 - i % 101,
                                              static_cast<std::uint8_t>(i % 5 == 0), {}};
    WriteProfileFile(source, steps);

    DemoWindow demo;
    demo.window.OnInitDialog();
    demo.window.show();
    QTreeView* list = demo.window.findChild<QTreeView*>("stepList");

    // Best starts at 1e9 ms so the first round always replaces it.
    double openBest = 1e9, openWorst = 0, saveBest = 1e9, saveWorst = 0;
    bool same = true;
    for (int round = 0; round < ROUNDS; ++round) {
        demo.prompts.fileAnswers.push_back(source);
        const SteadyClock::time_point openStart = SteadyClock::now();
        demo.window.OpenProfile();
        // Scrolling, repainting and processing events make the open time include drawing the rows,
        // not just filling the model.
        list->scrollToBottom();
        list->viewport()->repaint();
        QApplication::processEvents();
        const double open = MsSince(openStart);

        demo.prompts.fileAnswers.push_back(saved);
        const SteadyClock::time_point saveStart = SteadyClock::now();
        demo.window.SaveProfile();
        const double save = MsSince(saveStart);

        // Once any round fails the check, same stays false.
        same = same && list->model()->rowCount() == STEPS && FileBytes(saved) == FileBytes(source);
        openBest = std::min(openBest, open);
        openWorst = std::max(openWorst, open);
        saveBest = std::min(saveBest, save);
        saveWorst = std::max(saveWorst, save);
    }
    std::filesystem::remove_all(folder);

    std::printf("profile of %d steps, %ju bytes, %d rounds\n", STEPS,
                static_cast<std::uintmax_t>(STEPS * PROFILE_STEP_SIZE), ROUNDS);
    std::printf("Open, list filled and drawn: best %.1f ms, worst %.1f ms (goal < 1000 ms)\n", openBest, openWorst);
    std::printf("Save, written and flushed:   best %.1f ms, worst %.1f ms (goal < 200 ms)\n", saveBest, saveWorst);
    std::printf("saved file equals the opened one: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
