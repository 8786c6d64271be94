#pragma once

#include <functional>

#include <QAccessible>
#include <QStringList>
#include <QWidget>

// Walks the accessibility tree under window, as an assistive technology
// does, and lists "role: name" of every visible control that takes the
// focus; "?" stands for a missing name.
inline QStringList FocusableControls(QWidget& window)
{
    QStringList found;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (node == nullptr)
            return;
        const QAccessible::State state = node->state();
        if (state.focusable && !state.invisible) {
            const QString name = node->text(QAccessible::Name);
            found << QString::number(node->role()) + ": " + (name.isEmpty() ? QStringLiteral("?") : name);
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(&window));
    return found;
}

inline QStringList UnnamedControls(const QStringList& controls)
{
    QStringList unnamed;
    for (const QString& control : controls)
        if (control.endsWith(": ?"))
            unnamed << control;
    return unnamed;
}
