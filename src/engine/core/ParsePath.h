#pragma once
// Splits a path into drive, folder, base name and extension. Both '\' (the separator the
// files store) and '/' separate folders. A path that starts with '/' has no drive.
//
// Selectors: 1 drive; 2 / -2 folder with / without its final separator; 3 / -3 drive and
// folder with / without it; 4 base name; 5 / -5 extension with / without its dot; 6 file name;
// 7 the path without its extension; anything else an empty text.
// The folder starts at the first separator, so in a relative path "Shows\a.acf" the text
// before it belongs to no part (selector 2 gives "\").

#include <cstdint>
#include <string>
#include <string_view>

namespace brillor {

std::string parsePath(std::string_view path, int32_t selector);

} // namespace brillor
