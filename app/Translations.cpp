/*
 * Loads Qt's base translations and then the program's own for the default locale, keeping each
 * only if its file loads. It also routes the text lookup outside Qt through
 * QCoreApplication::translate.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "OperatorText.h"

namespace {

void Install(const QString& name, const QString& folder)
{
    // Parented to the application object, an installed translator lives as long as it does; one
    // that fails to load is deleted at once.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

void InstallTranslations(const QString& programFolder)
{
    Install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Install(QStringLiteral("verrin"), programFolder);
    SetTextTranslator(
        [](const char* text) { return QCoreApplication::translate(VERRIN_TEXT_CONTEXT, text).toStdString(); });
}
