/*
 * Tests that a dialog template laid out in dialog units is built into Qt widgets. Units convert to
 * pixels on the dialog's font, and controls land at their converted places with their identifier,
 * object name and style flags. Push-like radio buttons are exclusive, and labels and checkboxes
 * grow to fit their text while push buttons keep the template width.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "DialogBuilder.h"

namespace {

// The frame has NO_CONTROL_ID and gets no entry in the map, so only five of these six controls can
// be looked up by identifier.
constexpr ControlTemplate CONTROLS[] = {
    {NO_CONTROL_ID, ControlKind::GroupBox, "Frame", 0, 0, 100, 60},
    {1000, ControlKind::VerticalSlider, "", 47, 34, 18, 175, STYLE_NONE, "slider"},
    {1004, ControlKind::Edit, "", 7, 24, 79, 14, STYLE_ALIGN_CENTER | STYLE_PASSWORD, "password"},
    {1009, ControlKind::PushLikeCheckBox, "", 234, 107, 15, 15, STYLE_HIDDEN | STYLE_DISABLED, "led"},
    {1048, ControlKind::PushLikeRadioButton, "A", 133, 111, 63, 17, STYLE_NONE, "panelA"},
    {1049, ControlKind::PushLikeRadioButton, "B", 133, 134, 63, 17, STYLE_NONE, "panelB"},
};
constexpr DialogTemplate TEMPLATE{1, "Caption", 563, 294, CONTROLS};

}  // namespace

// On the 11-pixel design font a unit is 1.5 by 13/8 pixels; on a 14-point
// font (19 pixels) 19/11 of that.
TEST(DialogUnits, ConvertOnTheFontRoundingHalfUp)
{
    // Each row gives the font's pixel size, a count of dialog units, and the expected x and y
    // pixels; for example, on 11 px, 47 units give 47 × 1.5 = 70.5, rounded up to 71, and 47 ×
    // 13/8 = 76.375, giving 76.
    const struct {
        int fontPixels, du, x, y;
    } cases[] = {{11, 0, 0, 0},      {11, 1, 2, 2},        {11, 8, 12, 13},  {11, 34, 51, 55},
                 {11, 47, 71, 76},   {11, 563, 845, 915},  {19, 1, 3, 3},    {19, 8, 21, 22},
                 {19, 563, 1459, 1580}, {22, 294, 882, 956}};
    for (const auto& c : cases) {
        const DialogUnits units(c.fontPixels);
        EXPECT_EQ(units.X(c.du), c.x) << c.fontPixels << " px, " << c.du;
        EXPECT_EQ(units.Y(c.du), c.y) << c.fontPixels << " px, " << c.du;
        // The free conversion functions work on the design font only, so they are checked only on
        // its rows.
        if (c.fontPixels == DialogUnits::DESIGN_FONT_PIXELS) {
            EXPECT_EQ(DialogUnitsToPixelsX(c.du), c.x) << c.du;
            EXPECT_EQ(DialogUnitsToPixelsY(c.du), c.y) << c.du;
        }
    }
}

TEST(DialogBuilder, BuildsControlsAtTheirPlacesWithIdentifiers)
{
    QDialog dialog;
    const ControlMap controls = BuildDialog(dialog, TEMPLATE);

    EXPECT_EQ(dialog.windowTitle(), "Caption");
    // On the design font, 563 × 1.5 = 844.5 rounds to 845, and 294 × 13/8 = 477.75 rounds to 478.
    EXPECT_EQ(dialog.size(), QSize(845, 478));
    EXPECT_EQ(controls.All().size(), 5u);

    QWidget* slider = controls.Widget(1000);
    ASSERT_NE(slider, nullptr);
    // The slider's 18 by 175 units become 27 and 284.375, so 284 pixels.
    EXPECT_EQ(slider->geometry(), QRect(71, 55, 27, 284));
    EXPECT_EQ(slider->property(CONTROL_ID_PROPERTY).toInt(), 1000);
    EXPECT_EQ(slider->objectName(), "slider");

    auto* password = controls.Get<QLineEdit>(1004);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(password->alignment() & Qt::AlignHCenter);

    QWidget* led = controls.Widget(1009);
    EXPECT_TRUE(led->isHidden());
    EXPECT_FALSE(led->isEnabled());
}

TEST(DialogBuilder, PushLikeRadioButtonsAreExclusive)
{
    QDialog dialog;
    const ControlMap controls = BuildDialog(dialog, TEMPLATE);
    auto* a = controls.Get<QPushButton>(1048);
    auto* b = controls.Get<QPushButton>(1049);
    a->click();
    b->click();
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    // The push-like checkbox stays outside the radio buttons' exclusive group.
    EXPECT_FALSE(controls.Get<QPushButton>(1009)->autoExclusive());
}

TEST(DialogBuilder, LabelsAndCheckBoxesAreNeverNarrowerThanTheirText)
{
    constexpr ControlTemplate narrow[] = {
        {NO_CONTROL_ID, ControlKind::Label, "A rather long label text", 0, 0, 10, 8, STYLE_NONE, "label"},
        {1003, ControlKind::CheckBox, "Add a pause after this step", 0, 20, 10, 10, STYLE_NONE, "check"},
        {1012, ControlKind::PushButton, "A rather long button caption", 0, 40, 10, 14, STYLE_NONE, "button"},
    };
    QDialog dialog;
    const ControlMap controls = BuildDialog(dialog, DialogTemplate{2, "", 100, 100, narrow});
    auto* label = dialog.findChild<QWidget*>("label");
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->width(), label->sizeHint().width());
    EXPECT_GT(label->width(), DialogUnitsToPixelsX(10));
    EXPECT_GE(controls.Widget(1003)->width(), controls.Widget(1003)->sizeHint().width());
    // Push buttons are not widened to their caption: 10 units stay 15 pixels.
    EXPECT_EQ(controls.Widget(1012)->width(), DialogUnitsToPixelsX(10));
}
