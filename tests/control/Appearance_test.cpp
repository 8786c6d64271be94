/*
 * Checks the main window's look under a light and a dark palette. The fixture applies DarkPalette
 * when its bool parameter is true, so each TEST_P runs once per palette. Visual claims are
 * measured on grabbed pixels in two ways: as a mean-colour gap between two buttons, or as a grab
 * that must or must not change after a focus or selection change. Contrast claims go through
 * ContrastRatio and ReadablePair, and MainWindowSize checks that the window cannot be resized.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "ProfileRig.h"
#include "ReadableColours.h"

namespace {

// Used only for the Dark instance. Its Highlight (42, 130, 218) is the colour whose ratio against
// white the ReadableColours test pins near 3.97.
QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(60, 60, 64));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Light, QColor(90, 90, 95));
    dark.setColor(QPalette::Midlight, QColor(75, 75, 80));
    dark.setColor(QPalette::Mid, QColor(40, 40, 42));
    dark.setColor(QPalette::Dark, QColor(25, 25, 27));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    return dark;
}

// The mean colour of a grab, channel by channel.
std::array<double, 3> MeanColour(QWidget& widget)
{
    // Every pixel of the rendered widget counts, borders and caption included, so the mean
    // reflects the whole widget as drawn.
    const QImage image = widget.grab().toImage();
    std::array<double, 3> sum{};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            sum[0] += colour.red();
            sum[1] += colour.green();
            sum[2] += colour.blue();
        }
    }
    // The pixel count is formed in double before dividing, and the result is a per-channel mean in
    // 0..255.
    const double pixels = static_cast<double>(image.width()) * image.height();
    return {sum[0] / pixels, sum[1] / pixels, sum[2] / pixels};
}

// Sum of absolute channel differences, from 0 to 765. For example, (200, 50, 50) against (60, 60,
// 60) gives 140 + 10 + 10 = 160, which clears the 120 threshold the tests use.
double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

class Appearance : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        window = &rig.Open();
        // The palette is set on the window after Open has built it, so the Dark run sees it on
        // already existing children.
        if (GetParam())
            window->setPalette(DarkPalette());
        // Qt grants focus only inside the active window, so the hasFocus assertions in the focus
        // tests depend on this.
        QApplication::setActiveWindow(window);
    }

    ProfileRig rig{0};
    CVerrinDlg* window = nullptr;
};

}  // namespace

// Plainly distinct: the mean colours differ by far more than a shade darker would.
TEST_P(Appearance, TheSelectedPanelButtonStandsOutFromTheOthers)
{
    const auto selected = MeanColour(*rig.Control(IDC_REROR_A));
    for (int other : {IDC_REROR_B, IDC_REROR_C, IDC_REROR_D})
        EXPECT_GT(Distance(selected, MeanColour(*rig.Control(other))), 120.0) << other;

    // Once C is selected the marking must follow it, so C now differs from A by the same margin.
    rig.Click(IDC_REROR_C);
    EXPECT_GT(Distance(MeanColour(*rig.Control(IDC_REROR_C)), MeanColour(*rig.Control(IDC_REROR_A))), 120.0);
}

// The palette's own highlight pair reads at 3.0:1 (light) and 3.7:1 (dark)
// here; the selected panel's caption and the badge must read at 4.5:1.
TEST_P(Appearance, TheSelectedPanelAndTheBadgeReadAtFourAndAHalfToOne)
{
    const QPalette palette = window->palette();
    const ColourPair selected = ReadablePair(palette.color(QPalette::Highlight), palette.color(QPalette::HighlightedText));
    EXPECT_GE(ContrastRatio(selected.background, selected.text), 4.5);

    auto* badge = window->findChild<QLabel*>("simulationBadge");
    ASSERT_TRUE(badge->isVisible());
    const QPalette shown = badge->palette();
    // The colours are read through the badge's own background and foreground roles, so the roles
    // it actually paints with are the ones checked.
    EXPECT_GE(ContrastRatio(shown.color(badge->backgroundRole()), shown.color(badge->foregroundRole())), 4.5);
    // Still the highlight's hue, not an unrelated colour.
    EXPECT_NEAR(shown.color(badge->backgroundRole()).hslHue(), palette.color(QPalette::Highlight).hslHue(), 3);
}

TEST(ReadableColours, ContrastRatiosAreThoseOfWcag)
{
    // Both argument orders give 21:1, so order does not matter, and equal colours give the minimum
    // of 1:1.
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(42, 130, 218), QColor(42, 130, 218)), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(118, 118, 118), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(42, 130, 218), Qt::white), 3.97, 0.05);
    // A pair that already reads is kept as it is.
    const ColourPair kept = ReadablePair(QColor(0, 0, 128), Qt::white);
    EXPECT_EQ(kept.background, QColor(0, 0, 128));
    EXPECT_EQ(kept.text, QColor(Qt::white));
}

TEST_P(Appearance, TheFocusedDefaultButtonShowsAFocusFrame)
{
    // Typing into the direct box makes its Set button the default, which the ASSERT confirms
    // before focus is given.
    rig.Type(IDC_DIRECT, "40");
    auto* set = rig.Control<QPushButton>(IDC_DIRECT_SET);
    ASSERT_TRUE(set->isDefault());
    const QImage without = set->grab().toImage();
    set->setFocus();
    ASSERT_TRUE(set->hasFocus());
    EXPECT_NE(set->grab().toImage(), without);
}

TEST_P(Appearance, TheStepListShowsItsSelectionOnlyWhileItHasTheFocus)
{
    rig.Add({5, 10, 20, 30, 40, false});
    rig.Add({6, 10, 20, 30, 40, false});
    auto* list = rig.Control<QTreeView>(IDC_STEP_LIST);
    // Focus is put elsewhere first, so the baseline grab shows the list without focus.
    rig.Control(IDC_DURATION)->setFocus();
    list->clearSelection();
    const QImage plain = list->grab().toImage();

    // Selecting the first row while the list lacks focus must leave its pixels unchanged; only
    // gaining focus reveals the selection.
    list->selectionModel()->select(list->model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(list->grab().toImage(), plain);

    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    EXPECT_NE(list->grab().toImage(), plain);
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, Appearance, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

TEST(MainWindowSize, TheWindowKeepsTheSizeOfItsTemplate)
{
    // Minimum and maximum both equal the opening size, so a resize 200 by 100 larger is ignored.
    MainWindowRig rig(0);
    CVerrinDlg& window = rig.Open();
    const QSize size = window.size();
    EXPECT_EQ(window.minimumSize(), size);
    EXPECT_EQ(window.maximumSize(), size);
    window.resize(size + QSize(200, 100));
    EXPECT_EQ(window.size(), size);
}
