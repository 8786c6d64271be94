#pragma once

#include <QPushButton>

// The push button of every dialog. A checked push-like button (the selected
// panel, a running profile, the selected pot) and a marked one are filled
// with the palette's highlight, so they stand out in any palette, light or
// dark; a button that has the focus shows a dotted frame, however it got it,
// unlike the default button's mark.
class DialogButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

    // Marks the button for the operator to see, without checking it.
    void SetMarked(bool marked);
    bool Marked() const { return m_marked; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_marked = false;
};
