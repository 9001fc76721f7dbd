#pragma once
// A Prompter for tests: answers from queues filled by the test and records every question.

#include "engine/core/Prompter.h"

#include <deque>
#include <string>
#include <vector>

namespace brillor::test {

class ScriptedPrompter : public Prompter {
public:
    struct Asked {
        std::string kind; // "message", "input", "password", "open", "open files", "save", "folder"
        std::string text;
        std::string preset; // what an input box showed when it opened
    };

    std::deque<MessageAnswer> messageAnswers;   // empty queue: Ok/Cancel/No by buttons
    std::deque<std::string> inputAnswers;       // empty queue: ""
    std::deque<std::optional<std::string>> fileAnswers; // open, save and folder; empty: cancelled
    std::deque<std::vector<std::string>> fileListAnswers; // several files at once; empty: cancelled
    std::deque<std::optional<int32_t>> colourAnswers;
    std::vector<Asked> asked;

    MessageAnswer message(const std::string& text, MessageButtons buttons, MessageIcon, const std::string&) override;
    std::string input(const std::string& prompt, const std::string&, const std::string&) override;
    // Answers from inputAnswers too; recorded as "password".
    std::string inputPassword(const std::string& prompt, const std::string&) override;
    std::optional<std::string> openFile(const std::string& title, const std::string&,
                                        const std::vector<std::string>&) override;
    // Answers from fileListAnswers; recorded as "open files".
    std::vector<std::string> openFiles(const std::string& title, const std::string&,
                                       const std::vector<std::string>&) override;
    std::optional<std::string> saveFile(const std::string& title, const std::string&,
                                        const std::vector<std::string>&) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string&) override;
    // Answers from colourAnswers (empty: cancelled); recorded as "colour".
    std::optional<int32_t> chooseColour(const std::string& title, int32_t current) override;

    // Texts of every message box shown, in order.
    std::vector<std::string> messages() const;
    bool wasAsked(const std::string& textPart) const;

private:
    std::optional<std::string> nextFile(const char* kind, const std::string& title);
};

} // namespace brillor::test
