#include "engine/core/FileHelpers.h"

#include "engine/core/Prompter.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace brillor {

namespace fs = std::filesystem;

bool isDirectory(const fs::path& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool fileExists(const fs::path& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

int16_t copyFolderFiles(const fs::path& source, const fs::path& target, Prompter& prompter)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.' || !it->is_regular_file(typeError))
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());

    int16_t count = 0;
    for (const auto& name : names) {
        std::error_code copyError;
        fs::copy_file(source / name, target / name, fs::copy_options::overwrite_existing, copyError);
        if (copyError) {
            prompter.message("Error copying file " + name, MessageButtons::Ok);
            continue;
        }
        if (count < INT16_MAX)
            ++count;
    }
    return count;
}

} // namespace brillor
