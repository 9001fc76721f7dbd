#include "engine/show/ShowFileName.h"

#include <algorithm>

namespace brillor {

bool isUsableShowFileName(std::string_view fileName)
{
    if (fileName.empty())
        return false;
    const bool plain = std::none_of(fileName.begin(), fileName.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (!plain)
        return false;
    // The show name: everything before the last dot, as the show's folders are named.
    std::string_view showName = fileName.substr(0, fileName.rfind('.'));
    if (fileName.find_first_not_of('.') == std::string_view::npos)
        showName = fileName; // "." and ".." have no extension
    return showName.find_first_not_of(". ") != std::string_view::npos;
}

} // namespace brillor
