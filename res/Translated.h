#pragma once

#include <QCoreApplication>
#include <QString>

#include "OperatorText.h"

// A marked text in the operator's language.
inline QString Translated(const char* text)
{
    return QCoreApplication::translate(VERRIN_TEXT_CONTEXT, text);
}
