#include "QtPrompts.h"

#include <algorithm>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "FileFilter.h"
#include "Translated.h"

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

// A text as the operator reads it: the rooms mark their texts and hand them
// over whole, so each is translated here where it is shown; a text put
// together from translated parts is shown as it is.
QString Shown(const std::string& text)
{
    return Translated(text.c_str());
}

// A box without a caption of its own carries the application's name.
QString BoxCaption(const Message& message)
{
    return message.caption.empty() ? QApplication::applicationName() : Shown(message.caption);
}

// Room the window manager's title bar takes besides the caption: the
// window's icon and its buttons.
constexpr int TITLE_BAR_ROOM = 140;

// A message box sizes itself to its text alone; one with a short text and a
// long caption would have the caption cut ("Awaiting User Inter…"). A spacer
// across the box's grid holds it wide enough for the whole caption.
void KeepCaptionWhole(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + TITLE_BAR_ROOM;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// Icons and type names from a file's name alone. The standard provider reads
// a file's first bytes to guess its type, and a read of a file such as
// /proc/kmsg, which never ends, would block the program for good.
class NameOnlyIcons final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }

    QString type(const QFileInfo& info) const override
    {
        if (info.isDir())
            return Verrin::tr("Folder");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? Verrin::tr("File") : Verrin::tr("%1 File").arg(suffix.toUpper());
    }
};

}  // namespace

void QtPrompts::ShowMessage(const Message& message)
{
    ShowMessage(message, {});
}

void QtPrompts::ShowMessage(const Message& message, const std::string& details)
{
    QMessageBox box(BoxIcon(message.icon), BoxCaption(message), Shown(message.text),
                    QMessageBox::Ok, OwnerWidget(message.owner));
    if (!details.empty())
        box.setDetailedText(QString::fromStdString(details));
    KeepCaptionWhole(box);
    box.exec();
}

// Escape and the close box press the other button, so the box always gives an answer.
BoxAnswer QtPrompts::ShowMessageOr(const Message& message, const std::string& otherButton)
{
    QMessageBox box(BoxIcon(message.icon), BoxCaption(message), Shown(message.text),
                    QMessageBox::Ok, OwnerWidget(message.owner));
    QPushButton* other = box.addButton(Shown(otherButton), QMessageBox::RejectRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(other);
    KeepCaptionWhole(box);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Ok) ? BoxAnswer::Ok : BoxAnswer::Other;
}

bool QtPrompts::AskYesNo(const Message& question)
{
    QMessageBox box(BoxIcon(question.icon), BoxCaption(question), Shown(question.text),
                    QMessageBox::Yes | QMessageBox::No, OwnerWidget(question.owner));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    KeepCaptionWhole(box);
    return box.exec() == QMessageBox::Yes;
}

std::size_t QtPrompts::Ask(const Question& question)
{
    QMessageBox box(BoxIcon(question.message.icon), BoxCaption(question.message),
                    Shown(question.message.text), QMessageBox::NoButton,
                    OwnerWidget(question.message.owner));
    std::vector<QPushButton*> buttons;
    for (const std::string& caption : question.buttons)
        buttons.push_back(box.addButton(Shown(caption), QMessageBox::ActionRole));
    if (question.defaultButton < buttons.size())
        box.setDefaultButton(buttons[question.defaultButton]);
    if (question.escapeButton < buttons.size())
        box.setEscapeButton(buttons[question.escapeButton]);
    KeepCaptionWhole(box);
    box.exec();
    const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return pressed == buttons.end() ? question.escapeButton : static_cast<std::size_t>(pressed - buttons.begin());
}

// Qt's own dialog, so that the icons come from the name alone everywhere. The
// default extension is the dialog's own suffix: it is added before the dialog
// checks the name, so the overwrite question covers the name that is saved.
std::optional<std::string> QtPrompts::ChooseFile(const FileDialog& dialog)
{
    NameOnlyIcons icons;  // outlives the dialog, which uses it to the end
    QFileDialog chooser(OwnerWidget(dialog.owner), Shown(dialog.title), QString(),
                        QString::fromStdString(QtFileFilter(Translated(dialog.filter.c_str()).toStdString())));
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setIconProvider(&icons);
    if (dialog.kind == FileDialogKind::Save) {
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        chooser.setFileMode(QFileDialog::AnyFile);
        QString suffix = QString::fromStdString(dialog.defaultExtension);
        if (suffix.startsWith(QLatin1Char('.')))
            suffix.remove(0, 1);
        chooser.setDefaultSuffix(suffix);
        // A name typed without an extension takes the one of the file type
        // chosen ("Profiles as CSV (*.csv)" gives .csv); All Files gives the default.
        QObject::connect(&chooser, &QFileDialog::filterSelected, &chooser, [&chooser, suffix](const QString& filter) {
            static const QRegularExpression ONE_EXTENSION(QStringLiteral("\\(\\*\\.(\\w+)\\)$"));
            const QRegularExpressionMatch match = ONE_EXTENSION.match(filter);
            chooser.setDefaultSuffix(match.hasMatch() ? match.captured(1) : suffix);
        });
    } else {
        chooser.setAcceptMode(QFileDialog::AcceptOpen);
        chooser.setFileMode(QFileDialog::ExistingFile);
    }
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(chooser.selectedFiles().constFirst()).toStdString();
}
