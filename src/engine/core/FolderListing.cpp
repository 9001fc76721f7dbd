#include "engine/core/FolderListing.h"

#include <algorithm>
#include <system_error>

namespace brillor {

namespace fs = std::filesystem;

namespace {

std::string failure(const fs::path& path, const std::error_code& ec)
{
    return "cannot read " + path.string() + ": " + ec.message();
}

} // namespace

FolderListing listFolder(const fs::path& folder)
{
    FolderListing out;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        if (ec != std::errc::no_such_file_or_directory)
            out.error = failure(folder, ec);
        return out;
    }
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        // The entry's kind through a link: a link that leads nowhere is no folder and no
        // file; one that cannot be followed (a loop, a failing disk) is a read failure.
        const fs::file_status status = it->status(ec);
        if (status.type() == fs::file_type::not_found) {
            ec.clear();
            continue;
        }
        if (ec) {
            if (out.error.empty())
                out.error = failure(it->path(), ec);
            continue;
        }
        if (fs::is_directory(status))
            out.folders.push_back(it->path());
        else if (fs::is_regular_file(status))
            out.files.push_back(it->path());
    }
    if (ec)
        out.error = failure(folder, ec);
    std::sort(out.folders.begin(), out.folders.end());
    std::sort(out.files.begin(), out.files.end());
    return out;
}

} // namespace brillor
