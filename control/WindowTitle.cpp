/*
 * Builds the main window's title from the translated caption, with its "%s" replaced by the
 * version. When there is a file or unsaved steps, the name goes in front. For example,
 * "/data/run.prof" with unsaved steps gives "run.prof*", then the separator, then the caption.
 */
#include "WindowTitle.h"

#include <QFile>
#include <QFileInfo>

#include "MainDialogTemplate.h"
#include "Translated.h"
#include "VerrinVersion.h"

namespace {

constexpr const char* UNTITLED = QT_TRANSLATE_NOOP("Verrin", "Untitled");
constexpr const char* UNSAVED_MARK = "*";
constexpr const char* SEPARATOR = " \u2014 ";

}  // namespace

QString MainWindowTitle(const std::string& profilePath, bool unsaved)
{
    const QString caption = Translated(MAIN_DIALOG_TEMPLATE.caption).replace("%s", VERRIN_VERSION);
    if (profilePath.empty() && !unsaved)
        return caption;
    QString name = profilePath.empty()
                       ? Translated(UNTITLED)
                       : QFileInfo(QFile::decodeName(QByteArray::fromStdString(profilePath))).fileName();
    if (unsaved)
        name += QString::fromUtf8(UNSAVED_MARK);
    return name + QString::fromUtf8(SEPARATOR) + caption;
}
