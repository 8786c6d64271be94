// What a screen reader finds in the main window: every control that takes
// the focus has a name, the panel selectors and the two Set buttons are told
// apart, and the intensity slider speaks the intensity.

#include <gtest/gtest.h>

#include <iostream>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QSlider>

#include "AccessibleWalk.h"
#include "MainWindowRig.h"
#include "ResourceIds.h"

namespace {

QString NameOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

TEST(Accessibility, EveryFocusableControlOfTheMainWindowHasAName)
{
    MainWindowRig rig(2);
    rig.Open();
    const QStringList controls = FocusableControls(*rig.window);
    // The walk reaches the window's controls at all.
    ASSERT_GE(controls.size(), 25) << controls.join('\n').toStdString();
    EXPECT_EQ(UnnamedControls(controls), QStringList()) << controls.join('\n').toStdString();
    std::cout << controls.join('\n').toStdString() << std::endl;
}

TEST(Accessibility, ControlsAreNamedForWhatTheyDo)
{
    MainWindowRig rig(2);
    rig.Open();
    const struct {
        int id;
        const char* name;
    } cases[] = {
        {IDC_REROR_A, "Panel A, serial 5000001"},
        {IDC_REROR_B, "Panel B, serial 5000002"},
        {IDC_REROR_C, "Panel C, not on offer"},
        {IDC_DIRECT_SET, "Set direct intensity"},
        {IDC_POWER_ON_SET, "Set power-on intensity"},
        {IDC_DIRECT, "Direct intensity"},
        {IDC_DURATION, "Duration in seconds"},
        {IDC_PERCENT_B, "Step intensity of panel B"},
        {IDC_STEP_LIST, "Steps"},
        {IDC_STEP_PROGRESS, "Step progress"},
        {IDC_PROFILE_PROGRESS, "Profile progress"},
        {IDC_PAUSE_AFTER_STEP, "Add a pause after this step"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameOf(rig.Control(c.id)).toStdString(), c.name);
}

TEST(Accessibility, TheLedBoxesAreNoStopOfTheFocus)
{
    MainWindowRig rig(1);
    rig.Open();
    for (int led = 1; led <= 25; ++led) {
        auto* box = rig.window->findChild<QWidget*>(QStringLiteral("led%1").arg(led));
        ASSERT_NE(box, nullptr) << led;
        EXPECT_EQ(box->focusPolicy(), Qt::NoFocus) << led;
    }
}

// The slider's top is 100 %: Qt's own value for it would be 100 minus the
// intensity, so a screen reader would hear 66 at 34 %.
TEST(Accessibility, TheIntensitySliderSpeaksTheIntensity)
{
    MainWindowRig rig(1);
    rig.Open();
    rig.Type(IDC_DIRECT, "34");
    rig.Click(IDC_DIRECT_SET);
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(rig.Control(IDC_SLIDER));
    ASSERT_NE(slider->valueInterface(), nullptr);
    EXPECT_EQ(slider->valueInterface()->currentValue().toInt(), 34);
    EXPECT_EQ(slider->text(QAccessible::Value), "34%");
    EXPECT_EQ(slider->text(QAccessible::Name), "Intensity");

    // Set from the screen reader, the intensity goes to the panel as a drag would send it.
    slider->valueInterface()->setCurrentValue(70);
    EXPECT_EQ(rig.Text(IDC_DIRECT), "70");
    EXPECT_EQ(slider->valueInterface()->currentValue().toInt(), 70);
}

}  // namespace
