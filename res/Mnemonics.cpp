/*
 * Adds and strips the '&' marks that choose a caption's Alt letter.
 */
#include "Mnemonics.h"

QString WithMnemonic(const QString& caption, char letter)
{
    // The search ignores case, so letter 'e' on "Open file" finds index 2 and gives "Op&en file".
    const qsizetype at = caption.indexOf(QChar::fromLatin1(letter), 0, Qt::CaseInsensitive);
    if (at < 0)
        return caption;
    QString marked = caption;
    marked.insert(at, QLatin1Char('&'));
    return marked;
}

QString ShownCaption(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A trailing '&' has nothing after it and is kept. In "&&" the first '&' is skipped and
        // the second is copied, so the pair shows as one '&'.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}
