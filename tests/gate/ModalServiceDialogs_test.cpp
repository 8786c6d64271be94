/*
 * Tests the modal dialogs that the gate uses, against four Demo Mode panels from GatePanels.
 * AskPassword runs the password dialog and returns the typed text, or nothing when the dialog is
 * cancelled. RunConsole runs the calibration console on one panel. WhenModal queues the actions
 * that answer each dialog, because the calls block until the dialog closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "AccessibleWalk.h"
#include "CPasswd.h"
#include "CalibDialogTemplate.h"
#include "FindControl.h"
#include "GatePanels.h"
#include "ModalServiceDialogs.h"
#include "PasswordDialogTemplate.h"
#include "calibDlg.h"

namespace {

// Acts on the modal dialog as soon as it is up.
void WhenModal(std::function<void(QWidget*)> act)
{
    // A timer, not a posted call: an operation that discards input lets posted
    // calls run before its dialog is up, but never timers.
    QTimer::singleShot(1, [act] {
        // Runs act once a modal widget exists; until then it schedules another try.
        if (QWidget* modal = QApplication::activeModalWidget())
            return act(modal);
        WhenModal(act);
    });
}

// Each test gets fresh panels; the dialogs share the rig's prompts and clock.
class ModalDialogs : public ::testing::Test {
protected:
    GatePanels rig;
    ModalServiceDialogs dialogs{rig.prompts, rig.clock};
};

}  // namespace

TEST_F(ModalDialogs, PasswordDialogIsFramelessWithTheFocusInTheBoxAndEnterPressesOk)
{
    bool checked = false;
    WhenModal([&](QWidget* modal) {
        // The cast is null if the modal dialog is not a CPasswd, which the next assert catches.
        auto* password = qobject_cast<CPasswd*>(modal);
        ASSERT_NE(password, nullptr);
        EXPECT_TRUE(password->windowFlags() & Qt::FramelessWindowHint);
        auto* box = FindControl<QLineEdit>(*password, IDC_PASSWORD);
        EXPECT_EQ(password->focusWidget(), box);
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        // OK is the default button, which is why Return in the box accepts.
        EXPECT_TRUE(FindControl<QPushButton>(*password, IDC_PASSWORD_OK)->isDefault());
        checked = true;
        QTest::keyClicks(box, "quivor");
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Returns the typed text exactly, wrapped in an optional.
    EXPECT_EQ(dialogs.AskPassword(), std::optional<QString>("quivor"));
    EXPECT_TRUE(checked);
}

TEST_F(ModalDialogs, EveryFocusableControlOfThePasswordDialogHasAName)
{
    QStringList controls;
    WhenModal([&](QWidget* modal) {
        // Captured while the dialog is up, and then rejected so AskPassword returns.
        controls = FocusableControls(*modal);
        qobject_cast<QDialog*>(modal)->reject();
    });
    dialogs.AskPassword();
    // Each focusable control must have an accessible name.
    EXPECT_EQ(controls, (QStringList{"42: Password", "43: OK", "43: Cancel"}));
}

TEST_F(ModalDialogs, EscapeAndCancelGiveNoPassword)
{
    WhenModal([](QWidget* modal) {
        QTest::keyClicks(modal->focusWidget(), "quivor");
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    // Text typed before Escape is discarded: the result is empty, not the text.
    EXPECT_EQ(dialogs.AskPassword(), std::nullopt);

    WhenModal([](QWidget* modal) {
        QTest::keyClicks(modal->focusWidget(), "quivor");
        FindControl<QPushButton>(*modal, IDC_PASSWORD_CANCEL)->click();
    });
    EXPECT_EQ(dialogs.AskPassword(), std::nullopt);
}

TEST_F(ModalDialogs, ConsoleRunsOnTheGivenPanel)
{
    QString serialShown;
    QString title;
    WhenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        serialShown = FindControl<QLineEdit>(*modal, IDC_REROR_SERIAL)->text();
        qobject_cast<QDialog*>(modal)->reject();
    });
    // The console here gets panel index 1; unlike the main window's console title, this title has
    // no panel letter.
    dialogs.RunConsole(rig.panels[1]);
    EXPECT_EQ(title.toStdString(), "Orvex Reror Calibration: serial 7654321 \u2014 Demo Mode");
    EXPECT_EQ(serialShown, "1000102");
}
