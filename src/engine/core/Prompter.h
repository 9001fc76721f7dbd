#pragma once
// Questions to the operator. The UI answers with message boxes and file dialogs; tests
// answer from a script and record what was asked. Never call it from a tick.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Question, Exclamation, Critical };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class Prompter {
public:
    virtual ~Prompter() = default;

    virtual MessageAnswer message(const std::string& text, MessageButtons buttons = MessageButtons::Ok,
                                  MessageIcon icon = MessageIcon::None, const std::string& title = {}) = 0;
    // An input box; cancelling answers an empty text.
    virtual std::string input(const std::string& prompt, const std::string& title = {},
                              const std::string& preset = {}) = 0;
    // An input box for a password: starts empty and does not show what is typed.
    // Cancelling answers an empty text.
    virtual std::string inputPassword(const std::string& prompt, const std::string& title = {})
    {
        return input(prompt, title, {});
    }
    // A whole number from min to max, the box starting at start; no answer when cancelled.
    // A prompter without a number box reads the input box, a number outside the range
    // taken to its nearer end.
    virtual std::optional<int32_t> inputNumber(const std::string& prompt, const std::string& title, int32_t start,
                                               int32_t min, int32_t max)
    {
        const std::string text = input(prompt, title, std::to_string(start));
        int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return std::clamp(value, min, max);
    }
    // File choice; filters as "Show files (*.ACF)". No answer when cancelled.
    virtual std::optional<std::string> openFile(const std::string& title, const std::string& folder,
                                                const std::vector<std::string>& filters) = 0;
    // Several files chosen at once; none when cancelled. A prompter without such a dialog
    // asks for one.
    virtual std::vector<std::string> openFiles(const std::string& title, const std::string& folder,
                                               const std::vector<std::string>& filters)
    {
        std::optional<std::string> one = openFile(title, folder, filters);
        return one ? std::vector<std::string>{std::move(*one)} : std::vector<std::string>{};
    }
    // A file to save; no answer when cancelled. The dialog asks before the file it answers is
    // replaced, and only that one: a save that adds its extension afterwards asks through
    // fileToSave (SaveTarget.h).
    virtual std::optional<std::string> saveFile(const std::string& title, const std::string& folder,
                                                const std::vector<std::string>& filters) = 0;
    virtual std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder) = 0;
    // A colour dialog starting at current (&HBBGGRR); no answer when cancelled. A prompter
    // without one answers none.
    virtual std::optional<int32_t> chooseColour(const std::string& title, int32_t current)
    {
        (void)title;
        (void)current;
        return std::nullopt;
    }
};

} // namespace brillor
