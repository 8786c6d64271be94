#include <gtest/gtest.h>

#include <QDialog>
#include <QMessageBox>

#include "ModalWatcher.h"
#include "QtPrompts.h"

namespace {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
};

SeenBox ShowAndRecord(const Message& message)
{
    SeenBox seen;
    QtPrompts prompts;
    const int opened = WithModalsClosed([&] { prompts.ShowMessage(message); }, [&](QDialog& modal) {
        auto& box = static_cast<QMessageBox&>(modal);
        seen = {box.windowTitle(), box.text(), box.icon(), box.parentWidget()};
    });
    EXPECT_EQ(opened, 1);
    return seen;
}

}  // namespace

TEST(QtPrompts, ShowsTextCaptionIconAndOwner)
{
    QWidget owner;
    const SeenBox seen = ShowAndRecord({"Press OK to continue.", "Awaiting User Interaction",
                                        MessageIcon::Information, static_cast<const QWidget*>(&owner)});
    EXPECT_EQ(seen.title, "Awaiting User Interaction");
    EXPECT_EQ(seen.text, "Press OK to continue.");
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.parent, &owner);
}

TEST(QtPrompts, ABoxWithoutCaptionCarriesTheApplicationName)
{
    QApplication::setApplicationName("Verrin");
    const SeenBox seen = ShowAndRecord({"USB Send Failed.", "", MessageIcon::None, nullptr});
    EXPECT_EQ(seen.title, "Verrin");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.parent, nullptr);
}

TEST(QtPrompts, IconsMapToTheirQtKinds)
{
    const struct {
        MessageIcon icon;
        QMessageBox::Icon qt;
    } cases[] = {{MessageIcon::Exclamation, QMessageBox::Warning},
                 {MessageIcon::Error, QMessageBox::Critical},
                 {MessageIcon::None, QMessageBox::NoIcon}};
    for (const auto& c : cases)
        EXPECT_EQ(ShowAndRecord({"x", "y", c.icon, nullptr}).icon, c.qt);
}
