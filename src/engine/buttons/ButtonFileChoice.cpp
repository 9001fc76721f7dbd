#include "engine/buttons/ButtonFileChoice.h"

#include "engine/core/Prompter.h"
#include "engine/core/ReservedNames.h"
#include "engine/core/TextHelpers.h"

#include <vector>

namespace brillor {

bool ButtonFileChoice::validFileName(std::string_view fileName)
{
    if (fileName.empty() || fileName == "." || fileName == "..")
        return false;
    for (const char ch : fileName) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 32 || std::string_view("\\/:*?\"<>|").find(ch) != std::string_view::npos)
            return false;
    }
    // A base name of blanks only, or one ending in a blank or point, is refused elsewhere.
    const std::size_t dot = fileName.rfind('.');
    const std::string_view base = dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
    return base.find_first_not_of(' ') != std::string_view::npos && fileName.back() != ' ' &&
           fileName.back() != '.' && !isReservedFileNameInAnyCase(fileName) &&
           !isReservedFolderNameInAnyCase(base);
}

std::optional<std::filesystem::path> ButtonFileChoice::choose(PressContext& c, const std::string& theName,
                                                              const std::string& title, const std::string& filter,
                                                              const std::string& extension, PressSource source)
{
    const std::filesystem::path folder = c.model.pageFolder(c.model.currentPage);
    std::filesystem::path file;
    if (!theName.empty()) {
        file = folder / theName;
        if (!validFileName(theName)) {
            c.tell("\"" + theName + "\" cannot be the name of a button file. Please use another name.", source);
            return std::nullopt;
        }
    } else {
        const std::optional<std::string> chosen =
            c.prompter.saveFile(title, folder.string(), std::vector<std::string>{filter});
        if (!chosen || chosen->empty())
            return std::nullopt;
        file = *chosen;
        if (!equalsIgnoringCase(file.extension().string(), extension))
            file += extension;
        if (!validFileName(file.filename().string())) {
            c.tell("\"" + file.filename().string() + "\" cannot be the name of a button file. Please use another name.",
                   source);
            return std::nullopt;
        }
    }
    return file;
}

} // namespace brillor
