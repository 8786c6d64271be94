#include <QPushButton>

#include "AccessibleWalk.h"
#include "ConsoleFixture.h"

namespace {

class ConsoleAccessibility : public ConsoleTest {};

}  // namespace

// The service console's controls, the 50 wiper cells among them, each have a
// name a screen reader can speak; a cell says its map, pot and value.
TEST_F(ConsoleAccessibility, EveryFocusableControlHasANameAndACellSaysItsValue)
{
    for (int pot = 0; pot < POT_COUNT; ++pot)
        controller.pots[pot] = {static_cast<std::uint8_t>(pot * 10), static_cast<std::uint8_t>(255 - pot)};
    OpenLivePanel();
    OpenConsole();
    dialog->show();

    const QStringList controls = FocusableControls(*dialog);
    ASSERT_GE(controls.size(), 40) << controls.join('\n').toStdString();
    EXPECT_EQ(UnnamedControls(controls), QStringList()) << controls.join('\n').toStdString();

    EXPECT_EQ(NonVolatileCell(0)->accessibleName(), "Wiper map 1, pot 1, value 255");
    EXPECT_EQ(VolatileCell(24)->accessibleName(), "Wiper map 2, pot 25, value 240");
    EXPECT_EQ(Button(IDC_POT_SET)->accessibleName(), "Set pot");
    EXPECT_EQ(Button(IDC_PWM_SET)->accessibleName(), "Set PWM");
}
