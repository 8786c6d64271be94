/*
 * Drives the main window in Demo Mode through its click gate. A Ctrl+left click in the service
 * region opens a password dialog, and the right password opens the calibration console for the
 * selected panel. Shift clicks are reported in a message instead. Clicks block inside each modal
 * dialog's event loop, so the tests queue their actions in advance with WhenModal, which runs them
 * once the dialog is up.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "CVerrinDlg.h"
#include "CalibDialogTemplate.h"
#include "EmulatorBus.h"
#include "FakeClock.h"
#include "FindControl.h"
#include "PasswordDialogTemplate.h"
#include "RecordingPrompts.h"

namespace {

// Re-arms itself every millisecond until a modal widget exists and then runs act on it; there is
// no limit on the retries.
void WhenModal(std::function<void(QWidget*)> act)
{
    // A timer, not a posted call: an operation that discards input lets posted
    // calls run before its dialog is up, but never timers.
    QTimer::singleShot(1, [act] {
        if (QWidget* modal = QApplication::activeModalWidget())
            return act(modal);
        WhenModal(act);
    });
}

// The main window in Demo Mode: no controller on the bus.
class MainWindowGate : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Builds the window's controls; any messages it shows are cleared, so each test sees only
        // its own.
        window.OnInitDialog();
        prompts.messages.clear();
    }

    FakeClock clock;
    EmulatorBus bus{clock};
    RecordingPrompts prompts;
    // Declared after bus, clock and prompts, so the link it is built from refers to members that
    // already exist.
    CVerrinDlg window{RerorLink{bus, clock, prompts}};
};

}  // namespace

TEST_F(MainWindowGate, TheServiceRegionIsOpenBackground)
{
    // The region's four corners and its centre have no child widget, so clicks there reach the
    // window itself.
    for (const QPoint corner : {QPoint(208, 57), QPoint(340, 57), QPoint(208, 120), QPoint(340, 120), QPoint(274, 90)})
        EXPECT_EQ(window.childAt(corner), nullptr) << corner.x() << "," << corner.y();
}

TEST_F(MainWindowGate, CtrlClickAndPasswordOpenTheConsoleOnTheSelectedPanel)
{
    // Selects index 1, which the console title names as panel B.
    window.OnRerorSelected(1);
    QString serialShown;
    QString consoleTitle;
    // The console handler is queued before Return is pressed, so it is already waiting when the
    // console opens.
    WhenModal([&](QWidget* password) {
        ASSERT_NE(password, nullptr);
        WhenModal([&](QWidget* console) {
            consoleTitle = console->windowTitle();
            serialShown = FindControl<QLineEdit>(*console, IDC_REROR_SERIAL)->text();
            qobject_cast<QDialog*>(console)->reject();
        });
        QTest::keyClicks(FindControl<QLineEdit>(*password, IDC_PASSWORD), "quivor");
        QTest::keyClick(FindControl<QLineEdit>(*password, IDC_PASSWORD), Qt::Key_Return);
    });
    // Returns only after both dialogs have closed, so the captured values are ready for the checks
    // below.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::ControlModifier, QPoint(274, 90));

    // The title names the panel the console works on, and marks it as simulated.
    EXPECT_EQ(consoleTitle.toStdString(), "Orvex Reror Calibration: panel B, serial 7654321 \u2014 Demo Mode");
    EXPECT_EQ(serialShown, "1000102");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(MainWindowGate, EnterOnAFocusedCancelCancelsEvenWithTheRightPassword)
{
    bool consoleOpened = false;
    WhenModal([&](QWidget* password) {
        ASSERT_NE(password, nullptr);
        WhenModal([&](QWidget* console) {
            consoleOpened = true;
            qobject_cast<QDialog*>(console)->reject();
        });
        QTest::keyClicks(FindControl<QLineEdit>(*password, IDC_PASSWORD), "quivor");
        auto* cancel = FindControl<QPushButton>(*password, IDC_PASSWORD_CANCEL);
        cancel->setFocus();
        // Enter on a focused Cancel button presses Cancel, not the default OK, so no console opens
        // even though the password is right.
        QTest::keyClick(cancel, Qt::Key_Return);
        // The dialog may still be up when Enter went astray; never leave it open.
        if (password->isVisible())
            qobject_cast<QDialog*>(password)->reject();
    });
    QTest::mouseClick(&window, Qt::LeftButton, Qt::ControlModifier, QPoint(274, 90));

    EXPECT_FALSE(consoleOpened);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(MainWindowGate, ShiftClickReportsAndRightClickIsIgnored)
{
    // Two Shift clicks give two reports, flags 5 and 13; the right-button press and release add
    // nothing.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::ShiftModifier, QPoint(250, 80));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(250, 80));
    QTest::mousePress(&window, Qt::RightButton, Qt::ControlModifier, QPoint(274, 90));
    QTest::mouseRelease(&window, Qt::RightButton, Qt::ControlModifier, QPoint(274, 90));
    EXPECT_EQ(prompts.Texts(),
              (std::vector<std::string>{"x:250 y:80 flags:5 control: 0", "x:250 y:80 flags:13 control: 8"}));
    // The report is owned by the main window.
    EXPECT_EQ(prompts.messages[0].owner, static_cast<const QWidget*>(&window));
    // No dialog is left open after the clicks.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
