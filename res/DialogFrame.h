#pragma once

#include <QGroupBox>

// A frame as the templates lay them out: its line runs through the middle of
// its title, so the controls placed in it are within the line. (Styles that
// draw the title above the line would leave the top controls sticking out.)
// The controls are the dialog's, not the frame's children, so the title's
// mnemonic moves the focus to a control within the line itself.
class DialogFrame : public QGroupBox {
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
