// The main window by keyboard alone: every button and check box has an Alt
// letter of its own, the letters do what a click would, and Tab walks each
// group from top left to bottom right.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <QCheckBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>

#include "MainWindowRig.h"
#include "Mnemonics.h"
#include "Opcodes.h"
#include "ResourceIds.h"

namespace {

QString CaptionOf(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* frame = qobject_cast<QGroupBox*>(widget))
        return frame->title();
    return {};
}

TEST(Keyboard, EveryButtonAndCheckBoxHasAnAltLetterOfItsOwn)
{
    MainWindowRig rig(2);
    rig.Open();
    std::map<QString, QString> owners;  // letter -> the caption that has it
    for (QWidget* control : rig.window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString caption = CaptionOf(control);
        const QKeySequence letter = QKeySequence::mnemonic(caption);
        // The panel selectors show serial numbers: their frame has the letter.
        const bool needsOne = (qobject_cast<QPushButton*>(control) || qobject_cast<QCheckBox*>(control)) &&
                              control->focusPolicy() != Qt::NoFocus && control->isVisibleTo(rig.window.get()) &&
                              !control->objectName().startsWith("reror");
        if (needsOne) {
            EXPECT_FALSE(letter.isEmpty()) << control->objectName().toStdString() << " has no Alt letter";
        }
        if (letter.isEmpty())
            continue;
        const QString key = letter.toString();
        EXPECT_FALSE(owners.count(key)) << key.toStdString() << " is both " << owners[key].toStdString()
                                        << " and " << caption.toStdString();
        owners[key] = caption;
    }
    // The panels are chosen through their frame's letter.
    EXPECT_EQ(owners[QKeySequence(Qt::ALT | Qt::Key_P).toString()], "Available LED &Panels");
}

// A button's letter clicks it the way Qt shows it: pressed for a moment.
void PressAlt(MainWindowRig& rig, Qt::Key key, const std::function<bool()>& done)
{
    QTest::keyClick(rig.window.get(), key, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor(done, 2000)) << "Alt+" << QKeySequence(key).toString().toStdString();
}

struct ActiveWindow : MainWindowRig {
    explicit ActiveWindow(int controllers) : MainWindowRig(controllers)
    {
        Open();
        QApplication::setActiveWindow(window.get());
    }
};

TEST(Keyboard, AltLettersDoWhatAClickWould)
{
    ActiveWindow rig(2);
    PressAlt(rig, Qt::Key_1, [&] { return rig.Commands(0) == CommandList{{CMD_OUTPUT_ON, 0xFF}}; });
    PressAlt(rig, Qt::Key_0, [&] { return rig.Commands(0).size() == 2; });
    EXPECT_EQ(rig.Commands(0), (CommandList{{CMD_OUTPUT_ON, 0xFF}, {CMD_OUTPUT_OFF}}));

    PressAlt(rig, Qt::Key_D, [&] { return QApplication::focusWidget() == rig.Control(IDC_DURATION); });
    PressAlt(rig, Qt::Key_U, [&] { return rig.Control<QCheckBox>(IDC_PAUSE_AFTER_STEP)->isChecked(); });

    // The frame's letter goes to the chosen panel; the arrows choose another.
    PressAlt(rig, Qt::Key_P, [&] { return QApplication::focusWidget() == rig.Control(IDC_REROR_A); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(rig.Control<QAbstractButton>(IDC_REROR_B)->isChecked());
    EXPECT_EQ(rig.Text(IDC_SERIAL), "5000002");
}

TEST(Keyboard, TheRunningButtonStopsWithItsLetter)
{
    ActiveWindow rig(1);
    rig.Type(IDC_DURATION, "60");
    rig.Type(IDC_PERCENT_A, "40");
    rig.Click(IDC_ADD);
    PressAlt(rig, Qt::Key_F, [&] { return rig.Text(IDC_RUN_FOREVER) == "Stop"; });
    PressAlt(rig, Qt::Key_S, [&] { return rig.Text(IDC_RUN_FOREVER) == "Run Forever"; });
    EXPECT_EQ(rig.Control<QAbstractButton>(IDC_RUN_FOREVER)->text(), "Run &Forever");
}

// Tab order as the eye reads each group; the direct box comes first, as it
// has the focus when the window opens.
TEST(Keyboard, TabWalksEachGroupFromTopLeftToBottomRight)
{
    ActiveWindow rig(4);
    QStringList order;
    QWidget* first = rig.Control(IDC_DIRECT);
    QWidget* control = first;
    do {
        if (control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus))
            order << control->objectName();
        control = control->nextInFocusChain();
    } while (control != first && order.size() < 100);
    EXPECT_EQ(order, (QStringList{"directBox",         "directSetButton",
                                  "fullButton",        "intensitySlider",
                                  "offButton",         "rerorAButton",
                                  "rerorBButton",      "rerorCButton",
                                  "rerorDButton",      "triggerCheck",
                                  "powerOnCheck",      "durationBox",
                                  "percentABox",       "percentBBox",
                                  "percentCBox",       "percentDBox",
                                  "pauseAfterStepCheck", "addButton",
                                  "stepList",          "removeStepButton",
                                  "clearAllButton",    "openButton",
                                  "saveButton",        "runOnceButton",
                                  "runForeverButton"}))
        << order.join(' ').toStdString();
}

}  // namespace
