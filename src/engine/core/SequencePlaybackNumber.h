#pragma once
// The playback a sequence file (.ASQ) was saved to, read from its first record.

#include <cstdint>
#include <filesystem>
#include <stdexcept>

namespace brillor {

// A sequence file that exists but cannot be read.
class SequenceReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// 0 for an empty path, a missing file or the path "*.ASQ"; otherwise the playback number
// stored in the 30-character field at byte 578 of the first 608-byte record (a shorter file
// reads as blanks there): the number when it lies between 1 and 7, else 1.
// Throws NumberConversionError when the field starts with such a number but carries other
// characters after it ("3x"), SequenceReadError when the file cannot be opened.
int32_t readSequencePlaybackNumber(const std::filesystem::path& path);

} // namespace brillor
