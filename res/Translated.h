#pragma once

#include <QCoreApplication>
#include <QString>

#include "OperatorText.h"

// A marked text in the operator's language.
inline QString Translated(const char* text)
{
    return QCoreApplication::translate(VERRIN_TEXT_CONTEXT, text);
}

// The program's translation context for Qt code: Verrin::tr("text") is
// found by lupdate and translated as the marked texts of the other rooms.
class Verrin {
    Q_DECLARE_TR_FUNCTIONS(Verrin)
};
