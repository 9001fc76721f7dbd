/*
 * Settles the path a button file is saved under and refuses names that cannot serve; nothing is
 * written here. The path comes from the given name or from the save dialog, and both ways pass
 * fileNameProblem before it is answered. A refusal is told through the press context, with the
 * source of the press.
 */
#include "engine/buttons/ButtonFileChoice.h"

#include "engine/core/Prompter.h"
#include "engine/core/ReservedNames.h"
#include "engine/core/TextHelpers.h"

#include <algorithm>
#include <vector>

namespace brillor {

std::string ButtonFileChoice::fileNameProblem(std::string_view fileName)
{
    const std::size_t dot = fileName.rfind('.');
    const std::string_view base = dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
    // Only what stands before the last point counts: ".MUL" has an empty base and is refused here.
    // This also turns away an empty fileName, which the back() calls below rely on.
    if (base.find_first_not_of(' ') == std::string_view::npos)
        return "Please enter a name for the button.";
    // Told before the name is quoted: a control character would garble the message.
    if (std::any_of(fileName.begin(), fileName.end(), [](char ch) { return static_cast<unsigned char>(ch) < 32; }))
        return "A button name cannot hold control characters such as a tab or a line break. Please use another name.";
    const std::string refused = "\"" + std::string(fileName) + "\" cannot be the name of a button file: ";
    if (const std::size_t at = fileName.find_first_of("\\/:*?\"<>|"); at != std::string_view::npos)
        return refused + "it holds " + std::string(1, fileName[at]) +
               ", and a button name cannot hold any of \\ / : * ? \" < > |. Please use another name.";
    // Asked before the test of the ending, which would refuse ".." too, but with a less fitting
    // reason.
    if (fileName == "..")
        return refused + "\"..\" names the folder above. Please use another name.";
    if (fileName.back() == ' ' || fileName.back() == '.')
        return refused + "a name ending in a blank or a point loses them on other systems. Please use another name.";
    if (isReservedFileNameInAnyCase(fileName) || isReservedFolderNameInAnyCase(base))
        return refused + kReservedNameRule;
    return {};
}

std::optional<std::filesystem::path> ButtonFileChoice::choose(PressContext& c, const std::string& theName,
                                                              const std::string& title, const std::string& filter,
                                                              const std::string& extension, PressSource source)
{
    const std::filesystem::path folder = c.model.pageFolder(c.model.currentPage);
    std::filesystem::path file;
    if (!theName.empty()) {
        file = folder / theName;
        if (const std::string problem = fileNameProblem(theName); !problem.empty()) {
            c.tell(problem, source);
            return std::nullopt;
        }
    } else {
        const std::optional<std::string> chosen =
            c.prompter.saveFile(title, folder.string(), std::vector<std::string>{filter});
        if (!chosen || chosen->empty())
            return std::nullopt;
        file = *chosen;
        // The case of a chosen extension is kept: for ".MUL", "show.mul" stays as it is, while
        // "Show.v2" becomes "Show.v2.MUL". The check below must see the name with its extension
        // on.
        if (!equalsIgnoringCase(file.extension().string(), extension))
            file += extension;
        if (const std::string problem = fileNameProblem(file.filename().string()); !problem.empty()) {
            c.tell(problem, source);
            return std::nullopt;
        }
    }
    return file;
}

} // namespace brillor
