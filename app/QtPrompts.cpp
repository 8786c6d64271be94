#include "QtPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "FileFilter.h"
#include "WholeFile.h"

namespace {

QWidget* OwnerWidget(WindowRef owner)
{
    return static_cast<QWidget*>(const_cast<void*>(owner));
}

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A box without a caption of its own carries the application's name.
QString BoxCaption(const Message& message)
{
    return message.caption.empty() ? QApplication::applicationName() : QString::fromStdString(message.caption);
}

}  // namespace

void QtPrompts::ShowMessage(const Message& message)
{
    QMessageBox box(BoxIcon(message.icon), BoxCaption(message), QString::fromStdString(message.text),
                    QMessageBox::Ok, OwnerWidget(message.owner));
    box.exec();
}

// Escape and the close box press the other button, so the box always gives an answer.
BoxAnswer QtPrompts::ShowMessageOr(const Message& message, const std::string& otherButton)
{
    QMessageBox box(BoxIcon(message.icon), BoxCaption(message), QString::fromStdString(message.text),
                    QMessageBox::Ok, OwnerWidget(message.owner));
    QPushButton* other = box.addButton(QString::fromStdString(otherButton), QMessageBox::RejectRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(other);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Ok) ? BoxAnswer::Ok : BoxAnswer::Other;
}

std::optional<std::string> QtPrompts::ChooseFile(const FileDialog& dialog)
{
    const QString title = QString::fromStdString(dialog.title);
    const QString filter = QString::fromStdString(QtFileFilter(dialog.filter));
    QWidget* owner = OwnerWidget(dialog.owner);
    const QString chosen = dialog.kind == FileDialogKind::Open
                               ? QFileDialog::getOpenFileName(owner, title, QString(), filter)
                               : QFileDialog::getSaveFileName(owner, title, QString(), filter);
    if (chosen.isEmpty())
        return std::nullopt;
    // An existing file picked for opening is taken as it is named.
    if (dialog.kind == FileDialogKind::Open && QFileInfo::exists(chosen))
        return chosen.toStdString();
    return WithDefaultExtension(chosen.toStdString(), dialog.defaultExtension);
}
