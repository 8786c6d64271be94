// Charts saved as files, by the library and by verrinctl.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcessEnvironment>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "ChartFile.h"
#include "ChartPicture.h"
#include "CtlProcess.h"
#include "ProfileFile.h"

namespace {

// The steps total 180 s, and the middle step is flagged as a pause.
std::vector<ProfileStep> Sample()
{
    return {Step(60, 20, 40), Step(30, 100, 0, 0, 0, true), Step(90, 0, 75)};
}

// The file parses as XML with an <svg> root, and Qt SVG can draw it.
void ExpectValidSvg(const QString& path, QSize size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // The first start element must be the root, so checking its name proves the root is <svg>.
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QLatin1String("svg"));
    // The reader is drained to the end so that hasError covers the whole document, not just the
    // root.
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    QSvgRenderer renderer(path);
    EXPECT_TRUE(renderer.isValid());
    // The viewBox size must equal the size asked for.
    EXPECT_EQ(renderer.viewBox().size(), size);
}

TEST(ChartFile, PngAndSvgComeOutAtTheAskedSize)
{
    QTemporaryDir folder;
    // The scene keeps only a pointer to the timeline, so the timeline must be rebuilt and stay
    // alive while the scene is saved.
    ProfileTimeline timeline;
    const std::vector<ProfileStep> steps = Sample();
    timeline.Rebuild(steps);
    ChartScene scene;
    scene.steps = steps;
    scene.timeline = &timeline;

    // The upper-case extension shows the .png match ignores case. An empty returned string means
    // the save succeeded.
    const QString png = folder.filePath("chart.PNG");
    EXPECT_EQ(SaveChartFile(png, {800, 450}, scene, ChartPalette(false)), QString());
    EXPECT_EQ(QImage(png).size(), QSize(800, 450));

    const QString svg = folder.filePath("chart.svg");
    EXPECT_EQ(SaveChartFile(svg, {640, 300}, scene, ChartPalette(true)), QString());
    ExpectValidSvg(svg, {640, 300});

    EXPECT_EQ(SaveChartFile(folder.filePath("chart.jpg"), {640, 300}, scene, ChartPalette(false)),
              "A chart is saved as .png or .svg.");
    // A folder that does not exist must yield some message; its wording is not fixed.
    EXPECT_NE(SaveChartFile(folder.filePath("missing/chart.png"), {640, 300}, scene, ChartPalette(false)), QString());
    // A rejected format must leave no file behind.
    EXPECT_FALSE(QFile::exists(folder.filePath("chart.jpg")));
}

struct CtlChartCase {
    // The arguments follow the profile on the verrinctl command line.
    QStringList arguments;  // after "chart PROFILE"
    int exitCode;
    QString errorStart;      // of the message on stderr
    QString output;          // the file that must come out, empty for none
    // The expected size is checked only when an output file is named.
    QSize size;
};

TEST(ChartFile, VerrinctlDrawsTheChartWithoutADisplay)
{
    QTemporaryDir folder;
    const QString profile = folder.filePath("ramp.profile");
    ASSERT_EQ(WriteProfileFile(profile.toStdString(), Sample()).status, FileStatus::Ok);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With the display variables removed, verrinctl has to draw without any display server.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("XDG_RUNTIME_DIR");

    // With no flags the chart is 1200 by 600. Giving only --height keeps the width at 1200. A
    // width of 12 and a missing output file are both rejected with exit code 2.
    const CtlChartCase cases[] = {
        {{folder.filePath("a.png")}, 0, "", folder.filePath("a.png"), {1200, 600}},
        {{folder.filePath("b.png"), "--width", "640", "--height", "360"}, 0, "", folder.filePath("b.png"), {640, 360}},
        {{folder.filePath("c.svg"), "--height", "300"}, 0, "", folder.filePath("c.svg"), {1200, 300}},
        {{folder.filePath("d.gif")}, 2, "verrinctl: the chart's file name must end in .svg or .png", "", {}},
        {{folder.filePath("e.png"), "--width", "12"}, 2, "verrinctl: --width takes a number of pixels", "", {}},
        {{}, 2, "verrinctl: chart takes a profile and an output file", "", {}},
    };
    for (const CtlChartCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CtlResult result = RunCtl(VERRINCTL_PROGRAM, QStringList{"chart", profile} + c.arguments, environment);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        // Success must leave stderr empty; a failure's message is matched only by its start.
        if (c.exitCode == 0)
            EXPECT_EQ(result.err, "") << "nothing on stderr but failures";
        else
            EXPECT_TRUE(result.err.startsWith(c.errorStart)) << result.err.toStdString();
        // The file is checked by its extension, so an empty output skips both checks.
        if (c.output.endsWith(".png"))
            EXPECT_EQ(QImage(c.output).size(), c.size);
        else if (c.output.endsWith(".svg"))
            ExpectValidSvg(c.output, c.size);
    }

    const CtlResult missing =
        RunCtl(VERRINCTL_PROGRAM, {"chart", folder.filePath("none.profile"), folder.filePath("f.png")}, environment);
    // A profile that cannot be read gives exit code 5, with a message that names its path, and no
    // chart file.
    EXPECT_EQ(missing.exitCode, 5);
    EXPECT_TRUE(missing.err.startsWith("verrinctl: " + folder.filePath("none.profile") + ": ")) << missing.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath("f.png")));
}

}  // namespace
