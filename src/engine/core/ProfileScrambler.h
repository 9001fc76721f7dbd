#pragma once
// The light scrambling of role names and range texts in fixture profile files. It keeps
// casual readers from lifting profile texts out of a file; it is not encryption.

#include <string>
#include <string_view>

namespace brillor {

// The marker every profile file written by this program carries in its trailer.
inline constexpr std::string_view kProfileVersionMarker = "Version2";

// Scrambles or unscrambles (the operation is its own inverse) the ANSI bytes of a text when
// marker is exactly "Version2"; any other marker returns the text unchanged. Each byte is
// XORed with a key that depends only on its position; blanks stay blanks and no byte ever
// becomes a blank, so trimming blanks before or after gives the same text.
std::string scrambleProfileText(std::string_view text, std::string_view marker);

} // namespace brillor
