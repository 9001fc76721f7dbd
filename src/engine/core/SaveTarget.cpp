#include "engine/core/SaveTarget.h"

#include "engine/core/Prompter.h"
#include "engine/core/TextHelpers.h"

#include <cctype>
#include <system_error>

namespace brillor {

namespace {

constexpr const char* kTitle = "Brillor Stage Lighting Controller";

bool endsWithIgnoringCase(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && equalsIgnoringCase(text.substr(text.size() - tail.size()), tail);
}

} // namespace

bool existsInAnyCaseOfItsExtension(const std::filesystem::path& file)
{
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
        return true;
    const std::string name = file.filename().string();
    const std::string stem = file.stem().string();
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string other = it->path().filename().string();
        if (other.size() == name.size() && other.starts_with(stem) && equalsIgnoringCase(other, name))
            return true;
    }
    return false;
}

std::optional<std::filesystem::path> fileToSave(Prompter& prompter, const std::filesystem::path& answer,
                                                const SavedFileKind& kind,
                                                const std::function<bool(const std::filesystem::path&)>& acceptable)
{
    const std::string typed = answer.filename().string();
    std::string name = typed;
    if (endsWithIgnoringCase(name, kind.extension))
        name.resize(name.size() - kind.extension.size());
    // A name of blanks only is none; a trailing point is lost on systems that drop it, where
    // "Gala." would be the file of "Gala".
    std::string problem;
    if (name.find_first_not_of(' ') == std::string::npos)
        problem = "it holds no name but blanks.";
    else if (name.back() == '.')
        problem = "a name ending in a point loses it on other systems.";
    if (!problem.empty()) {
        std::string text = kind.noun + " cannot be named \"" + typed + "\": " + problem + " Please choose another name.";
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        prompter.message(text, MessageButtons::Ok, MessageIcon::Exclamation, kTitle);
        return std::nullopt;
    }
    const std::filesystem::path file = answer.parent_path() / (name + kind.extension);
    if (acceptable && !acceptable(file))
        return std::nullopt;
    std::error_code ec;
    // The name the dialog answered, it asked about itself.
    const bool dialogAsked = file == answer && std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    const bool fileTaken = !dialogAsked && existsInAnyCaseOfItsExtension(file);
    if (!fileTaken && !(kind.alsoReplaces && kind.alsoReplaces(file)))
        return file;
    std::error_code same;
    const bool known =
        !kind.knownFolder.empty() && std::filesystem::equivalent(file.parent_path(), kind.knownFolder, same);
    const std::string folder = known ? kind.knownFolderWording : file.parent_path().filename().string();
    std::string question = kind.noun + " named \"" + name + "\" already exists" +
                           (fileTaken && !folder.empty() ? " in " + folder : std::string()) + ". Replace it?";
    question[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(question[0])));
    if (prompter.message(question, MessageButtons::YesNo, MessageIcon::Question, kTitle) != MessageAnswer::Yes)
        return std::nullopt;
    return file;
}

} // namespace brillor
