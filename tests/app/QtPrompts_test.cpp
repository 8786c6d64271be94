/*
 * Drives QtPrompts through real Qt dialogs and checks what each one shows and what it returns.
 * Most tests call a prompt method inside WithModalsClosed. Its second callback receives the open
 * modal, copies out the title, text, icon, parent, buttons or filters, and closes the modal in a
 * chosen way, and the count it returns must be one. The save-dialog tests use SaveTyping instead.
 * SaveTyping polls the active modal from a zero-interval timer, because pressing Enter opens the
 * overwrite question in a nested event loop that a single callback cannot reach.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QAbstractFileIconProvider>
#include <QLineEdit>
#include <QTest>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

#include "ModalWatcher.h"
#include "QtPrompts.h"

namespace {

// Holds what a shown QMessageBox displayed, so the test can check it after the box has closed;
// parent is compared by address only.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
};

// Shows message through a fresh QtPrompts and returns what the single box displayed; if no box
// opened, the count check fails and seen keeps its defaults of empty strings, NoIcon and nullptr.
SeenBox ShowAndRecord(const Message& message)
{
    SeenBox seen;
    QtPrompts prompts;
    const int opened = WithModalsClosed([&] { prompts.ShowMessage(message); }, [&](QDialog& modal) {
        // The static_cast relies on ShowMessage opening a QMessageBox as its modal.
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
    // The owner is given as a const QWidget*, and the box's parentWidget must be that very object.
    const SeenBox seen = ShowAndRecord({"Press OK to continue.", "Awaiting User Interaction",
                                        MessageIcon::Information, static_cast<const QWidget*>(&owner)});
    EXPECT_EQ(seen.title, "Awaiting User Interaction");
    EXPECT_EQ(seen.text, "Press OK to continue.");
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.parent, &owner);
}

TEST(QtPrompts, ABoxWithoutCaptionCarriesTheApplicationName)
{
    // With an empty caption the title falls back to the application name set here; the name is
    // process-wide and stays set for the tests that follow.
    QApplication::setApplicationName("Verrin");
    const SeenBox seen = ShowAndRecord({"USB Send Failed.", "", MessageIcon::None, nullptr});
    EXPECT_EQ(seen.title, "Verrin");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.parent, nullptr);
}

TEST(QtPrompts, IconsMapToTheirQtKinds)
{
    // Information is already covered by the first test; this table checks the other three icons.
    const struct {
        MessageIcon icon;
        QMessageBox::Icon qt;
    } cases[] = {{MessageIcon::Exclamation, QMessageBox::Warning},
                 {MessageIcon::Error, QMessageBox::Critical},
                 {MessageIcon::None, QMessageBox::NoIcon}};
    for (const auto& c : cases)
        EXPECT_EQ(ShowAndRecord({"x", "y", c.icon, nullptr}).icon, c.qt);
}

// The pause box: OK and Stop Run. Every way of closing it other than OK
// (and Enter, which presses OK) answers Stop Run.
TEST(QtPrompts, ABoxWithASecondButtonSaysWhichWayItWasClosed)
{
    const struct {
        const char* action;
        std::function<void(QMessageBox&)> close;
        BoxAnswer answer;
    } cases[] = {
        {"OK", [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }, BoxAnswer::Ok},
        {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, BoxAnswer::Ok},
        {"Stop Run",
         [](QMessageBox& box) {
             // Stop Run is not a standard button, so it is found by its text and clicked.
             for (QAbstractButton* button : box.buttons())
                 if (button->text() == "Stop Run")
                     button->click();
         },
         BoxAnswer::Other},
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, BoxAnswer::Other},
        {"close box", [](QMessageBox& box) { box.close(); }, BoxAnswer::Other},
    };
    for (const auto& c : cases) {
        QWidget owner;
        QtPrompts prompts;
        // Starts as the opposite of the expected answer, so a ShowMessageOr that never returned a
        // value would fail the check.
        BoxAnswer answer = c.answer == BoxAnswer::Ok ? BoxAnswer::Other : BoxAnswer::Ok;
        QStringList buttons;
        SeenBox seen;
        const int opened = WithModalsClosed(
            [&] {
                answer = prompts.ShowMessageOr({"Press OK to continue.", "Awaiting User Interaction",
                                                MessageIcon::Information, static_cast<const QWidget*>(&owner)},
                                               "Stop Run");
            },
            [&](QDialog& modal) {
                auto& box = static_cast<QMessageBox&>(modal);
                seen = {box.windowTitle(), box.text(), box.icon(), box.parentWidget()};
                for (QAbstractButton* button : box.buttons())
                    buttons << button->text().remove('&');
                c.close(box);
            });
        EXPECT_EQ(opened, 1) << c.action;
        EXPECT_EQ(answer, c.answer) << c.action;
        // Sorted before comparing, because the order of a QMessageBox's buttons follows the
        // platform's layout.
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"OK", "Stop Run"})) << c.action;
        EXPECT_EQ(seen.title, "Awaiting User Interaction");
        EXPECT_EQ(seen.text, "Press OK to continue.");
        EXPECT_EQ(seen.icon, QMessageBox::Information);
        EXPECT_EQ(seen.parent, &owner);
    }
}

TEST(QtPrompts, DetailsAreShownOnRequestBelowTheText)
{
    QtPrompts prompts;
    QString text;
    QString details;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    const int opened = WithModalsClosed(
        [&] {
            // The second argument becomes the box's detailedText, kept apart from the main text.
            prompts.ShowMessage({"\u201Cramp.profile\u201D could not be saved. Permission denied.", "",
                                 MessageIcon::Error, nullptr},
                                "Folder: /srv/profiles");
        },
        [&](QDialog& modal) {
            auto& box = static_cast<QMessageBox&>(modal);
            text = box.text();
            details = box.detailedText();
            icon = box.icon();
        });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(text, "\u201Cramp.profile\u201D could not be saved. Permission denied.");
    EXPECT_EQ(details, "Folder: /srv/profiles");
    EXPECT_EQ(icon, QMessageBox::Critical);
}

// The quit question: its own buttons in order, Cancel the default, Escape and the close box answer Cancel.
TEST(QtPrompts, AQuestionWithItsOwnButtonsAnswersTheIndexPressed)
{
    const struct {
        const char* how;
        std::function<void(QMessageBox&)> answer;
        std::size_t pressed;
    } cases[] = {
        {"Save", [](QMessageBox& box) { box.buttons()[0]->click(); }, 0},
        {"Quit Without Saving",
         [](QMessageBox& box) {
             for (QAbstractButton* button : box.buttons())
                 if (button->text() == "Quit Without Saving")
                     button->click();
         },
         1},
        {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, 2},
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, 2},
        {"close box", [](QMessageBox& box) { box.close(); }, 2},
    };
    for (const auto& c : cases) {
        QtPrompts prompts;
        QStringList buttons;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // 99 lies outside the indices 0 to 2, so an answer that was never assigned fails the
        // check.
        std::size_t answer = 99;
        const int opened = WithModalsClosed(
            [&] {
                // Ask gets the message, the button labels and two indices, both 2 here. The cases
                // show Enter answering 2 as the default, and Escape and the close box answering 2
                // as well.
                answer = prompts.Ask({{"Save changes to the profile before quitting?", "", MessageIcon::Exclamation,
                                       nullptr},
                                      {"Save", "Quit Without Saving", "Cancel"},
                                      2,
                                      2});
            },
            [&](QDialog& modal) {
                auto& box = static_cast<QMessageBox&>(modal);
                text = box.text();
                icon = box.icon();
                for (QAbstractButton* button : box.buttons())
                    buttons << button->text();
                // The default button is checked before the case closes the box.
                EXPECT_EQ(box.defaultButton()->text(), "Cancel") << c.how;
                c.answer(box);
            });
        EXPECT_EQ(opened, 1) << c.how;
        EXPECT_EQ(answer, c.pressed) << c.how;
        EXPECT_EQ(text, "Save changes to the profile before quitting?");
        // Exclamation maps to Warning, as in IconsMapToTheirQtKinds.
        EXPECT_EQ(icon, QMessageBox::Warning);
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"Cancel", "Quit Without Saving", "Save"})) << c.how;
    }
}

// The pause box's caption was cut to "Awaiti… action" in a 202 px box.
TEST(QtPrompts, EveryBoxIsWideEnoughForItsWholeCaption)
{
    // The caption is measured in the dialog's own font made bold, and each box must be at least
    // 100 px wider than that measurement.
    const std::string caption = "Awaiting User Interaction";
    // One entry for each prompt kind whose width is checked; Ask is not among them.
    const std::function<void(QtPrompts&, const Message&)> shows[] = {
        [](QtPrompts& prompts, const Message& message) { prompts.ShowMessage(message); },
        [](QtPrompts& prompts, const Message& message) { prompts.ShowMessageOr(message, "Stop Run"); },
        [](QtPrompts& prompts, const Message& message) { prompts.AskYesNo(message); },
    };
    for (const auto& show : shows) {
        QtPrompts prompts;
        int width = 0;
        int captionWidth = 0;
        const int opened = WithModalsClosed([&] { show(prompts, {"OK?", caption, MessageIcon::Information, nullptr}); },
                                            [&](QDialog& modal) {
                                                QFont bold = modal.font();
                                                bold.setBold(true);
                                                captionWidth = QFontMetrics(bold).horizontalAdvance(
                                                    QString::fromStdString(caption));
                                                width = modal.width();
                                                // reject closes each of the three kinds the same
                                                // way; the answers are not checked here.
                                                modal.reject();
                                            });
        EXPECT_EQ(opened, 1);
        EXPECT_GE(width, captionWidth + 100);
    }
}

TEST(QtPrompts, AQuestionOffersYesAndNoWithNoTheDefaultAndEscapeAnsweringNo)
{
    // The AskYesNo message has an empty caption, so its title must come from this application
    // name.
    QApplication::setApplicationName("Verrin");
    const struct {
        const char* what;
        std::function<void(QMessageBox&)> answer;
        bool yes;
    } cases[] = {
        {"Yes", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, true},
        {"No", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, false},
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
        {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
    };
    for (const auto& c : cases) {
        QtPrompts prompts;
        bool answer = !c.yes;
        QString title;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        WithModalsClosed(
            [&] { answer = prompts.AskYesNo({"Quit Verrin? The profile has unsaved changes.", "", MessageIcon::None}); },
            [&](QDialog& modal) {
                auto& box = static_cast<QMessageBox&>(modal);
                title = box.windowTitle();
                // Maps the default push button back to its standard-button value; a box without a
                // default would give NoButton and fail the check.
                defaultButton = box.standardButton(box.defaultButton());
                c.answer(box);
            });
        EXPECT_EQ(answer, c.yes) << c.what;
        EXPECT_EQ(title, "Verrin") << c.what;
        EXPECT_EQ(defaultButton, QMessageBox::No) << c.what;
    }
}

namespace {

// Holds what a shown file dialog displayed: its title, its name filters and whether it opens or
// saves.
struct SeenFileDialog {
    QString title;
    QStringList filters;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
};

// Shows a file dialog and types `name` into it (an empty name cancels).
std::optional<std::string> Choose(const FileDialog& dialog, const QString& name, SeenFileDialog& seen)
{
    QtPrompts prompts;
    std::optional<std::string> chosen;
    const int opened = WithModalsClosed([&] { chosen = prompts.ChooseFile(dialog); }, [&](QDialog& modal) {
        auto& files = static_cast<QFileDialog&>(modal);
        seen = {files.windowTitle(), files.nameFilters(), files.acceptMode()};
        // reject returns void, so this ends the callback after cancelling; chosen stays empty.
        if (name.isEmpty())
            return modal.reject();
        // The name is a full path inside the temporary folder, so the chosen path does not depend
        // on the dialog's starting directory.
        files.selectFile(name);
        modal.accept();
    });
    EXPECT_EQ(opened, 1);
    return chosen;
}

}  // namespace

TEST(QtPrompts, SaveDialogTakesTitleFilterAndDefaultExtension)
{
    QTemporaryDir dir;
    // The filter is '|'-separated pairs of label and pattern, ending in "||". As the expectation
    // below shows, "All Files|*.*" becomes "All Files (*.*)", while a label that already shows its
    // pattern is kept as is.
    const FileDialog save{FileDialogKind::Save, "Save Profile", "Profile Files (*.profile)|*.profile|All Files|*.*||",
                          ".profile", nullptr};
    SeenFileDialog seen;
    // The name is typed without an extension, so the default ".profile" is appended, giving
    // morning.profile.
    const auto chosen = Choose(save, dir.filePath("morning"), seen);

    EXPECT_EQ(seen.title, "Save Profile");
    EXPECT_EQ(seen.filters, (QStringList{"Profile Files (*.profile)", "All Files (*.*)"}));
    EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
    ASSERT_TRUE(chosen.has_value());
    // cleanPath on both sides keeps doubled or trailing separators from failing the comparison.
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(*chosen)), QDir::cleanPath(dir.filePath("morning.profile")));
}

TEST(QtPrompts, OpenDialogTakesAnExistingFileAsNamedAndCancelGivesNothing)
{
    QTemporaryDir dir;
    // An existing file named "plain" has no extension; in Open mode it must come back as named,
    // without ".profile" added.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const FileDialog open{FileDialogKind::Open, "Open Profile", "Profile Files (*.profile)|*.profile|All Files|*.*||",
                          ".profile", nullptr};
    SeenFileDialog seen;
    const auto chosen = Choose(open, plain.fileName(), seen);
    EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(*chosen)), QDir::cleanPath(plain.fileName()));

    // An empty name makes Choose reject the dialog, and ChooseFile then gives no value.
    EXPECT_FALSE(Choose(open, QString(), seen).has_value());
}

namespace {

// Shows a save dialog, types `typed` into its name box and presses Enter as
// an operator does; answers the overwrite question, if one comes, with `answer`.
struct OverwriteSeen {
    // Counts each timer tick on which a QMessageBox was the active modal, and keeps the text of
    // the last one.
    int questions = 0;
    QString text;
};

// typeDowns: how many times the file type list is stepped down first, with
// the keyboard, as the operator chooses another type.
std::optional<std::string> SaveTyping(const FileDialog& dialog, const QString& folder, const QString& typed,
                                      QMessageBox::StandardButton answer, OverwriteSeen& seen, int typeDowns = 0)
{
    // The key press opens the question in a nested event loop, so the press
    // comes from one timer and the question is answered from another.
    QtPrompts prompts;
    // Remembers the file dialog that has already been filled in, so later ticks do not type into
    // it again; QPointer becomes null if the dialog is deleted.
    QPointer<QFileDialog> typedInto;
    bool pressed = false;
    QTimer watcher;
    // A zero interval fires on each pass of whichever event loop is running, including the loops
    // nested inside the dialog and the question.
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* question = qobject_cast<QMessageBox*>(modal)) {
            ++seen.questions;
            seen.text = question->text();
            // The question is answered with the given standard button; the tests pass only Yes or
            // No.
            question->button(answer)->click();
            return;
        }
        auto* files = qobject_cast<QFileDialog*>(modal);
        if (!files || !files->isVisible())
            return;
        if (files == typedInto) {
            // Once Enter has been pressed, a dialog that is still open means the overwrite was
            // refused; rejecting it makes ChooseFile return nothing, which the refused case
            // expects.
            if (pressed)
                files->reject();  // still open after a refused overwrite
            return;
        }
        typedInto = files;
        // The named child widgets looked up below belong to Qt's own widget file dialog, so the
        // test requires QtPrompts to ask for that dialog.
        EXPECT_TRUE(files->testOption(QFileDialog::DontUseNativeDialog));
        // The directory is set so that a bare typed name resolves inside the test's folder.
        files->setDirectory(folder);
        if (typeDowns > 0) {
            // Each Down key press selects the next entry in the file type list, as an operator
            // using the keyboard would.
            auto* types = files->findChild<QComboBox*>("fileTypeCombo");
            ASSERT_NE(types, nullptr);
            for (int down = 0; down < typeDowns; ++down)
                QTest::keyClick(types, Qt::Key_Down);
        }
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(typed);
        // Return is pressed from a single-shot timer, so this timeout returns first. The press may
        // open the overwrite question in a nested loop, where the watcher answers it; pressed is
        // set only after that loop has ended.
        QTimer::singleShot(0, name, [name, &pressed] {
            QTest::keyClick(name, Qt::Key_Return);
            pressed = true;
        });
    });
    watcher.start();
    // ChooseFile runs the dialog's own event loop, and the watcher's ticks do their work inside
    // it.
    const std::optional<std::string> chosen = prompts.ChooseFile(dialog);
    watcher.stop();
    return chosen;
}

}  // namespace

// A name typed without an extension takes the chosen type's, or the
// default extension under All Files.
TEST(QtPrompts, ASavedNameTakesTheExtensionOfTheChosenFileType)
{
    QTemporaryDir dir;
    const FileDialog save{FileDialogKind::Save, "Save Profile",
                          "Profiles (*.profile)|*.profile|Profiles as CSV (*.csv)|*.csv|All Files (*.*)|*.*||",
                          ".profile", nullptr};
    const struct {
        int typeDowns;
        const char* name;
    } cases[] = {{0, "ramp.profile"}, {1, "ramp.csv"}, {2, "ramp.profile"}};
    for (const auto& c : cases) {
        OverwriteSeen none;
        // SaveTyping does not create the file, so ramp.* never exists and no overwrite question
        // should come, whatever the answer passed.
        const auto chosen = SaveTyping(save, dir.path(), "ramp", QMessageBox::No, none, c.typeDowns);
        ASSERT_TRUE(chosen.has_value()) << c.typeDowns;
        EXPECT_EQ(std::filesystem::path(*chosen).filename().string(), c.name) << c.typeDowns;
    }
}

TEST(QtPrompts, TheOverwriteQuestionCoversTheNameWithItsDefaultExtension)
{
    const struct {
        FileDialog dialog;
        const char* existing;
    } cases[] = {
        {{FileDialogKind::Save, "Save Profile", "Profiles (*.profile)|*.profile|All Files (*.*)|*.*||", ".profile",
          nullptr},
         "run1.profile"},
        {{FileDialogKind::Save, "Save Pots", "Pot Values (*.txt)|*.txt|All Files (*.*)|*.*||", ".txt", nullptr},
         "run1.txt"},
    };
    for (const auto& c : cases) {
        // Labels any failure inside the loop with the name of the existing file.
        SCOPED_TRACE(c.existing);
        QTemporaryDir dir;
        QFile existing(dir.filePath(c.existing));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("old");
        existing.close();

        OverwriteSeen refused;
        // "run1" is typed without an extension, yet the question comes, because the existence
        // check uses the name with the default extension added; refusing leaves the dialog open,
        // the watcher rejects it, and ChooseFile returns nothing.
        EXPECT_FALSE(SaveTyping(c.dialog, dir.path(), "run1", QMessageBox::No, refused).has_value());
        EXPECT_EQ(refused.questions, 1);
        // The question text must begin with the full existing file name followed by "already
        // exists."
        EXPECT_TRUE(refused.text.startsWith(QString(c.existing) + " already exists.")) << refused.text.toStdString();

        OverwriteSeen accepted;
        const auto chosen = SaveTyping(c.dialog, dir.path(), "run1", QMessageBox::Yes, accepted);
        EXPECT_EQ(accepted.questions, 1);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(QDir::cleanPath(QString::fromStdString(*chosen)), QDir::cleanPath(dir.filePath(c.existing)));

        OverwriteSeen none;
        // run2 with its extension does not exist, so no question comes and the result ends with
        // run2 plus the default extension.
        const auto fresh = SaveTyping(c.dialog, dir.path(), "run2", QMessageBox::No, none);
        EXPECT_EQ(none.questions, 0);
        ASSERT_TRUE(fresh.has_value());
        EXPECT_TRUE(QString::fromStdString(*fresh).endsWith(QString("run2") + c.dialog.defaultExtension.c_str()));
    }
}

TEST(QtPrompts, FileDialogsTellFilesApartByNameOnly)
{
    QTemporaryDir dir;
    QFile picture(dir.filePath("picture.dat"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    // Gives picture.dat sixteen bytes of content while plain.dat stays empty; both must get the
    // same type text, taken from the name alone.
    picture.write("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    picture.close();
    QFile plain(dir.filePath("plain.dat"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    for (const FileDialogKind kind : {FileDialogKind::Open, FileDialogKind::Save}) {
        QtPrompts prompts;
        QString pictureType;
        QString plainType;
        WithModalsClosed([&] { prompts.ChooseFile({kind, "Files", "All Files (*.*)|*.*||", "", nullptr}); },
                         [&](QDialog& modal) {
                             auto& files = static_cast<QFileDialog&>(modal);
                             // ASSERT_NE inside the lambda returns only from the callback, leaving
                             // both type strings empty so the checks below fail.
                             ASSERT_NE(files.iconProvider(), nullptr);
                             pictureType = files.iconProvider()->type(QFileInfo(picture.fileName()));
                             plainType = files.iconProvider()->type(QFileInfo(plain.fileName()));
                         });
        EXPECT_EQ(pictureType, "DAT File") << "the content, a PNG image, is not looked at";
        EXPECT_EQ(plainType, "DAT File");
    }
}
