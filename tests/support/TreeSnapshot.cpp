/*
 * Reads a folder tree into a sorted map of relative paths, and cuts one subtree out of such a map.
 */
#include "support/TreeSnapshot.h"

#include "support/TempDir.h"

namespace brillor::test {
namespace fs = std::filesystem;

TreeSnapshot snapshotTree(const fs::path& folder)
{
    TreeSnapshot files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().lexically_relative(folder).generic_string();
        // Links are tested first because is_directory follows them and would record a linked
        // folder as a real one.
        if (it->is_symlink())
            files[name] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            files[name] = "<folder>";
        else
            files[name] = readFileBytes(it->path());
    }
    return files;
}

TreeSnapshot partOf(const TreeSnapshot& tree, const std::string& part)
{
    TreeSnapshot mine;
    // The added slash keeps part "a" from matching "ab".
    for (const auto& [name, bytes] : tree)
        if (name == part || name.rfind(part + "/", 0) == 0)
            mine[name] = bytes;
    return mine;
}

} // namespace brillor::test
