#pragma once
// A file read a block at a time into one buffer that is used again and again, for a reader
// that goes through a file of megabytes in order and keeps only what it decodes: a load
// then touches a few pages of memory instead of a copy of the whole file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace brillor {

class FileBlocks {
public:
    // Throws FormatError when the file cannot be opened.
    explicit FileBlocks(const std::filesystem::path& file, std::size_t blockBytes = 64 * 1024);

    std::uintmax_t size() const { return size_; }
    // count bytes from offset: good until the next call. Throws FormatError when the file
    // does not hold them (it has shrunk, or cannot be read).
    std::string_view at(std::uintmax_t offset, std::size_t count);

private:
    std::filesystem::path path_;
    std::ifstream in_;
    std::uintmax_t size_ = 0;
    std::size_t blockBytes_;
    std::vector<char> buffer_;
    std::uintmax_t first_ = 0; // the file offset of buffer_[0]
    std::size_t held_ = 0;     // bytes of the file in buffer_
};

} // namespace brillor
