#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QTranslator>

#include "OperatorText.h"

// A translation into a language of brackets: every text of the program's
// context comes back as «text». A text that shows without them did not go
// through Qt's translation.
class PseudoTranslation : public QTranslator {
public:
    PseudoTranslation()
    {
        QCoreApplication::installTranslator(this);
        SetTextTranslator(
            [](const char* text) { return QCoreApplication::translate(VERRIN_TEXT_CONTEXT, text).toStdString(); });
    }
    ~PseudoTranslation() override
    {
        QCoreApplication::removeTranslator(this);
        SetTextTranslator(nullptr);
    }

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (QLatin1String(context) != QLatin1String(VERRIN_TEXT_CONTEXT) || !sourceText || !*sourceText)
            return {};
        return QStringLiteral("«") + QString::fromUtf8(sourceText) + QStringLiteral("»");
    }

    static bool Translated(const QString& text) { return text.contains(QStringLiteral("«")); }
};

// The captions, titles and tips of `window` and its visible controls that
// did not go through the translation, each with the control's name; controls
// named in `data` show data (serial numbers, values), not words.
inline QStringList UntranslatedTexts(QWidget& window, const QStringList& data = {})
{
    QStringList untranslated;
    auto check = [&](const QWidget& widget, const QString& text) {
        if (!text.trimmed().isEmpty() && !PseudoTranslation::Translated(text) && !data.contains(widget.objectName()))
            untranslated << widget.objectName() + QStringLiteral(": ") + text;
    };
    check(window, window.windowTitle());
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget))
            check(*label, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            check(*button, button->text());
        else if (auto* frame = qobject_cast<QGroupBox*>(widget))
            check(*frame, frame->title());
        check(*widget, widget->toolTip());
    }
    return untranslated;
}

