/*
 * Lists the files of one folder whose names fit a wildcard pattern. setPath checks the folder and
 * stores it before refresh reads it; refresh keeps the names that matchesFilePattern accepts and
 * sorts them. The list is a snapshot: a new pattern shows only after the next refresh.
 */
#include "engine/palettes/FileList.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace brillor {

namespace {
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool lessIgnoringCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lower(x) < lower(y); });
}
} // namespace

namespace {
bool matchesOnePattern(std::string_view name, std::string_view pattern)
{
    // Iterative glob with one back-track point for the last '*'.
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // A mismatch after a star: the star takes one more character and the rest of the
            // pattern is tried again. For "*.usf" on "a.b.usf" the first dot leads to a mismatch
            // at 'b', so the match restarts and succeeds from the second dot.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}
} // namespace

bool matchesFilePattern(std::string_view name, std::string_view pattern)
{
    for (;;) {
        const std::size_t cut = pattern.find(';');
        if (matchesOnePattern(name, pattern.substr(0, cut)))
            return true;
        if (cut == std::string_view::npos)
            return false;
        pattern.remove_prefix(cut + 1);
    }
}

bool FileList::setPath(const std::filesystem::path& folder)
{
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec))
        return false;
    path_ = folder;
    refresh();
    return true;
}

void FileList::refresh()
{
    entries_.clear();
    if (path_.empty())
        return;
    std::error_code ec;
    // Errors of the walk go into ec instead of being thrown; one that comes midway ends the loop
    // and keeps the names read so far.
    for (std::filesystem::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError))
            continue;
        std::string name = it->path().filename().string();
        if (matchesFilePattern(name, pattern_))
            entries_.push_back(std::move(name));
    }
    std::sort(entries_.begin(), entries_.end(), lessIgnoringCase);
}

} // namespace brillor
