#include "engine/show/ProgramFolderTidy.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/StagedSwap.h"

#include <system_error>

namespace brillor {
namespace fs = std::filesystem;

std::vector<std::string> tidyProgramFolder(const fs::path& programFolder)
{
    // The places swaps happen: the program folder (zel.ini, Shapes, RGB) and the folders right
    // below it (Sequences/<show>, Palettes/<show>, Configurations/<show>.ACF, Images/RGB).
    std::vector<std::string> lines = recoverInterruptedSwaps(programFolder);
    // A swap of a show's file and folders that could not be finished keeps its copies beside
    // them until a start finishes it.
    const bool keepCopies = unfinishedSwapIn(programFolder);
    std::error_code ec;
    for (fs::directory_iterator it(programFolder, ec), end; !keepCopies && !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_symlink(typeError) || !it->is_directory(typeError))
            continue;
        for (std::string& line : recoverInterruptedSwaps(it->path()))
            lines.push_back(std::move(line));
    }
    for (const fs::path& removed : removeStaleSaveTemporaries(programFolder))
        lines.push_back("Removed " + removed.string() + ", the temporary file of a save that was cut short.");
    return lines;
}

} // namespace brillor
