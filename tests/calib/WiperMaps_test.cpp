/*
 * Tests the console's two wiper maps, which have one cell per pot for the volatile wiper and one
 * for the non-volatile wiper, along with its title, its demo-mode badge, the readability of
 * disabled cells and which button Enter presses. Each cell shows the pot number and "pot: value".
 * Volatile cells can be selected; non-volatile ones are shown checked and disabled. Readability is
 * measured on drawn pixels or on palette colours, using the contrast ratio below with 4.5 as the
 * minimum. Keyboard tests show the console and wait until it is exposed, so QTest key events reach
 * a real window.
 */
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPalette>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "ConsoleFixture.h"
#include "ReadableColours.h"

namespace {

class WiperMaps : public ConsoleTest {};

// Relative luminance and contrast ratio as readability guidelines define them.
double Luminance(const QColor& colour)
{
    // Each 0..1 channel is converted to linear light: values up to the threshold scale linearly,
    // and the rest follow the 2.4 power curve.
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Adding 0.05 to both luminances keeps the ratio finite for black: black on white gives 1.05 /
    // 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast between the cell's text and its face, as drawn: the
// face is the colour most pixels have, the text's core the pixel farthest from it.
double DrawnContrast(QWidget& cell)
{
    // grab renders the widget as drawn, using the current palette and its disabled look.
    const QImage image = cell.grab().toImage();
    QMap<QRgb, int> counts;
    // A 4-pixel margin is left out, which keeps the cell's frame out of the counts.
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            ++counts[image.pixel(x, y)];
    const QRgb face = std::max_element(counts.keyValueBegin(), counts.keyValueEnd(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; })
                          ->first;
    // Starting at 1, the contrast of a colour with itself, a cell drawn in a single colour still
    // gets a result.
    double best = 1.0;
    for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it)
        best = std::max(best, Contrast(QColor(*it), QColor(face)));
    return best;
}

QPalette DarkPalette()
{
    // A dark window and base with white text, and mid grey for disabled button text, the colour a
    // disabled cell can take from this palette.
    QPalette dark(QColor(53, 53, 53), QColor(42, 42, 42));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    return dark;
}

}  // namespace

TEST_F(WiperMaps, TheTitleNamesThePanelAndMarksDemoMode)
{
    OpenLivePanel();
    dialog = std::make_unique<calibDlg>(panel, prompts, clock);
    // The letter is set before OnInitDialog and appears in the title together with the panel's
    // serial.
    dialog->SetPanelLetter('A');
    dialog->OnInitDialog();
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Orvex Reror Calibration: panel A, serial 1234567");

    // A panel built straight on a link, without OpenLivePanel, is the simulated one, and its title
    // ends with the demo-mode mark.
    CReror demo{RerorLink{bus, clock, prompts}};
    demo.m_serial = "7654321";
    calibDlg demoConsole(demo, prompts, clock);
    demoConsole.SetPanelLetter('C');
    demoConsole.OnInitDialog();
    EXPECT_EQ(demoConsole.windowTitle().toStdString(), "Orvex Reror Calibration: panel C, serial 7654321 \u2014 Demo Mode");
}

// The values a burn left in the pots were drawn greyed out, hard to read.
TEST_F(WiperMaps, NonVolatileValuesAreReadableInLightAndDarkPalettes)
{
    OpenLivePanel();
    OpenConsole();
    dialog->show();
    const QPalette light = QApplication::palette();
    // The disabled non-volatile cell must reach 4.5:1 against its face in both the current palette
    // and a dark one. The light palette is put back afterwards because the application palette
    // outlives the test.
    for (const QPalette& palette : {light, DarkPalette()}) {
        QApplication::setPalette(palette);
        QApplication::processEvents();
        EXPECT_FALSE(NonVolatileCell(7)->isEnabled());
        EXPECT_GE(DrawnContrast(*NonVolatileCell(7)), 4.5);
    }
    QApplication::setPalette(light);
}

TEST_F(WiperMaps, OpeningShowsBothWipersOfEveryPotFromTheDevice)
{
    for (int pot = 0; pot < POT_COUNT; ++pot)
        controller.pots[pot] = {static_cast<std::uint8_t>(pot * 10), static_cast<std::uint8_t>(255 - pot)};
    OpenLivePanel();
    OpenConsole();

    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(VolatileCell(0)->text(), "1\npot: 0");
    EXPECT_EQ(NonVolatileCell(0)->text(), "1\npot: 255");
    EXPECT_EQ(VolatileCell(24)->text(), "25\npot: 240");
    EXPECT_EQ(NonVolatileCell(24)->text(), "25\npot: 231");
    for (int pot = 0; pot < POT_COUNT; ++pot) {
        // Non-volatile cells are checked but disabled and serve only for display; volatile cells
        // are unchecked and enabled for selection.
        EXPECT_TRUE(NonVolatileCell(pot)->isChecked());
        EXPECT_FALSE(NonVolatileCell(pot)->isEnabled());
        EXPECT_FALSE(VolatileCell(pot)->isChecked());
        EXPECT_TRUE(VolatileCell(pot)->isEnabled());
    }
}

TEST_F(WiperMaps, FailedOpeningReadSaysSoOnceAndShows128Everywhere)
{
    for (auto& pot : controller.pots)
        pot = {7, 9};
    OpenLivePanel();
    // The fault is set after the panel opens, so only the console's own opening read goes
    // unanswered.
    controller.faults.silent[CMD_READ_POTS] = 1;
    OpenConsole();

    // A single message with an empty caption, and both maps filled with 128 instead of the
    // device's 7 and 9.
    ASSERT_EQ(prompts.Texts(), std::vector<std::string>{"Error reading the pot wiper values. Setting to a default of 128."});
    EXPECT_EQ(prompts.messages[0].caption, "");
    for (int pot = 0; pot < POT_COUNT; ++pot) {
        EXPECT_EQ(CellValue(VolatileCell(pot)), 128);
        EXPECT_EQ(CellValue(NonVolatileCell(pot)), 128);
    }
}

TEST_F(WiperMaps, DemoModeShows128AndASetOf200ReadsBackAMismatch)
{
    OpenConsole();
    for (int pot = 0; pot < POT_COUNT; ++pot)
        EXPECT_EQ(CellValue(VolatileCell(pot)), 128);

    // In demo mode the read-back here is 128, so setting 200 reports a mismatch and the cell keeps
    // 128, while the demo's non-volatile cell shows 255.
    SelectPot(3);
    Type(IDC_POT_VALUE, "200");
    Click(IDC_POT_SET);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"read and write do not match: 128 vs. 200"});
    EXPECT_EQ(VolatileCell(3)->text(), "4\npot: 128");
    EXPECT_EQ(NonVolatileCell(3)->text(), "4\npot: 255");

    prompts.messages.clear();
    Type(IDC_POT_VALUE, "255");
    // A burn in demo mode shows no message and, with no live panel open, sends no command to the
    // controller.
    Click(IDC_POT_BURN);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(controller.commands.empty());
}

TEST_F(WiperMaps, SelectingAPotPutsItsTableValueInTheBoxSelectedAndMakesSetTheDefault)
{
    controller.pots[6].volatileValue = 61;
    OpenLivePanel();
    OpenConsole();
    StartRecording();

    // Selecting the seventh pot copies its value 61 into the box, focuses the box and selects the
    // text so that typing replaces it, and makes Set the default, all without sending anything.
    SelectPot(6);
    QLineEdit* box = Edit(IDC_POT_VALUE);
    EXPECT_EQ(box->text(), "61");
    EXPECT_EQ(dialog->focusWidget(), box);
    EXPECT_EQ(box->selectedText(), "61");
    EXPECT_TRUE(Button(IDC_POT_SET)->isDefault());
    EXPECT_TRUE(VolatileCell(6)->isChecked());
    EXPECT_TRUE(Sent().empty());

    SelectPot(2);
    // Only one volatile cell stays checked at a time.
    EXPECT_FALSE(VolatileCell(6)->isChecked());
}

TEST_F(WiperMaps, EditingABoxMakesItsButtonTheDefault)
{
    OpenConsole();
    const struct {
        int edit;
        int button;
    } cases[] = {{IDC_PWM_VALUE, IDC_PWM_SET}, {IDC_SET_ALL_VALUE, IDC_SET_ALL}, {IDC_POT_VALUE, IDC_POT_SET}};
    for (const auto& c : cases) {
        // Typing in any box makes its own button the default and takes the default away from the
        // other two.
        Type(c.edit, "12");
        EXPECT_TRUE(Button(c.button)->isDefault()) << c.edit;
        for (const auto& other : cases) {
            if (other.button != c.button) {
                EXPECT_FALSE(Button(other.button)->isDefault()) << c.edit;
            }
        }
    }
}

TEST_F(WiperMaps, EnterInABoxPressesItsButton)
{
    OpenLivePanel();
    OpenConsole();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

    QTest::keyClicks(Edit(IDC_SET_ALL_VALUE), "37");
    // Return in the set-all box sets every volatile wiper to 37.
    QTest::keyClick(Edit(IDC_SET_ALL_VALUE), Qt::Key_Return);
    for (const auto& pot : controller.pots)
        EXPECT_EQ(pot.volatileValue, 37);

    QTest::keyClicks(Edit(IDC_PWM_VALUE), "90");
    // Keypad Enter in the output box switches the output on at 90, and the console stays open, so
    // Enter does not also close the dialog.
    QTest::keyClick(Edit(IDC_PWM_VALUE), Qt::Key_Enter);
    EXPECT_TRUE(controller.outputOn);
    EXPECT_EQ(controller.outputLevel, 90);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(WiperMaps, EnterPressesTheFocusedPushButtonRatherThanTheDefault)
{
    OpenLivePanel();
    OpenConsole();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

    QTest::keyClicks(Edit(IDC_PWM_VALUE), "200");
    QTest::keyClick(Edit(IDC_PWM_VALUE), Qt::Key_Return);
    ASSERT_TRUE(controller.outputOn);
    // With the focus on Off, Return presses Off rather than the default Set: the output goes off
    // and the last command is the switch-off.
    Button(IDC_PWM_OFF)->setFocus();
    QTest::keyClick(Button(IDC_PWM_OFF), Qt::Key_Return);
    EXPECT_FALSE(controller.outputOn);
    EXPECT_EQ(controller.commands.back(), std::vector<std::uint8_t>{CMD_OUTPUT_OFF});
    EXPECT_TRUE(Button(IDC_PWM_SET)->isDefault()) << "the default comes back once the focus leaves";
}

TEST_F(WiperMaps, EnterBeforeAnyEditLeavesTheConsoleOpen)
{
    OpenConsole();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // Before any edit, Return in the value box neither closes the console nor shows a message.
    QTest::keyClick(Edit(IDC_POT_VALUE), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(prompts.messages.empty());
}

// The console of a simulated panel drives no light; the operator must see
// that in the console itself, as in the main window.
TEST_F(WiperMaps, ADemoModeSignShowsOnASimulatedPanelOnly)
{
    OpenLivePanel();
    OpenConsole();
    QLabel* liveBadge = dialog->findChild<QLabel*>("demoModeBadge");
    ASSERT_NE(liveBadge, nullptr);
    // A live panel's console has the badge too, but keeps it hidden.
    EXPECT_TRUE(liveBadge->isHidden());

    CReror demo{RerorLink{bus, clock, prompts}};
    ASSERT_TRUE(demo.m_simulated);
    calibDlg demoConsole(demo, prompts, clock);
    demoConsole.OnInitDialog();
    QLabel* badge = demoConsole.findChild<QLabel*>("demoModeBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isHidden());
    EXPECT_EQ(badge->text().toStdString(), "Demo Mode");
    EXPECT_EQ(badge->toolTip().toStdString(), "This panel is simulated: nothing the console sends reaches a light.");
    EXPECT_TRUE(badge->font().bold());
    // The badge's own palette must give its text at least 4.5:1 against its background.
    EXPECT_GE(ContrastRatio(badge->palette().color(QPalette::Window), badge->palette().color(QPalette::WindowText)),
              4.5);
    // Clear of every control and frame it could hide.
    for (QWidget* other : demoConsole.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other != badge && !other->isHidden()) {
            EXPECT_FALSE(badge->geometry().intersects(other->geometry())) << other->objectName().toStdString();
        }
    }
}
