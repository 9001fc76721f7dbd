#include "engine/show/SequenceRename.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace brillor {
namespace {

// A stored relative path with "\" separators, as a path under base; empty when it is
// absolute or climbs out of base.
fs::path underFolder(const fs::path& base, std::string relative)
{
    std::replace(relative.begin(), relative.end(), '\\', '/');
    const fs::path rel = fs::path(relative).lexically_normal();
    if (rel.empty() || rel.is_absolute() || rel.has_root_name())
        return {};
    for (const auto& part : rel)
        if (part == "..")
            return {};
    return base / rel;
}

bool iequals(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The companion of file with the extension ext (any case), empty when there is none.
fs::path companionOf(const fs::path& file, const std::string& ext)
{
    std::error_code ec;
    const std::string wanted = file.stem().string() + ext;
    for (auto it = fs::directory_iterator(file.parent_path(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && iequals(it->path().filename().string(), wanted))
            return it->path();
    return {};
}

} // namespace

std::string renameSequenceFile(const fs::path& sequencesFolder, const std::string& originalName,
                               const std::string& newName)
{
    const fs::path from = underFolder(sequencesFolder, originalName);
    std::error_code ec;
    if (from.empty() || !fs::is_regular_file(from, ec))
        return "There is no sequence file to rename.";
    if (newName.find_first_not_of(' ') == std::string::npos)
        return "Please enter a name for the sequence.";
    const fs::path to = underFolder(sequencesFolder, newName + ".ASQ");
    if (to.empty() || to.filename().string() == ".ASQ")
        return "The sequence must stay inside the Sequences folder.";
    if (to == from)
        return {};

    // Every file that moves, and where to.
    std::vector<std::pair<fs::path, fs::path>> moves{{from, to}};
    for (const char* ext : {".UQF", ".bmp"}) {
        const fs::path companion = companionOf(from, ext);
        if (!companion.empty()) {
            fs::path target = to;
            target.replace_extension(companion.extension());
            moves.emplace_back(companion, target);
        }
    }
    if (!fs::is_directory(to.parent_path(), ec))
        return "The folder " + to.parent_path().filename().string() + " does not exist.";
    for (const auto& [src, dst] : moves)
        if (fs::exists(dst, ec) && !fs::equivalent(src, dst, ec))
            return "A file named " + dst.filename().string() + " already exists. Please choose another name.";

    for (std::size_t i = 0; i < moves.size(); ++i) {
        fs::rename(moves[i].first, moves[i].second, ec);
        if (ec) {
            const std::string reason = ec.message();
            for (std::size_t k = i; k-- > 0;) // put back what already moved
                fs::rename(moves[k].second, moves[k].first, ec);
            return "The sequence could not be renamed: " + reason;
        }
    }
    return {};
}

} // namespace brillor
