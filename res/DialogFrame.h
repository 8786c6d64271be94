#pragma once

#include <QGroupBox>

// A frame as the templates lay them out: its line runs through the middle of
// its title, so the controls placed in it are within the line. (Styles that
// draw the title above the line would leave the top controls sticking out.)
class DialogFrame : public QGroupBox {
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};
