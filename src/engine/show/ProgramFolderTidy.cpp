#include "engine/show/ProgramFolderTidy.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/StagedSwap.h"
#include "engine/core/TextHelpers.h"
#include "engine/show/ProgramFolder.h"

#include <algorithm>
#include <system_error>

namespace brillor {
namespace fs = std::filesystem;

namespace {

bool isProgramSubfolder(const fs::path& name)
{
    const auto& own = programSubfolders();
    return std::any_of(own.begin(), own.end(),
                       [&](const std::string& folder) { return equalsIgnoringCase(folder, name.string()); });
}

} // namespace

ProgramFolderTidyReport tidyProgramFolder(const fs::path& programFolder)
{
    ProgramFolderTidyReport report;
    std::vector<std::string> unsettled;
    const auto recover = [&](const fs::path& folder, const LinkedFolders& linked) {
        std::vector<std::string> lines = recoverInterruptedSwaps(folder, linked);
        // A journal that stays names a swap this start could not settle: its lines say what
        // stays where.
        if (unfinishedSwapIn(folder))
            unsettled.insert(unsettled.end(), lines.begin(), lines.end());
        for (std::string& line : lines)
            report.log.push_back(std::move(line));
    };
    // The places swaps happen: the program folder (zel.ini, Shapes, RGB) and the folders right
    // below it (Sequences/<show>, Palettes/<show>, Configurations/<show>.ACF, Images/RGB).
    recover(programFolder, programSubfolders());
    // A swap of a show's file and folders that could not be finished keeps its copies beside
    // them until a start finishes it.
    const bool keepCopies = unfinishedSwapIn(programFolder);
    // A folder that is a link is followed only where it stands for one of the program's own
    // folders (kept on another disk).
    std::error_code ec;
    for (fs::directory_iterator it(programFolder, ec), end; !keepCopies && !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError) || (it->is_symlink(typeError) && !isProgramSubfolder(it->path().filename())))
            continue;
        recover(it->path(), {});
    }
    for (const fs::path& removed : removeStaleSaveTemporaries(programFolder))
        report.log.push_back("Removed " + removed.string() + ", the temporary file of a save that was cut short.");
    if (!unsettled.empty()) {
        report.unsettled = "A save or restore of the show was cut short, and this start could not settle it.\n\n" +
                           swapLinesText(unsettled) + "\n\nUntil it is settled, Save Show As and Restore are refused.";
    }
    return report;
}

std::string programFolderSwapRefusal(const fs::path& programFolder)
{
    return unfinishedSwapRefusal(programFolder / kSwapJournalName, programSubfolders());
}

} // namespace brillor
