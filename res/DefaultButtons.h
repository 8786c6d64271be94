#pragma once

#include <functional>
#include <vector>

#include <QObject>

class QDialog;
class QLineEdit;
class QPushButton;
class QString;

// Which button Enter presses in one dialog, the same way in every dialog of
// the program: the push button that has the focus (a focused push button is
// the default while it has the focus), else the dialog's default button,
// which is the button that belongs to the box last changed. A default button
// that is disabled swallows the key. With neither, the dialog's own fallback
// runs (the main window closes, the console ignores the key).
class DefaultButtons : public QObject {
public:
    explicit DefaultButtons(QDialog& dialog, std::function<void()> withoutDefault = {});

    // A change of box's text, typed or written by the program, makes button the default.
    void Follow(QLineEdit* box, QPushButton* button);
    // Writes box's text; the program writing a text counts as a change even
    // when the text is the same as before.
    void Write(QLineEdit* box, const QString& text);
    // What Enter does in the dialog.
    void PressEnter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Rule {
        QLineEdit* box;
        QPushButton* button;
    };
    QDialog& m_dialog;
    std::function<void()> m_withoutDefault;
    std::vector<Rule> m_rules;
};
