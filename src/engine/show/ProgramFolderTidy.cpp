#include "engine/show/ProgramFolderTidy.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/StagedSwap.h"

#include <system_error>

namespace brillor {
namespace fs = std::filesystem;

ProgramFolderTidyReport tidyProgramFolder(const fs::path& programFolder)
{
    ProgramFolderTidyReport report;
    std::vector<std::string> unsettled;
    const auto recover = [&](const fs::path& folder) {
        std::vector<std::string> lines = recoverInterruptedSwaps(folder);
        // A journal that stays names a swap this start could not settle: its lines say what
        // stays where.
        if (unfinishedSwapIn(folder))
            unsettled.insert(unsettled.end(), lines.begin(), lines.end());
        for (std::string& line : lines)
            report.log.push_back(std::move(line));
    };
    // The places swaps happen: the program folder (zel.ini, Shapes, RGB) and the folders right
    // below it (Sequences/<show>, Palettes/<show>, Configurations/<show>.ACF, Images/RGB).
    recover(programFolder);
    // A swap of a show's file and folders that could not be finished keeps its copies beside
    // them until a start finishes it.
    const bool keepCopies = unfinishedSwapIn(programFolder);
    std::error_code ec;
    for (fs::directory_iterator it(programFolder, ec), end; !keepCopies && !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_symlink(typeError) || !it->is_directory(typeError))
            continue;
        recover(it->path());
    }
    for (const fs::path& removed : removeStaleSaveTemporaries(programFolder))
        report.log.push_back("Removed " + removed.string() + ", the temporary file of a save that was cut short.");
    if (!unsettled.empty()) {
        report.unsettled = "A save or restore of the show was cut short, and this start could not settle it.";
        for (const std::string& line : unsettled)
            report.unsettled += "\n\n" + line;
        report.unsettled += "\n\nUntil it is settled, Save Show As and Restore are refused.";
    }
    return report;
}

} // namespace brillor
