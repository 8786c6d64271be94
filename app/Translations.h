#pragma once

#include <QString>

// Installs the operator's language: Qt's own texts (standard buttons, file
// dialogs) and the program's, each where it is found; English is kept for
// whatever has no translation. Also gives the rooms without Qt their
// translator.
void InstallTranslations(const QString& programFolder = QStringLiteral(VERRIN_TRANSLATIONS_DIR));
