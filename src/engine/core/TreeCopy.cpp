/*
 * Copies single files and whole folder trees, answering trouble as text or as a list instead of
 * throwing for an unreadable file. copyTree first checks the top folder and creates the target,
 * then walks the source and hands each ordinary file to copyRegularFile. A failed entry is
 * recorded and the walk goes on, so a non-empty list can stand beside a partly filled target.
 */
#include "engine/core/TreeCopy.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"

#include <system_error>

namespace brillor {
namespace fs = std::filesystem;

std::string copyRegularFile(const fs::path& from, const fs::path& to)
{
    std::string bytes;
    try {
        bytes = readRegularFile(from);
    } catch (const FormatError& e) {
        return e.what();
    }
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    if (ec)
        return ec.message() + ": " + to.parent_path().string();
    return writeFileAtomically(to, bytes);
}

std::vector<CopyFailure> copyTree(const fs::path& from, const fs::path& to, TreeLinks links)
{
    std::vector<CopyFailure> failures;
    std::error_code ec;
    const fs::file_status top = fs::symlink_status(from, ec);
    // symlink_status looks at the link itself, so a link to a folder is caught here; a status that
    // followed it would pass as a folder.
    if (fs::is_symlink(top))
        return {{from, to, from.string() + " is a link, not a folder"}};
    if (!fs::is_directory(top))
        return {{from, to, "Folder not found: " + from.string()}};
    fs::create_directories(to, ec);
    if (ec)
        return {{from, to, ec.message() + ": " + to.string()}};

    // The iterator does not enter linked folders; every entry is judged by what it is itself.
    fs::recursive_directory_iterator it(from, ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        // With from "a" and to "z", the entry "a/b/c.txt" goes to "z/b/c.txt".
        const fs::path target = to / it->path().lexically_relative(from);
        // Kept apart from ec, which ends the loop: one bad entry must not stop the walk.
        std::error_code entryError;
        const fs::file_status status = it->symlink_status(entryError);
        if (fs::is_symlink(status)) {
            if (links == TreeLinks::Keep) {
                // copy_symlink fails when the target name exists, so an older entry goes first.
                // Its own result then replaces any error of the removal.
                fs::remove(target, entryError);
                fs::copy_symlink(it->path(), target, entryError);
                if (entryError)
                    failures.push_back({it->path(), target, entryError.message() + ": " + target.string()});
            } else {
                failures.push_back({it->path(), target, it->path().string() + " is a link; not copied"});
            }
        } else if (fs::is_directory(status)) {
            fs::create_directories(target, entryError);
            if (entryError)
                failures.push_back({it->path(), target, entryError.message() + ": " + target.string()});
        } else if (fs::is_regular_file(status)) {
            if (std::string error = copyRegularFile(it->path(), target); !error.empty())
                failures.push_back({it->path(), target, error});
        } else {
            failures.push_back({it->path(), target, it->path().string() + " is not an ordinary file; not copied"});
        }
    }
    // A failed step of the iterator ends the loop with ec set; what was copied before it stays.
    if (ec)
        failures.push_back({from, to, ec.message() + ": " + from.string()});
    return failures;
}

} // namespace brillor
