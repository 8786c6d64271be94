// Every text an operator reads in the four windows goes through Qt's
// translation.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>

#include "CAboutDlg.h"
#include "CPasswd.h"
#include "CVerrinDlg.h"
#include "ConsoleMessages.h"
#include "ConsoleTitle.h"
#include "EmulatorBus.h"
#include "FakeClock.h"
#include "PauseBoxText.h"
#include "ProfileChartWindow.h"
#include "PseudoTranslation.h"
#include "QuitQuestion.h"
#include "RecordingPrompts.h"
#include "SimulationBadge.h"
#include "StepTable.h"
#include "TextFile.h"
#include "WindowLight.h"
#include "calibDlg.h"

namespace {

// Controls that show the controller's own strings or numbers.
const QStringList DATA = {"modelText", "serialText", "rerorAButton", "rerorBButton", "rerorCButton", "rerorDButton"};

// Builds the live setup each test needs. Members are constructed in declaration order, so the
// clock exists before the bus, and the bus, clock and prompts exist before the link that takes
// them. Reordering the members would hand the link unconstructed objects. The translation is
// declared first, so it exists before any window is made.
struct Windows {
    PseudoTranslation translation;
    FakeClock clock;
    EmulatorBus bus{clock};
    RecordingPrompts prompts;
    RerorLink link{bus, clock, prompts};

    // One controller is plugged in, so panel 0 opens live. Its serial 1234567 reappears in the
    // console title checked further down.
    Windows() { bus.AddController("Reror One", "1234567"); }
};

TEST(Translations, EveryTextOfTheMainWindowIsTranslated)
{
    Windows w;
    CVerrinDlg window{w.link};
    // The window is initialised and then shown, so the texts checked are the ones it actually
    // sets.
    window.OnInitDialog();
    window.show();
    // Joining the leftover texts and comparing them with an empty string makes a failure print
    // every untranslated text at once.
    EXPECT_EQ(UntranslatedTexts(window, DATA).join("\n").toStdString(), "");
}

TEST(Translations, EveryTextOfTheConsoleTheGateAndTheAboutBoxIsTranslated)
{
    Windows w;
    CReror panel{w.link};
    // Opens the controller plugged in by Windows, so the console runs against a live panel.
    panel.OpenReror(0);
    calibDlg console(panel, w.prompts, w.clock);
    console.OnInitDialog();
    console.show();
    // Each cell shows its pot's number and value.
    QStringList cells;
    // The pattern is unanchored and matches any object name that contains it, so the cells of both
    // maps are excluded whatever the case of their first letter.
    for (QWidget* cell : console.findChildren<QWidget*>(QRegularExpression("olatileCell")))
        cells << cell->objectName();
    EXPECT_EQ(UntranslatedTexts(console, cells).join("\n").toStdString(), "");

    // The password gate and the about box take no link and are checked with no exceptions.
    CPasswd gate;
    gate.show();
    EXPECT_EQ(UntranslatedTexts(gate).join("\n").toStdString(), "");
    CAboutDlg about;
    about.show();
    EXPECT_EQ(UntranslatedTexts(about).join("\n").toStdString(), "");
}

// The texts of the actions of `menu`, those that did not go through the translation.
QStringList UntranslatedEntries(const QList<QAction*>& entries)
{
    // Collects "objectName: text" for each entry whose text lacks the pseudo-translation's mark.
    // Separators carry no text and are skipped.
    QStringList untranslated;
    for (const QAction* entry : entries)
        if (!entry->isSeparator() && !PseudoTranslation::Translated(entry->text()))
            untranslated << entry->objectName() + QStringLiteral(": ") + entry->text();
    return untranslated;
}

TEST(Translations, TheWindowMenuTheStepListAndTheChartAreTranslated)
{
    Windows w;
    CVerrinDlg window{w.link};
    window.OnInitDialog();
    window.show();

    const auto* menu = window.findChild<QMenu*>("systemMenu");
    ASSERT_NE(menu, nullptr);
    // A lower bound on the number of entries keeps an empty menu from passing the check with
    // nothing checked. The step list below does the same with 8.
    EXPECT_GE(menu->actions().size(), 4);
    EXPECT_EQ(UntranslatedEntries(menu->actions()).join("\n").toStdString(), "");

    const auto* list = window.findChild<QTreeView*>();
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->actions().size(), 8);
    EXPECT_EQ(UntranslatedEntries(list->actions()).join("\n").toStdString(), "");
    // The panels' columns are named by their letters alone.
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "«Duration»");
    EXPECT_EQ(list->model()->headerData(5, Qt::Horizontal).toString(), "«Pause»");

    // The chart window is opened before it is fetched, because it is looked up only after
    // ShowProfileChart.
    window.ShowProfileChart();
    ProfileChartWindow* chart = window.ProfileChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->windowTitle(), "«Profile Chart»");
    // The first push button found in the chart is its save button.
    const auto* save = chart->findChild<QPushButton*>();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), "«Save Chart…»");
    EXPECT_EQ(UntranslatedTexts(*chart).join("\n").toStdString(), "");
}

TEST(Translations, TheDemoModeBadgeIsTranslated)
{
    Windows w;
    // Unplugging the only controller before the window is built leaves every panel simulated, so
    // the Demo Mode badge must show.
    w.bus.Unplug(0);
    CVerrinDlg window{w.link};
    window.OnInitDialog();
    window.show();
    const auto* badge = window.findChild<QLabel*>("simulationBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisibleTo(&window));
    EXPECT_EQ(badge->text(), "«Demo Mode»");
    EXPECT_EQ(badge->toolTip(),
              "«No Orvex Reror controller was found: the panels are simulated and nothing is sent to any light.»");
    EXPECT_EQ(UntranslatedTexts(window, DATA).join("\n").toStdString(), "");
}

// A text put together from parts is put together from translated parts, each
// in its place in a translated template.
TEST(Translations, ComposedTextsAreMadeOfTranslatedParts)
{
    Windows w;
    // Each entry pairs a panel index with a percent. Indices 0 and 2 become "A and C", and their
    // percents follow in the same order, each part translated on its own.
    const QuitQuestion quit({false, false, {{0, 40}, {2, 75}}});
    EXPECT_EQ(quit.Make(nullptr).message.text,
              "«Panels «A and C» stay lit («40 %», «75 %») after Verrin quits.»");
    EXPECT_EQ(PanelLinkTip(LinkState::Gone, "14:03:12", "7654321"),
              "«Gone since 14:03:12: the controller vanished or its port failed. A controller with serial 7654321 was "
              "found in its place and not taken.»");
    // Index 1 of 3 is shown as step 2, and the next step is named as 3.
    EXPECT_EQ(PauseBoxText({1, 3, RunMode::Once, 30}),
              "««Press OK to continue.»\n\nStep 2 of 3 has ended; the panels are off. «OK runs step 3»; Stop Run ends "
              "the run.»");

    CReror panel{w.link};
    panel.OpenReror(0);
    // The caption, the panel letter and the serial read from the opened panel are put into one
    // translated template.
    EXPECT_EQ(ConsoleTitle("Orvex Reror Calibration", 'A', panel),
              "««Orvex Reror Calibration»: panel A, serial 1234567»");
    EXPECT_EQ(PotsBurnedIn(12), "«Pots burned to non-volatile wipers in 12 ms.»");

    EXPECT_EQ(ReadCsvText("seconds,A,B,C,D,pause\n10,140,0,0,0,0\n").problem,
              "«Line 2: «A is 140; intensities are 0 to 100.»»");
    EXPECT_EQ(ReadTabText("x\t0\t0\t0\t0\t0").problem, "«Line 1: ««Duration» is “x”, not a whole number.»»");
}

// A script reads its refusal in English; the operator's own Open says the
// same in the operator's language.
TEST(Translations, AScriptsRefusalStaysInEnglish)
{
    Windows w;
    CVerrinDlg window{w.link};
    window.OnInitDialog();
    const QTemporaryDir folder;
    // The ramp's durations, 5 and 6, add up to 11 seconds, which is shown below as 00:00:11.
    const QString ramp = WriteTextFile(folder, "ramp.csv", "seconds,A,B,C,D,pause\n5,10,0,0,0,0\n6,20,0,0,0,1\n");
    const QString bad = WriteTextFile(folder, "bad.csv", "seconds,A,B,C,D,pause\n6,140,0,0,0,1\n");

    WindowLight light(window);
    // Loading through the script path returns the plain English problem, with no «» marks.
    EXPECT_EQ(light.LoadProfile(bad.toStdString()).problem, "Line 2: A is 140; intensities are 0 to 100.");
    // What the window shows of a script's load is in the operator's language.
    EXPECT_EQ(light.LoadProfile(ramp.toStdString()).status, FileStatus::Ok);
    EXPECT_EQ(window.findChild<QLabel*>("profileLength")->text(), "«2 steps, 00:00:11»");

    // When the operator opens the bad file, one message box reports it, and the nested marks show
    // each translated part.
    window.OpenProfileFile(bad.toStdString());
    ASSERT_EQ(w.prompts.messages.size(), 1U);
    EXPECT_EQ(w.prompts.messages[0].text,
              "««“bad.csv” could not be opened.» ««Line 2: «A is 140; intensities are 0 to 100.»» The step list was "
              "left as it was.»»");
}

// The boxes the link shows are translated where their texts are put together.
TEST(Translations, TheLinksBoxesAreTranslated)
{
    Windows w;
    w.bus.Unplug(0);
    CReror panels[4] = {CReror(w.link), CReror(w.link), CReror(w.link), CReror(w.link)};
    // With no controller plugged in, the four panels produce one message box between them, not one
    // per panel.
    DiscoverPanels(panels, w.link, nullptr);
    ASSERT_EQ(w.prompts.messages.size(), 1U);
    EXPECT_EQ(w.prompts.messages[0].text, "«Orvex Reror controller is not found on USB.\nApplication is in Demo Mode.»");
    EXPECT_EQ(w.prompts.messages[0].caption, "«Orvex Reror»");
}

}  // namespace
