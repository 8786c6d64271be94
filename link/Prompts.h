#pragma once

#include <optional>
#include <string>

// What the program asks of the desktop: message boxes and file dialogs.
// The GUI implements it; tests record and answer through it.

// Names the window that owns a box; nullptr means no owner window.
using WindowRef = const void*;

enum class MessageIcon { None, Exclamation, Information, Error };

struct Message {
    std::string text;
    std::string caption;  // empty: the application's name stands in
    MessageIcon icon = MessageIcon::None;
    WindowRef owner = nullptr;
};

// What the operator did with a box that offers one more button beside OK.
// Closing the box without a button (Escape, the close box) counts as the other button.
enum class BoxAnswer { Ok, Other };

enum class FileDialogKind { Open, Save };

struct FileDialog {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;
    std::string filter;            // "Name (*.ext)|*.ext|All Files (*.*)|*.*||"
    std::string defaultExtension;  // with its dot; added to a saved name typed without one
    WindowRef owner = nullptr;
};

class IPrompts {
public:
    virtual ~IPrompts() = default;
    virtual void ShowMessage(const Message& message) = 0;
    // A box with OK, the default button, and a second button captioned `otherButton`.
    virtual BoxAnswer ShowMessageOr(const Message& message, const std::string& otherButton) = 0;
    // A question with Yes and No, No the default; closing the box answers No.
    // True when the operator answers Yes.
    virtual bool AskYesNo(const Message& question) = 0;
    // The chosen path, or nothing when the operator cancels.
    virtual std::optional<std::string> ChooseFile(const FileDialog& dialog) = 0;
};
