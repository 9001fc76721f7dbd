#pragma once
// The palette window's hidden file list: the files of one folder whose names match a
// pattern ("*.USF"), matched and sorted without regard to letter case, read again on each
// refresh. A pattern may list several, separated by ';'. Setting a path that is not a folder fails and keeps the old path.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

class FileList {
public:
    // False (path kept) when the folder does not exist.
    bool setPath(const std::filesystem::path& folder);
    const std::filesystem::path& path() const { return path_; }
    void setPattern(std::string pattern) { pattern_ = std::move(pattern); }
    const std::string& pattern() const { return pattern_; }

    // Reads the folder again; an unreadable folder lists nothing.
    void refresh();
    int32_t listCount() const { return static_cast<int32_t>(entries_.size()); }
    // File name without folder, index 0 first.
    const std::string& list(int32_t index) const { return entries_.at(static_cast<std::size_t>(index)); }
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::filesystem::path path_;
    std::string pattern_ = "*.*";
    std::vector<std::string> entries_;
};

// A file name against a pattern of '*' (any run) and '?' (one character), ignoring case;
// "*.jpg;*.bmp" matches either.
bool matchesFilePattern(std::string_view name, std::string_view pattern);

} // namespace brillor
