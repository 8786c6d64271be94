// lupdate lists the texts the operator reads, for a translator to start
// from. (Run as a program of its own: valgrind cannot follow QProcess.)

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// Collects the text of every source element in the .ts file; a file that cannot be opened gives an
// empty set, so every check below fails.
QSet<QString> ListedTexts(const QString& ts)
{
    QFile file(ts);
    QSet<QString> sources;
    if (!file.open(QIODevice::ReadOnly))
        return sources;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // readElementText reads up to the matching end element, so the text comes back whole.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("source"))
            sources.insert(xml.readElementText());
    }
    return sources;
}

TEST(Translations, LupdateListsTheTextsForATranslator)
{
    const QTemporaryDir folder;
    const QString ts = folder.filePath("verrin.ts");
    // -extensions limits the scan to .cpp and .h files, and -locations none keeps file references
    // out of the .ts output.
    QStringList arguments = {"-silent", "-extensions", "cpp,h", "-locations", "none"};
    // Each of these folders under the source directory is passed to lupdate to scan.
    for (const char* room :
         {"app", "calib", "chart", "control", "editor", "gate", "journal", "link", "profile", "remote", "res", "runner"})
        arguments << QDir(VERRIN_SOURCE_DIR).filePath(room);
    arguments << "-ts" << ts;
    QProcess lupdate;
    lupdate.start(VERRIN_LUPDATE, arguments);
    // Allows up to 60 s for lupdate, and prints its error output if the exit code is not zero.
    ASSERT_TRUE(lupdate.waitForFinished(60000)) << "lupdate did not end";
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    const QSet<QString> listed = ListedTexts(ts);
    // Each text must match exactly, placeholders and newline included, because a source entry is
    // compared as a whole string.
    for (const char* text : {"Run Forever", "Add a pause after this step", "Orvex Reror Calibration", "PASSWORD:",
                             "Orvex Reror controller is not found on USB.\nApplication is in Demo Mode.",
                             "USB Send Failed.", "Save changes to the profile before quitting?",
                             "Look for Controllers", "Profile Chart", "Untitled", "Demo Mode",
                             "Panels %1 stay lit (%2) after Verrin quits.", "%1 steps, %2", "Duration", "Move Up",
                             "The steps could not be pasted. %1", "Save Chart…", "%1 — %2, %3 steps",
                             "%1: panel %2, serial %3", "Pot %1 of %2", "Wiper map %1, pot %2, value %3",
                             "Invalid Password.", "Save changes to the profile before opening %1?",
                             "Line %1: %2", "%1 is %2; intensities are 0 to 100.", "Panel %1, serial %2",
                             "Orvex Reror, Version %1", "The run journal %1 could not be written: %2."})
        EXPECT_TRUE(listed.contains(QString::fromUtf8(text))) << text;
}

}  // namespace
