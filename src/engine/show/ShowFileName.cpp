#include "engine/show/ShowFileName.h"

#include "engine/core/ReservedNames.h"

#include <algorithm>

namespace brillor {

std::string showFileNameProblem(std::string_view fileName)
{
    const std::string refused = "\"" + std::string(fileName) + "\" cannot name a show";
    if (fileName.empty())
        return refused;
    const bool plain = std::none_of(fileName.begin(), fileName.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (!plain)
        return refused;
    // The show name: everything before the last dot, as the show's folders are named.
    std::string_view showName = fileName.substr(0, fileName.rfind('.'));
    if (fileName.find_first_not_of('.') == std::string_view::npos)
        showName = fileName; // "." and ".." have no extension
    if (showName.find_first_not_of(". ") == std::string_view::npos)
        return refused;
    // The file lies in Configurations and the show's folders in Sequences and Palettes, where
    // the start-up tidy looks for what a cut short save left.
    if (isReservedFileNameInAnyCase(fileName) || isReservedFolderNameInAnyCase(showName))
        return refused + ": " + kReservedNameRule;
    return {};
}

bool isUsableShowFileName(std::string_view fileName) { return showFileNameProblem(fileName).empty(); }

} // namespace brillor
