/*
 * Settles which file a save writes and clears up after it. fileToSave refuses names that would be
 * lost or hidden, puts the kind's extension on, runs the save's own check and asks before
 * replacing what the dialog did not ask about. The caller then writes the file and calls
 * replaceOtherSpellings, which removes files that differ only in the letter case of the extension.
 * Both find those files through otherSpellingsOf.
 */
#include "engine/core/SaveTarget.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/Prompter.h"
#include "engine/core/TextHelpers.h"

#include <cctype>
#include <cerrno>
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
    // symlink_status does not follow a link, so a link whose target is gone still counts as a
    // taken name.
    return std::filesystem::exists(std::filesystem::symlink_status(file, ec)) || !otherSpellingsOf(file).empty();
}

std::vector<std::filesystem::path> otherSpellingsOf(const std::filesystem::path& file)
{
    std::vector<std::filesystem::path> found;
    const std::string name = file.filename().string();
    const std::string stem = file.stem().string();
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string other = it->path().filename().string();
        // The stem must match exactly and only the extension may differ in case: for "Gala.ACF",
        // "Gala.acf" is found and "gala.ACF" is not. A folder that cannot be read ends the loop
        // with what was found so far.
        if (other != name && other.size() == name.size() && other.starts_with(stem) && equalsIgnoringCase(other, name))
            found.push_back(file.parent_path() / other);
    }
    return found;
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
    // "Gala." would be the file of "Gala". The open dialogs hide a name beginning with a
    // point, and the lists show names without the blanks around them, where "Circle " would
    // be taken for "Circle".
    std::string problem;
    // This test comes first because a typed ".ACF" leaves an empty name once its extension is cut,
    // and back() and front() below need at least one character.
    if (name.find_first_not_of(' ') == std::string::npos)
        problem = "it holds no name but blanks.";
    else if (name.back() == '.')
        problem = "a name ending in a point loses it on other systems.";
    else if (name.front() == '.')
        problem = "a name beginning with a point is hidden in the open dialogs.";
    else if (name.front() == ' ' || name.back() == ' ')
        problem = "the lists show a name without blanks at its start or end, as another name.";
    if (!problem.empty()) {
        std::string text = kind.noun + " cannot be named \"" + typed + "\": " + problem + " Please choose another name.";
        // The noun starts with a small article, so "an RGB profile" becomes "An RGB profile" at
        // the start of the sentence.
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        prompter.message(text, MessageButtons::Ok, MessageIcon::Exclamation, kTitle);
        return std::nullopt;
    }
    const std::filesystem::path file = answer.parent_path() / (name + kind.extension);
    // The check sees the final path, extension included, and runs before the question, so nobody
    // agrees to replace a file the save would then refuse.
    if (acceptable && !acceptable(file))
        return std::nullopt;
    std::error_code ec;
    // The name the dialog answered, it asked about itself; not about the same name's files
    // in another letter case of the extension, which the save replaces too.
    const bool dialogAsked = file == answer;
    const bool fileTaken = (!dialogAsked && std::filesystem::exists(std::filesystem::symlink_status(file, ec))) ||
                           !otherSpellingsOf(file).empty();
    // alsoReplaces is asked only when no file has the name; one question covers both cases.
    if (!fileTaken && !(kind.alsoReplaces && kind.alsoReplaces(file)))
        return file;
    std::error_code same;
    // equivalent compares the folders on the disk, so another way of writing the same path matches
    // too. On an error it answers false, and the folder goes by its own name.
    const bool known =
        !kind.knownFolder.empty() && std::filesystem::equivalent(file.parent_path(), kind.knownFolder, same);
    const std::string folder = known ? kind.knownFolderWording : file.parent_path().filename().string();
    // The folder is named only when a file is in the way, not when alsoReplaces alone found
    // something.
    std::string question = kind.noun + " named \"" + name + "\" already exists" +
                           (fileTaken && !folder.empty() ? " in " + folder : std::string()) + ". Replace it?";
    question[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(question[0])));
    if (prompter.message(question, MessageButtons::YesNo, MessageIcon::Question, kTitle) != MessageAnswer::Yes)
        return std::nullopt;
    return file;
}

void replaceOtherSpellings(Prompter& prompter, const std::filesystem::path& written)
{
    std::error_code ec;
    // Unless the new file stands, the other spellings may be the only copy left, so none is
    // removed.
    if (!std::filesystem::is_regular_file(written, ec))
        return;
    for (const std::filesystem::path& other : otherSpellingsOf(written)) {
        if (std::filesystem::is_directory(std::filesystem::symlink_status(other, ec)))
            continue; // a folder is no file the save replaced
        if (currentSaveCalls().remove(other) == 0)
            continue;
        // errno is kept at once, before building the message can change it. ENOENT means the file
        // has already gone, which is the result wanted.
        const int error = errno;
        if (error != ENOENT)
            prompter.message("\"" + written.filename().string() + "\" was saved, but \"" + other.filename().string() +
                                 "\" could not be removed: " + std::generic_category().message(error) + ".",
                             MessageButtons::Ok, MessageIcon::Exclamation, kTitle);
    }
}

} // namespace brillor
