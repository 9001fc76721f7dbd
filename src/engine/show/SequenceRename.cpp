/*
 * Moves a sequence file and the companions that share its stem to a new name, as one step as far
 * as the caller can tell. Both names are resolved below the Sequences folder, then the full list
 * of moves is collected and its targets are checked before the first file is touched. The renames
 * run in list order, and a failure walks the list backwards to undo them. File operations that
 * change the disk go through the SaveCalls passed in, while the checks ask the file system
 * directly.
 */
#include "engine/show/SequenceRename.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/StoredPath.h"
#include "engine/core/TextHelpers.h"
#include "engine/show/SequenceName.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace brillor {
namespace {

// The companion of file with the extension ext (any case), empty when there is none.
fs::path companionOf(const fs::path& file, const std::string& ext)
{
    std::error_code ec;
    // Stem plus extension: for "Chase.ASQ" and ".UQF" this looks for "Chase.UQF", and "chase.uqf"
    // matches too.
    const std::string wanted = file.stem().string() + ext;
    for (auto it = fs::directory_iterator(file.parent_path(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && equalsIgnoringCase(it->path().filename().string(), wanted))
            return it->path();
    return {};
}

// Anything at path, a link that leads nowhere included.
bool somethingAt(const fs::path& path)
{
    // symlink_status looks at the link itself, so a dangling link still counts as occupying the
    // name.
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

} // namespace

std::string renameSequenceFile(const fs::path& sequencesFolder, const std::string& originalName,
                               const std::string& newName)
{
    return renameSequenceFile(sequencesFolder, originalName, newName, currentSaveCalls());
}

std::string renameSequenceFile(const fs::path& sequencesFolder, const std::string& originalName,
                               const std::string& newName, SaveCalls& calls)
{
    std::error_code ec;
    const fs::path from = resolveStoredPath(sequencesFolder, originalName);
    if (from.empty() || !fs::is_regular_file(from, ec))
        return "There is no sequence file to rename.";
    const std::string name = trimBlanks(newName);
    if (const std::string problem = sequencePathProblem(name); !problem.empty())
        return problem;

    // The folder part by its real path: a folder that is a link must lead inside.
    const std::size_t cut = name.find_last_of("\\/");
    // A name without a separator lands directly in the Sequences folder, whatever sub-folder the
    // file was in before.
    fs::path folder = sequencesFolder;
    if (cut != std::string::npos) {
        folder = resolveStoredPath(sequencesFolder, name.substr(0, cut));
        if (folder.empty())
            return "The sequence must stay inside the Sequences folder.";
    }
    if (!fs::is_directory(folder, ec))
        return "The folder " + folder.filename().string() + " does not exist.";
    // "Page 1\Chase" has its cut at 6, giving the folder "Page 1" and the file "Chase.ASQ".
    const fs::path to = folder / (name.substr(cut == std::string::npos ? 0 : cut + 1) + ".ASQ");
    if (to == from)
        return {};

    // Every file that moves, and where to.
    std::vector<std::pair<fs::path, fs::path>> moves{{from, to}};
    for (const char* ext : {".UQF", ".bmp"}) {
        const fs::path companion = companionOf(from, ext);
        if (!companion.empty()) {
            fs::path target = to;
            // Only the ".ASQ" added above is swapped, so dots in the name survive, and the
            // companion keeps its extension's own letter case.
            target.replace_extension(companion.extension());
            moves.emplace_back(companion, target);
        }
    }
    for (const auto& [src, dst] : moves)
        if (somethingAt(dst) && !fs::equivalent(src, dst, ec))
            return "A file named " + dst.filename().string() + " already exists. Please choose another name.";

    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (calls.renameNoReplace(moves[i].first, moves[i].second) == 0)
            continue;
        // The reason is read from errno here, before the renames that undo the work can overwrite
        // it.
        std::string error = "The sequence could not be renamed: " + std::string(std::strerror(errno));
        // Put back what already moved, so the sequence keeps its files under one name.
        for (std::size_t k = i; k-- > 0;) {
            if (calls.rename(moves[k].second, moves[k].first) != 0)
                error += "\n" + moves[k].second.filename().string() + " could not be given back its name " +
                         moves[k].first.filename().string() + ": " + std::strerror(errno);
        }
        return error;
    }
    calls.syncFolder(from.parent_path());
    // A move between folders changes two directories; within one folder the first call covers it.
    if (folder != from.parent_path())
        calls.syncFolder(folder);
    return {};
}

} // namespace brillor
