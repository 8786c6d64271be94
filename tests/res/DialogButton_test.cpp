// The focused button must not look like the default button: Enter presses
// the default, Space the focused one, and the operator has to tell them apart.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPalette>

#include "DialogButton.h"

namespace {

QImage Look(bool focused, bool isDefault, const QPalette& palette)
{
    QDialog dialog;
    dialog.setPalette(palette);
    auto* button = new DialogButton(QStringLiteral("Set"), &dialog);
    auto* other = new DialogButton(QStringLiteral("Other"), &dialog);
    button->setGeometry(10, 10, 75, 23);
    other->setGeometry(10, 50, 75, 23);
    button->setDefault(isDefault);
    dialog.show();
    (focused ? button : other)->setFocus();
    QApplication::processEvents();
    return button->grab().toImage();
}

// Pixels in the caption's colour along the top inside edge, away from the text.
int CaptionColouredOnTheInsideEdge(const QImage& look, const QColor& caption)
{
    int count = 0;
    for (int x = 6; x < look.width() - 6; ++x)
        for (int y = 2; y <= 5; ++y)
            count += look.pixelColor(x, y) == caption;
    return count;
}

TEST(DialogButtonLook, TheFocusedButtonIsMarkedUnlikeTheDefaultInBothPalettes)
{
    QPalette dark(QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, Qt::white);
    for (const QPalette& palette : {QApplication::palette(), dark}) {
        const QColor caption = palette.color(QPalette::ButtonText);
        const QImage plain = Look(false, false, palette);
        const QImage asDefault = Look(false, true, palette);
        const QImage focused = Look(true, false, palette);
        EXPECT_EQ(CaptionColouredOnTheInsideEdge(plain, caption), 0);
        EXPECT_EQ(CaptionColouredOnTheInsideEdge(asDefault, caption), 0);
        EXPECT_GT(CaptionColouredOnTheInsideEdge(focused, caption), 10);
    }
}

}  // namespace
