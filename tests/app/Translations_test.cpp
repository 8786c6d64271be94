// Every text an operator reads in the four windows goes through Qt's
// translation, and lupdate lists the texts for a translator.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "CAboutDlg.h"
#include "CPasswd.h"
#include "CVerrinDlg.h"
#include "EmulatorBus.h"
#include "FakeClock.h"
#include "PseudoTranslation.h"
#include "RecordingPrompts.h"
#include "calibDlg.h"

namespace {

// Controls that show the controller's own strings or numbers.
const QStringList DATA = {"modelText", "serialText", "rerorAButton", "rerorBButton", "rerorCButton", "rerorDButton"};

struct Windows {
    PseudoTranslation translation;
    FakeClock clock;
    EmulatorBus bus{clock};
    RecordingPrompts prompts;
    RerorLink link{bus, clock, prompts};

    Windows() { bus.AddController("Reror One", "1234567"); }
};

TEST(Translations, EveryTextOfTheMainWindowIsTranslated)
{
    Windows w;
    CVerrinDlg window{w.link};
    window.OnInitDialog();
    window.show();
    EXPECT_EQ(UntranslatedTexts(window, DATA).join("\n").toStdString(), "");
}

TEST(Translations, EveryTextOfTheConsoleTheGateAndTheAboutBoxIsTranslated)
{
    Windows w;
    CReror panel{w.link};
    panel.OpenReror(0);
    calibDlg console(panel, w.prompts, w.clock);
    console.OnInitDialog();
    console.show();
    // Each cell shows its pot's number and value.
    QStringList cells;
    for (QWidget* cell : console.findChildren<QWidget*>(QRegularExpression("olatileCell")))
        cells << cell->objectName();
    EXPECT_EQ(UntranslatedTexts(console, cells).join("\n").toStdString(), "");

    CPasswd gate;
    gate.show();
    EXPECT_EQ(UntranslatedTexts(gate).join("\n").toStdString(), "");
    CAboutDlg about;
    about.show();
    EXPECT_EQ(UntranslatedTexts(about).join("\n").toStdString(), "");
}

// The boxes the link shows are translated where their texts are put together.
TEST(Translations, TheLinksBoxesAreTranslated)
{
    Windows w;
    w.bus.Unplug(0);
    CReror panels[4] = {CReror(w.link), CReror(w.link), CReror(w.link), CReror(w.link)};
    DiscoverPanels(panels, w.link, nullptr);
    ASSERT_EQ(w.prompts.messages.size(), 1U);
    EXPECT_EQ(w.prompts.messages[0].text, "«Orvex Reror controller is not found on USB.\nApplication is in Demo Mode.»");
    EXPECT_EQ(w.prompts.messages[0].caption, "«Orvex Reror»");
}

QSet<QString> ListedTexts(const QString& ts)
{
    QFile file(ts);
    QSet<QString> sources;
    if (!file.open(QIODevice::ReadOnly))
        return sources;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("source"))
            sources.insert(xml.readElementText());
    }
    return sources;
}

TEST(Translations, LupdateListsTheTextsForATranslator)
{
    const QTemporaryDir folder;
    const QString ts = folder.filePath("verrin.ts");
    QStringList arguments = {"-silent", "-extensions", "cpp,h", "-locations", "none"};
    for (const char* room : {"app", "calib", "chart", "control", "gate", "link", "profile", "remote", "res", "runner"})
        arguments << QDir(VERRIN_SOURCE_DIR).filePath(room);
    arguments << "-ts" << ts;
    QProcess lupdate;
    lupdate.start(VERRIN_LUPDATE, arguments);
    ASSERT_TRUE(lupdate.waitForFinished(60000)) << "lupdate did not end";
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    const QSet<QString> listed = ListedTexts(ts);
    for (const char* text : {"Run Forever", "Add a pause after this step", "Orvex Reror Calibration", "PASSWORD:",
                             "Orvex Reror controller is not found on USB.\nApplication is in Demo Mode.",
                             "USB Send Failed.", "Save changes to the profile before quitting?",
                             "Look for Controllers", "Profile Chart"})
        EXPECT_TRUE(listed.contains(QString::fromUtf8(text))) << text;
}

}  // namespace
