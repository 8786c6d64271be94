/*
 * Restores a line edit's text from its last focus-in when an unmodified Escape arrives after the
 * text has changed.
 */
#include "EscapeRevertsTyping.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

EscapeRevertsTyping::EscapeRevertsTyping(QWidget& window) : QObject(&window)
{
    // Only boxes present now are watched; as the window's child the filter lives as long as the
    // window.
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        box->installEventFilter(this);
}

bool EscapeRevertsTyping::eventFilter(QObject* watched, QEvent* event)
{
    // A box being destroyed is a QLineEdit no more.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        m_textOnFocus.insert(box, box->text());
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto held = m_textOnFocus.constFind(box);
        // Escape over unchanged or never-focused boxes falls through to the window.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && held != m_textOnFocus.cend() &&
            *held != box->text()) {
            box->setText(*held);
            box->selectAll();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
