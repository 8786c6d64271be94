#pragma once

#include "Prompts.h"

// Message boxes and file dialogs on the desktop. A WindowRef is the owning
// QWidget; a box without a caption of its own carries the application's name.
class QtPrompts final : public IPrompts {
public:
    void ShowMessage(const Message& message) override;
    void ShowMessage(const Message& message, const std::string& details) override;
    BoxAnswer ShowMessageOr(const Message& message, const std::string& otherButton) override;
    bool AskYesNo(const Message& question) override;
    std::size_t Ask(const Question& question) override;
    std::optional<std::string> ChooseFile(const FileDialog& dialog) override;
};
