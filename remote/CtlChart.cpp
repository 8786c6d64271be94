/*
 * Handles verrinctl's chart command without the bus. ParseChart checks the arguments into a
 * ChartRequest, then RunChartCommand loads the profile's steps, starts an offscreen Qt application
 * and has SaveChartFile draw a ChartScene into the output file. Usage errors exit with EXIT_USAGE
 * and a profile or output that cannot be read or written exits with EXIT_FILE, each reported as
 * one stderr line.
 */
#include "CtlChart.h"

#include <charconv>
#include <filesystem>
#include <iostream>

#include <QGuiApplication>
#include <QPalette>

#include "ChartFile.h"
#include "CtlCommand.h"
#include "ProfileOpening.h"
#include "ProfileTimeline.h"
#include "ScriptTexts.h"

namespace {

constexpr int DEFAULT_WIDTH = 1200;
constexpr int DEFAULT_HEIGHT = 600;
constexpr int MIN_SIDE = 200;
// Inclusive limits for --width and --height, checked by ReadSide.
constexpr int MAX_SIDE = 10000;

struct ChartRequest {
    std::string profile;
    std::string output;
    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    // Non-empty means the request is unusable; it holds the first problem found.
    std::string error;
};

bool ReadSide(const std::string& text, int& side)
{
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, side);
    // The whole text must be a number in range: "800px" stops early and fails, "150" parses but
    // lies below MIN_SIDE. side may already hold the parsed number on failure, but the caller then
    // gives up on the request.
    return failure == std::errc() && stop == end && side >= MIN_SIDE && side <= MAX_SIDE;
}

ChartRequest ParseChart(const std::vector<std::string>& args)
{
    ChartRequest request;
    std::vector<std::string> files;
    // Starts at 1 because args[0] is the word chart itself.
    for (std::size_t at = 1; at < args.size(); ++at) {
        const std::string& arg = args[at];
        if (arg == "--width" || arg == "--height") {
            int& side = arg == "--width" ? request.width : request.height;
            // A trailing --width with nothing after it and a value out of range give the same
            // message.
            if (at + 1 >= args.size() || !ReadSide(args[at + 1], side)) {
                request.error = arg + " takes a number of pixels from " + std::to_string(MIN_SIDE) + " to " +
                                std::to_string(MAX_SIDE);
                return request;
            }
            // Skips the number just read.
            ++at;
        } else if (arg.starts_with("--")) {
            request.error = "unknown option \"" + arg + "\" for chart";
            return request;
        } else {
            files.push_back(arg);
        }
    }
    // Options may stand anywhere, but exactly two plain words must remain, e.g. chart a.profile
    // out.svg --width 800.
    if (files.size() != 2) {
        request.error = "chart takes a profile and an output file";
        return request;
    }
    request.profile = files[0];
    request.output = files[1];
    // The format is decided by the output name alone, before the profile is opened.
    if (ChartFormatOf(QString::fromStdString(request.output)) == ChartFormat::Unknown)
        request.error = "the chart's file name must end in .svg or .png";
    return request;
}

}  // namespace

bool IsChartCommand(const std::vector<std::string>& args)
{
    return !args.empty() && args[0] == "chart";
}

int RunChartCommand(const std::vector<std::string>& args, int argc, char* argv[])
{
    const ChartRequest request = ParseChart(args);
    if (!request.error.empty()) {
        std::cerr << "verrinctl: " << request.error << " (see verrinctl --help)" << std::endl;
        return EXIT_USAGE;
    }
    ProfileLoad load = LoadProfileSteps(request.profile);
    if (load.status.status != FileStatus::Ok) {
        std::cerr << "verrinctl: " << ProfileFileFailureText(request.profile, load.status) << std::endl;
        return EXIT_FILE;
    }

    // Fonts and painting need a GUI application, though never a display. What
    // Qt would warn of on the way (a desktop session's folders missing) is no
    // failure of the chart's, and a script reads verrinctl's stderr as its
    // one-line failures.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QGuiApplication application(argc, argv);
    ProfileTimeline timeline;
    // The timeline is built from the steps first; scene.timeline holds its address, so it must
    // outlive SaveChartFile.
    timeline.Rebuild(load.steps);
    ChartScene scene;
    scene.steps = load.steps;
    scene.timeline = &timeline;
    scene.panels = PanelsInUse(load.steps);
    // Only the name part is shown, e.g. runs/a.profile gives a.profile.
    scene.fileName = QString::fromStdString(std::filesystem::path(request.profile).filename().string());
    const QString failure = SaveChartFile(QString::fromStdString(request.output), QSize(request.width, request.height),
                                          scene, QPalette());
    if (!failure.isEmpty()) {
        std::cerr << "verrinctl: " << request.output << ": " << failure.toStdString() << std::endl;
        return EXIT_FILE;
    }
    return 0;
}
