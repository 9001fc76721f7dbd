/*
 * Cuts the path once into drive, folder, base and extension, then joins the parts the selector
 * asks for into a new string. The parts are views into the caller's text, so nothing is copied
 * before the switch. A part that is absent stays empty, so an empty path gives an empty text for
 * every selector.
 */
#include "engine/core/ParsePath.h"

namespace brillor {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

} // namespace

std::string parsePath(std::string_view path, int32_t selector)
{
    const std::size_t firstSep = path.find_first_of("\\/");
    const std::size_t lastSep = path.find_last_of("\\/");

    // Drive: up to and including the first colon, when that colon comes before any separator.
    std::string_view drive;
    const std::size_t colon = path.find(':');
    if (colon != std::string_view::npos && (firstSep == std::string_view::npos || colon < firstSep))
        drive = path.substr(0, colon + 1);

    std::string_view folder;         // with its final separator
    std::string_view folderNegative; // without it
    std::string_view fileName;
    if (!path.empty() && isSeparator(path.back())) {
        folder = path.substr(firstSep);
        // A lone separator is kept, so "C:\" gives "C:\" for selector -3, while "C:\Shows\" gives
        // "C:\Shows".
        folderNegative = firstSep == path.size() - 1 ? folder : folder.substr(0, folder.size() - 1);
    } else if (firstSep != std::string_view::npos) {
        folder = path.substr(firstSep, lastSep - firstSep + 1);
        // For "C:\a.acf" both positions are 2, so this is empty while folder is "\".
        folderNegative = path.substr(firstSep, lastSep - firstSep);
        fileName = path.substr(lastSep + 1);
    } else {
        fileName = path.substr(drive.size());
    }

    // A dot in the first position does not start an extension (".profile").
    std::string_view base = fileName;
    std::string_view extension;
    const std::size_t dot = fileName.rfind('.');
    // The last dot counts: "a.tar.gz" splits into "a.tar" and ".gz". npos needs its own test
    // because it would also pass dot >= 1.
    if (dot != std::string_view::npos && dot >= 1) {
        base = fileName.substr(0, dot);
        extension = fileName.substr(dot);
    }

    switch (selector) {
    case 1:
        return std::string(drive);
    case 2:
        return std::string(folder);
    case -2:
        return std::string(folderNegative);
    case 3:
        return std::string(drive) + std::string(folder);
    case -3:
        return std::string(drive) + std::string(folderNegative);
    case 4:
        return std::string(base);
    case 5:
        return std::string(extension);
    case -5:
        return extension.empty() ? std::string() : std::string(extension.substr(1));
    case 6:
        return std::string(base) + std::string(extension);
    case 7:
        return std::string(drive) + std::string(folder) + std::string(base);
    default:
        return {};
    }
}

} // namespace brillor
