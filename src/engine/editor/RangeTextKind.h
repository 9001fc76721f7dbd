#pragma once
// What a value range's text stands for, read from the text each time it is shown: a colour
// number (the character four places from the end, or the first of a shorter text, is a
// digit), a picture file of the images folder (the text ends in ".bmp" or ".ico"), or a
// plain label.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace brillor {

struct RangeTextKind {
    enum class Kind { Plain, Colour, Picture, Unreadable };
    Kind kind = Kind::Plain;
    int32_t colour = 0;              // Windows colour number of a colour text
    std::filesystem::path picture;   // the picture file of a picture text
    bool leavesFolder = false;       // a picture name that would leave the images folder
};

// Reads text (already lower-cased where the caller wants it). A colour text that is no
// whole number, and a picture name that leaves the images folder or names no file, is
// Unreadable.
RangeTextKind rangeTextKind(std::string_view text, const std::filesystem::path& programFolder);

} // namespace brillor
