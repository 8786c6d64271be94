#include "WindowTitle.h"

#include <QFile>
#include <QFileInfo>

#include "MainDialogTemplate.h"
#include "VerrinVersion.h"

namespace {

constexpr const char* UNTITLED = "Untitled";
constexpr const char* UNSAVED_MARK = "*";
constexpr const char* SEPARATOR = " \u2014 ";

}  // namespace

QString MainWindowTitle(const std::string& profilePath, bool unsaved)
{
    const QString caption = QString::fromUtf8(MAIN_DIALOG_TEMPLATE.caption).replace("%s", VERRIN_VERSION);
    if (profilePath.empty() && !unsaved)
        return caption;
    QString name = profilePath.empty()
                       ? QString::fromUtf8(UNTITLED)
                       : QFileInfo(QFile::decodeName(QByteArray::fromStdString(profilePath))).fileName();
    if (unsaved)
        name += QString::fromUtf8(UNSAVED_MARK);
    return name + QString::fromUtf8(SEPARATOR) + caption;
}
