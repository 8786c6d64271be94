/*
 * Tests the about dialog and the main window's window menu. The dialog's title, size, labels, icon
 * and default OK button are checked directly. The window tests check which system-command ids open
 * the dialog, the order of the menu's entries, that F1 opens the dialog, that a right-click or the
 * keyboard opens the menu, and that the window icon matches the drawn images at each size. Each
 * window test builds a DemoWindow. Modal dialogs are caught and dismissed by WithModalsClosed, and
 * popup menus by PopupOpenedBy.
 */
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "CAboutDlg.h"
#include "CVerrinDlg.h"
#include "EmulatorBus.h"
#include "FakeClock.h"
#include "ModalWatcher.h"
#include "RecordingPrompts.h"

namespace {

// Members are built in declaration order, so the clock exists before the bus that takes it, and
// both exist with the prompts before the window's link takes references to them; reordering the
// fields would hand over unbuilt objects.
struct DemoWindow {
    FakeClock clock;
    EmulatorBus bus{clock};
    RecordingPrompts prompts;
    CVerrinDlg window{RerorLink{bus, clock, prompts}};
    DemoWindow()
    {
        window.OnInitDialog();
        window.show();
    }
};

}  // namespace

TEST(AboutBox, ShowsTheProductAndIconAndClosesWithOk)
{
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), "About Orvex Reror");
    EXPECT_EQ(about.size(), QSize(255, 101));

    QStringList texts;
    for (QLabel* label : about.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Orvex Reror, Version 1.4"));
    auto* icon = about.findChild<QLabel*>("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());

    auto* ok = about.findChild<QPushButton*>("ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());

    about.show();
    // Return presses the default OK button, which must both accept the dialog and hide it.
    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());
}

TEST(AboutBox, OpensForSystemCommands16To31Only)
{
    DemoWindow demo;
    const struct {
        unsigned id;
        bool opens;
    } cases[] = {{16, true}, {17, true}, {31, true}, {15, false}, {32, false}, {0xF060, false}, {0xF020, false}};
    for (const auto& c : cases) {
        QString title;
        // The count is of distinct modals seen while OnSysCommand ran; the inspector only records
        // the title, so WithModalsClosed then dismisses the box and the call returns.
        const int opened = WithModalsClosed([&] { demo.window.OnSysCommand(c.id); },
                                            [&](QDialog& modal) { title = modal.windowTitle(); });
        EXPECT_EQ(opened, c.opens ? 1 : 0) << c.id;
        if (c.opens) {
            EXPECT_EQ(title, "About Orvex Reror") << c.id;
        }
        // No id, in range or not, may hide or close the main window.
        EXPECT_TRUE(demo.window.isVisible()) << c.id;
    }
}

TEST(AboutBox, TheWindowMenuHoldsTheAboutEntryThenQuit)
{
    DemoWindow demo;
    auto* menu = demo.window.findChild<QMenu*>("systemMenu");
    ASSERT_NE(menu, nullptr);
    // About first, a separator and Quit, then the profile chart, the run journals and the look for controllers.
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << action->text();
    // The separator's text is empty, hence the "" between About and Quit.
    EXPECT_EQ(entries, (QStringList{"&About Verrin...", "", "Quit", "Profile Chart", "Show Run Journals", "Look for Controllers"}));
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    EXPECT_EQ(menu->actions()[2]->shortcut(), QKeySequence("Ctrl+Q"));
    QAction* about = menu->actions().front();

    QString title;
    const int opened = WithModalsClosed([&] { about->trigger(); },
                                        [&](QDialog& modal) { title = modal.windowTitle(); });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(title, "About Orvex Reror");
}

// The popup menu that `open` brings up, closed again as soon as it shows
// (a popup runs its own event loop until it closes); null when none opened.
template <typename Open>
QWidget* PopupOpenedBy(Open open)
{
    // The single-shot zero timer fires from inside the popup's own event loop once that loop runs;
    // it records the active popup and closes it, which ends the loop and lets open() return.
    QWidget* popup = nullptr;
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&popup] {
        popup = QApplication::activePopupWidget();
        if (popup)
            popup->close();
    });
    closer.start(0);
    open();
    // Stopped before returning, so that when open() shows no popup the timer cannot fire
    // afterwards.
    closer.stop();
    return popup;
}

TEST(AboutBox, ARightClickOnTheWindowOpensTheWindowMenu)
{
    DemoWindow demo;
    const QPoint inside(300, 20);
    // The point (300, 20) lies inside the window; the event carries both the local point and its
    // global position.
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, demo.window.mapToGlobal(inside));
    QWidget* popup = PopupOpenedBy([&] { QApplication::sendEvent(&demo.window, &event); });

    EXPECT_EQ(popup, demo.window.findChild<QMenu*>("systemMenu"));
}

TEST(WindowIcon, TheApplicationIconComesInAllSizes)
{
    DemoWindow demo;
    const QIcon icon = demo.window.windowIcon();
    for (int size : {16, 32, 48, 64, 128, 256}) {
        // Both images are converted to ARGB32 so that QImage's equality compares pixels, not
        // stored formats; a 16 px request must yield exactly 16x16.
        const QImage shown = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown.size(), QSize(size, size)) << size;
        // Every pixel as drawn, the translucent edges' colours too.
        const QImage drawn = QImage(QStringLiteral(":/application-icon/%1x%1/apps/verrin.png").arg(size))
                                 .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, drawn) << size;
    }
}

TEST(AboutBox, F1OpensIt)
{
    DemoWindow demo;
    // Keys go to the active window's focus widget, so the window is made active before F1 is sent.
    QApplication::setActiveWindow(&demo.window);
    QString title;
    const int opened = WithModalsClosed([&] { QTest::keyClick(&demo.window, Qt::Key_F1); },
                                        [&](QDialog& modal) { title = modal.windowTitle(); });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(title, "About Orvex Reror");
}

// Shift+F10 and the Menu key open the window menu, wherever the focus is.
TEST(AboutBox, TheKeyboardOpensTheWindowMenu)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Menu, Qt::NoModifier}};
    for (const auto& key : keys) {
        // Each key gets a fresh window, so a menu opened by the first key cannot affect the
        // second.
        DemoWindow demo;
        QApplication::setActiveWindow(&demo.window);
        QWidget* focus = demo.window.focusWidget();
        ASSERT_NE(focus, nullptr);
        QWidget* popup = PopupOpenedBy([&] { QTest::keyClick(focus, key.key, key.modifiers); });
        EXPECT_EQ(popup, demo.window.findChild<QMenu*>("systemMenu")) << key.key;
    }
}
