#pragma once

#include <optional>
#include <string>
#include <vector>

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

// A question with buttons of its own, captioned in the order given.
struct Question {
    Message message;
    std::vector<std::string> buttons;
    std::size_t defaultButton = 0;  // pressed by Enter
    std::size_t escapeButton = 0;   // pressed by Escape; closing the box answers it too
};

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
    // A message with details shown on request below its text.
    virtual void ShowMessage(const Message& message, const std::string& details)
    {
        (void)details;
        ShowMessage(message);
    }
    // A box with OK, the default button, and a second button captioned `otherButton`.
    virtual BoxAnswer ShowMessageOr(const Message& message, const std::string& otherButton) = 0;
    // A question with Yes and No, No the default; closing the box answers No.
    // True when the operator answers Yes.
    virtual bool AskYesNo(const Message& question) = 0;
    // The index of the button pressed. Where nobody can answer, the box
    // counts as closed: the escape button.
    virtual std::size_t Ask(const Question& question) { return question.escapeButton; }
    // The chosen path, or nothing when the operator cancels.
    virtual std::optional<std::string> ChooseFile(const FileDialog& dialog) = 0;
};
