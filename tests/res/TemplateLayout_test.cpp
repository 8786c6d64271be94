#include <gtest/gtest.h>

#include <tuple>

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QImage>

#include "AboutDialogTemplate.h"
#include "CalibDialogTemplate.h"
#include "DialogBuilder.h"
#include "MainDialogTemplate.h"
#include "Mnemonics.h"
#include "PasswordDialogTemplate.h"

namespace {

const DialogTemplate* const TEMPLATES[] = {&MAIN_DIALOG_TEMPLATE, &CALIB_DIALOG_TEMPLATE, &PASSWORD_DIALOG_TEMPLATE,
                                           &ABOUT_DIALOG_TEMPLATE};

QRect TemplateRect(const ControlTemplate& control)
{
    return {control.x, control.y, control.width, control.height};
}

// Where the frame's line runs, in the dialog's pixels, as the style draws it:
// the first row that differs from the background, right of any title.
QRect FrameLine(QGroupBox& frame)
{
    const QImage image = frame.grab().toImage();
    const int x = image.width() - 3;
    const QRgb background = image.pixel(x, 0);
    int top = 0;
    while (top < image.height() && image.pixel(x, top) == background)
        ++top;
    return QRect(0, top, frame.width(), frame.height() - top).translated(frame.pos());
}

// The part of a label its text covers.
QRect TextRect(const QLabel& label)
{
    const int width = label.fontMetrics().horizontalAdvance(ShownCaption(label.text()));
    QRect text = label.geometry();
    if (label.alignment() & Qt::AlignRight)
        text.setLeft(text.right() + 1 - width);
    else
        text.setWidth(width);
    return text;
}

// Each dialog in the font it was laid out for, and in a 14-point desktop font
// (19 pixels at 96 dots per inch).
class TemplateLayout : public ::testing::TestWithParam<std::tuple<const DialogTemplate*, int>> {
protected:
    void SetUp() override
    {
        const DialogTemplate& shown = *std::get<0>(GetParam());
        QFont font = dialog.font();
        font.setPixelSize(std::get<1>(GetParam()));
        dialog.setFont(font);
        controls = BuildDialog(dialog, shown);
        const std::vector<QWidget*>& widgets = controls.InTemplateOrder();
        ASSERT_EQ(widgets.size(), shown.controls.size());
        for (std::size_t i = 0; i < widgets.size(); ++i)
            built.emplace_back(&shown.controls[i], widgets[i]);
    }

    QDialog dialog;
    ControlMap controls;
    std::vector<std::pair<const ControlTemplate*, QWidget*>> built;
};

}  // namespace

TEST_P(TemplateLayout, TheDialogKeepsItsSize)
{
    dialog.show();
    const QSize size = dialog.size();
    EXPECT_EQ(dialog.minimumSize(), size);
    EXPECT_EQ(dialog.maximumSize(), size);
    dialog.resize(size + QSize(120, 80));
    EXPECT_EQ(dialog.size(), size);
    dialog.resize(size / 2);
    EXPECT_EQ(dialog.size(), size);
}

// Every visible control the template places inside a frame lies within the
// frame's line, also where the style draws the title above that line.
TEST_P(TemplateLayout, FramesHoldTheControlsPlacedInThem)
{
    for (const auto& [frameTemplate, frameWidget] : built) {
        auto* frame = qobject_cast<QGroupBox*>(frameWidget);
        if (!frame || frame->isHidden())
            continue;
        EXPECT_LE(frame->fontMetrics().horizontalAdvance(ShownCaption(frame->title())) + 12, frame->width())
            << "title \"" << frame->title().toStdString() << "\" is wider than its frame";
        const QRect line = FrameLine(*frame);
        for (const auto& [control, widget] : built) {
            if (widget == frame || widget->isHidden() || !TemplateRect(*frameTemplate).contains(TemplateRect(*control)))
                continue;
            auto* inner = qobject_cast<QGroupBox*>(widget);
            const QRect place = inner ? FrameLine(*inner) : widget->geometry();
            EXPECT_TRUE(line.contains(place)) << "frame \"" << frame->title().toStdString() << "\" " << line.top()
                                              << ".." << line.bottom() << " and control \"" << control->text
                                              << "\" " << place.top() << ".." << place.bottom();
        }
    }
}

// A label keeps at least two pixels from any control beside it.
TEST_P(TemplateLayout, LabelsDoNotTouchTheControlsBesideThem)
{
    for (const auto& [labelTemplate, labelWidget] : built) {
        auto* label = qobject_cast<QLabel*>(labelWidget);
        if (!label || label->isHidden() || label->text().isEmpty())
            continue;
        const QRect text = TextRect(*label).adjusted(-2, 0, 2, 0);
        for (const auto& [control, widget] : built) {
            if (widget == label || widget->isHidden() || qobject_cast<QGroupBox*>(widget))
                continue;
            EXPECT_FALSE(text.intersects(widget->geometry()))
                << "label \"" << labelTemplate->text << "\" touches \"" << control->text << "\" (" << control->id
                << ")";
        }
    }
}

// The whole caption of every button shows, inside its frame.
TEST_P(TemplateLayout, ButtonsShowTheirWholeCaption)
{
    for (const auto& [control, widget] : built) {
        auto* button = qobject_cast<QPushButton*>(widget);
        if (!button || button->isHidden() || button->text().isEmpty())
            continue;
        const QSize caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        EXPECT_LE(caption.width() + 2, button->width()) << "button \"" << control->text << "\"";
        EXPECT_LE(caption.height(), button->height()) << "button \"" << control->text << "\"";
    }
}

// In a larger font the whole dialog grows with it, by the same measure.
TEST_P(TemplateLayout, TheDialogGrowsWithItsFont)
{
    const DialogTemplate& shown = *std::get<0>(GetParam());
    const int pixels = std::get<1>(GetParam());
    EXPECT_NEAR(dialog.width(), shown.width * 1.5 * pixels / 11.0, 1.0);
    EXPECT_NEAR(dialog.height(), shown.height * 13.0 / 8.0 * pixels / 11.0, 1.0);
}

INSTANTIATE_TEST_SUITE_P(AllDialogs, TemplateLayout,
                         ::testing::Combine(::testing::ValuesIn(TEMPLATES), ::testing::Values(11, 19)));
