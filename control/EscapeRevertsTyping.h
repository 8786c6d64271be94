#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

// Escape in a box typed into since it got the focus puts back what the box
// held then, and goes no further; only an Escape with nothing being typed
// reaches the window, which ends on it.
class EscapeRevertsTyping final : public QObject {
public:
    // Watches every line edit inside `window`.
    explicit EscapeRevertsTyping(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<const QLineEdit*, QString> m_textOnFocus;
};
