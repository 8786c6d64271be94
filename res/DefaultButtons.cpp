/*
 * An event filter on the dialog catches a plain Enter and hands it to PressEnter. Follow and Write
 * decide which button is the default that PressEnter falls back to.
 */
#include "DefaultButtons.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Return counts only with no modifier. The keypad's Enter carries KeypadModifier, which is masked
// off first, so Shift or Ctrl with either key passes through to the dialog.
bool IsPlainEnter(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return)
        return key.modifiers() == Qt::NoModifier;
    return key.key() == Qt::Key_Enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

DefaultButtons::DefaultButtons(QDialog& dialog, std::function<void()> withoutDefault)
    : QObject(&dialog), m_dialog(dialog), m_withoutDefault(std::move(withoutDefault))
{
    // Enter reaches the dialog after the focused control has passed it on;
    // the dialog's own handling would press only the default button.
    dialog.installEventFilter(this);
}

void DefaultButtons::Follow(QLineEdit* box, QPushButton* button)
{
    m_rules.push_back({box, button});
    connect(box, &QLineEdit::textChanged, this, [button] { button->setDefault(true); });
}

void DefaultButtons::Write(QLineEdit* box, const QString& text)
{
    box->setText(text);
    // setText signals textChanged only on a real change, so this loop makes the box's buttons the
    // default even when the text is unchanged.
    for (const Rule& rule : m_rules) {
        if (rule.box == box)
            rule.button->setDefault(true);
    }
}

void DefaultButtons::PressEnter()
{
    auto* focused = qobject_cast<QPushButton*>(m_dialog.focusWidget());
    // Checkable buttons are skipped, so Enter never toggles a cell or a push-like button.
    if (focused && !focused->isCheckable() && focused->isEnabled())
        return focused->click();
    for (QPushButton* button : m_dialog.findChildren<QPushButton*>()) {
        // The first default found decides; if it is disabled, the key is consumed and nothing
        // happens.
        if (button->isDefault()) {
            if (button->isEnabled())
                button->click();
            return;
        }
    }
    if (m_withoutDefault)
        m_withoutDefault();
}

bool DefaultButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_dialog || event->type() != QEvent::KeyPress || !IsPlainEnter(*static_cast<QKeyEvent*>(event)))
        return false;
    PressEnter();
    // Returning true keeps the dialog's own Enter handling from running after this one.
    return true;
}
