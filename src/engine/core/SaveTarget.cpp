#include "engine/core/SaveTarget.h"

#include "engine/core/Prompter.h"

#include <cctype>
#include <system_error>

namespace brillor {

std::optional<std::filesystem::path> fileToSave(Prompter& prompter, const std::filesystem::path& answer,
                                                const SavedFileKind& kind,
                                                const std::function<bool(const std::filesystem::path&)>& acceptable)
{
    std::filesystem::path file = answer;
    if (!file.has_extension())
        file += kind.extension;
    if (acceptable && !acceptable(file))
        return std::nullopt;
    // The name the dialog answered, it asked about itself.
    if (file == answer)
        return file;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
        return file;
    const std::string folder = file.parent_path().filename().string();
    std::string question = kind.noun + " named \"" + file.stem().string() + "\" already exists" +
                           (folder.empty() ? std::string() : " in " + folder) + ". Replace it?";
    question[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(question[0])));
    if (prompter.message(question, MessageButtons::YesNo, MessageIcon::Question,
                         "Brillor Stage Lighting Controller") != MessageAnswer::Yes)
        return std::nullopt;
    return file;
}

} // namespace brillor
