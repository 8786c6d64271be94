#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Prompts.h"
#include "WholeFile.h"

// Records every message box and answers file dialogs from a script, for tests.
// A scripted answer is what the operator typed: a save dialog adds its default
// extension to it, as the desktop's dialog does.
class RecordingPrompts final : public IPrompts {
public:
    void ShowMessage(const Message& message) override { ShowMessage(message, {}); }

    void ShowMessage(const Message& message, const std::string& detailText) override
    {
        messages.push_back(message);
        details.push_back(detailText);
        if (onMessage)
            onMessage(message);
    }

    // Recorded with the messages; answered from boxAnswers, OK once they run out.
    BoxAnswer ShowMessageOr(const Message& message, const std::string& otherButton) override
    {
        otherButtons.push_back(otherButton);
        ShowMessage(message);
        if (boxAnswers.empty())
            return BoxAnswer::Ok;
        const BoxAnswer answer = boxAnswers.front();
        boxAnswers.pop_front();
        return answer;
    }

    // Recorded with the messages; answered from questionAnswers, No when none is left.
    bool AskYesNo(const Message& question) override
    {
        ShowMessage(question);
        if (questionAnswers.empty())
            return false;
        const bool yes = questionAnswers.front();
        questionAnswers.pop_front();
        return yes;
    }

    // Recorded with the messages; answered from choices, the escape button when none is left.
    std::size_t Ask(const Question& question) override
    {
        questions.push_back(question);
        ShowMessage(question.message);
        if (choices.empty())
            return question.escapeButton;
        const std::size_t choice = choices.front();
        choices.pop_front();
        return choice;
    }

    std::optional<std::string> ChooseFile(const FileDialog& dialog) override
    {
        dialogs.push_back(dialog);
        if (fileAnswers.empty())
            return std::nullopt;
        auto answer = fileAnswers.front();
        fileAnswers.pop_front();
        if (answer && dialog.kind == FileDialogKind::Save)
            answer = WithDefaultExtension(*answer, dialog.defaultExtension);
        return answer;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : messages)
            texts.push_back(message.text);
        return texts;
    }

    std::vector<Message> messages;
    // The details of each message, in step with messages; empty for none.
    std::vector<std::string> details;
    std::vector<FileDialog> dialogs;
    // The second button of each box that had one, in order.
    std::vector<std::string> otherButtons;
    // Answers for the next boxes with a second button, in order.
    std::deque<BoxAnswer> boxAnswers;
    // Answers for the next Yes/No questions, in order; true is Yes.
    std::deque<bool> questionAnswers;
    std::vector<Question> questions;
    // Answers for the next questions with buttons of their own, as button indexes.
    std::deque<std::size_t> choices;
    // Answers for the next file dialogs, in order; nullopt is a cancel.
    std::deque<std::optional<std::string>> fileAnswers;
    // Runs while a box is "open", e.g. to let time pass before the operator presses OK.
    std::function<void(const Message&)> onMessage;
};
