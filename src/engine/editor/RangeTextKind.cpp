/*
 * Sorts a range's text into colour, picture or plain label by looking first at one marker
 * character and only then at the ending. A digit there settles the matter, so such a text never
 * reaches the picture test.
 */
#include "engine/editor/RangeTextKind.h"

#include "engine/core/StoredPath.h"
#include "engine/core/VbNumbers.h"

#include <cctype>

namespace brillor {

namespace {

// Only text is lowered, so tail must be given in lower case.
bool endsWithNoCase(std::string_view text, std::string_view tail)
{
    if (text.size() < tail.size())
        return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[text.size() - tail.size() + i]);
        if (std::tolower(a) != tail[i])
            return false;
    }
    return true;
}

} // namespace

RangeTextKind rangeTextKind(std::string_view text, const std::filesystem::path& programFolder)
{
    RangeTextKind out;
    if (text.empty())
        return out;
    // In "16777215" the marker is the fifth character, in "255" the first, and in "gobo1.bmp" the
    // dot, so that digit in the file name does not make it a colour.
    const char marker = text.size() >= 4 ? text[text.size() - 4] : text[0];
    if (marker >= '0' && marker <= '9') {
        try {
            out.colour = wholeNumberText(text);
            out.kind = RangeTextKind::Kind::Colour;
        } catch (const std::exception&) {
            out.kind = RangeTextKind::Kind::Unreadable; // "strobe 1000"
        }
        return out;
    }
    if (endsWithNoCase(text, ".bmp") || endsWithNoCase(text, ".ico")) {
        const std::filesystem::path images = resolveStoredPath(programFolder, "images");
        out.picture = resolveStoredPath(images, text);
        // Stays set when picture is cleared below, so a caller can tell a name outside the folder
        // from a missing file.
        out.leavesFolder = out.picture.empty();
        std::error_code ec;
        out.kind = !out.picture.empty() && std::filesystem::is_regular_file(out.picture, ec)
                       ? RangeTextKind::Kind::Picture
                       : RangeTextKind::Kind::Unreadable;
        if (out.kind == RangeTextKind::Kind::Unreadable)
            out.picture.clear();
    }
    return out;
}

} // namespace brillor
