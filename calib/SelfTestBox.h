#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The self-test's progress beside the console: which pot is lit, and a
// Cancel button (or Escape, or the close box) that ends the test before the
// next pot. It takes input while the rest of the console takes none.
class SelfTestBox final : public QDialog {
    Q_OBJECT
public:
    explicit SelfTestBox(QWidget* console);

    // Shows the box with its first line; input passes from here on.
    void Start();
    void ShowPot(int pot);
    bool Cancelled() const { return m_cancelled; }

    // Cancel, Escape and the close box: the test ends before its next pot.
    void reject() override;

private:
    QLabel* m_progress;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    bool m_cancelled = false;
};
