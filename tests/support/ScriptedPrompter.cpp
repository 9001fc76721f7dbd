/*
 * Answers dialogs from queues that a test fills beforehand, so no one has to sit at the screen.
 * Each question is recorded in asked before its answer is looked up, and so shows up there even
 * when nothing was queued. An empty queue gives the answer of an operator who backs out: Cancel or
 * No, an empty text, no file or no colour. Some dialogs share a queue, so their answers must be
 * queued in the order the dialogs come up.
 */
#include "support/ScriptedPrompter.h"

namespace brillor::test {

MessageAnswer ScriptedPrompter::message(const std::string& text, MessageButtons buttons, MessageIcon,
                                        const std::string&)
{
    asked.push_back({"message", text, {}});
    // A queued answer is returned without a check against the buttons: a queued Yes comes back
    // even from a box that only offers Ok.
    if (!messageAnswers.empty()) {
        const MessageAnswer a = messageAnswers.front();
        messageAnswers.pop_front();
        return a;
    }
    // Without a queued answer the box takes the button that does not go ahead; a box with Ok alone
    // can only give Ok.
    switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::OkCancel: return MessageAnswer::Cancel;
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::YesNoCancel: return MessageAnswer::Cancel;
    }
    return MessageAnswer::Ok;
}

// Draws on the same inputAnswers as input(); only the recorded kind, "password", tells the two
// apart.
std::string ScriptedPrompter::inputPassword(const std::string& prompt, const std::string&)
{
    asked.push_back({"password", prompt, {}});
    if (inputAnswers.empty())
        return {};
    std::string a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

std::string ScriptedPrompter::input(const std::string& prompt, const std::string&, const std::string& preset)
{
    asked.push_back({"input", prompt, preset});
    if (inputAnswers.empty())
        return {};
    std::string a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

// Shared by the open, save and folder dialogs, which differ here only in the kind recorded. An
// answer meant for a save is used up by an open that comes first.
std::optional<std::string> ScriptedPrompter::nextFile(const char* kind, const std::string& title)
{
    asked.push_back({kind, title, {}});
    if (fileAnswers.empty())
        return std::nullopt;
    auto a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

std::optional<std::string> ScriptedPrompter::openFile(const std::string& title, const std::string&,
                                                      const std::vector<std::string>&)
{
    return nextFile("open", title);
}

std::vector<std::string> ScriptedPrompter::openFiles(const std::string& title, const std::string&,
                                                     const std::vector<std::string>&)
{
    // Has a queue of its own because each answer is a whole list; one call takes one list, however
    // many files it names.
    asked.push_back({"open files", title, {}});
    if (fileListAnswers.empty())
        return {};
    std::vector<std::string> a = std::move(fileListAnswers.front());
    fileListAnswers.pop_front();
    return a;
}

std::optional<std::string> ScriptedPrompter::saveFile(const std::string& title, const std::string&,
                                                      const std::vector<std::string>&)
{
    return nextFile("save", title);
}

std::optional<std::string> ScriptedPrompter::chooseFolder(const std::string& title, const std::string&)
{
    return nextFile("folder", title);
}

std::optional<int32_t> ScriptedPrompter::chooseColour(const std::string& title, int32_t current)
{
    // The current colour is recorded as decimal text in the place where input() puts its preset,
    // so 255 is kept as "255".
    asked.push_back({"colour", title, std::to_string(current)});
    if (colourAnswers.empty())
        return std::nullopt;
    const std::optional<int32_t> answer = colourAnswers.front();
    colourAnswers.pop_front();
    return answer;
}

std::vector<std::string> ScriptedPrompter::messages() const
{
    std::vector<std::string> out;
    for (const auto& a : asked)
        if (a.kind == "message")
            out.push_back(a.text);
    return out;
}

// Looks through the texts of all kinds of question, file titles and input prompts included, unlike
// messages(). The match is case-sensitive, and an empty textPart matches as soon as anything was
// asked.
bool ScriptedPrompter::wasAsked(const std::string& textPart) const
{
    for (const auto& a : asked)
        if (a.text.find(textPart) != std::string::npos)
            return true;
    return false;
}

} // namespace brillor::test
