/*
 * Decodes the bytes as UTF-8, turns control, line-separator and paragraph-separator characters
 * into '?', and encodes the result back.
 */
#include "PrintableText.h"

#include <QString>

std::string PrintableText(const std::string& text)
{
    QString shown = QString::fromUtf8(text);
    for (QChar& c : shown) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            c = u'?';
    }
    return shown.toStdString();
}
