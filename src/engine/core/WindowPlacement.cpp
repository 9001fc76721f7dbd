/*
 * Stores window positions as four comma-separated numbers in an ini file and reads them back.
 * saveRestoreFormPosition picks the direction by its mode and uses placementText to write and
 * restoredPlacement to read. Both directions work on the caller's rect, which can change on a save
 * too. holdPlacementStoring sets one flag for the whole process that stops saving but not
 * restoring.
 */
#include "engine/core/WindowPlacement.h"

#include "engine/core/FieldScanner.h"
#include "engine/core/IniFile.h"
#include "engine/core/VbNumbers.h"

#include <cmath>
#include <limits>

namespace brillor {

namespace {

// A field as a single-precision number; throws when it is empty, not a number or too big.
float singleField(std::string_view stored, int n)
{
    const double v = strictNumber(delimitedField(stored, n, ","));
    // Checked as a double, before the narrowing could lose the value.
    if (std::fabs(v) > std::numeric_limits<float>::max())
        throw NumberOverflow("Overflow");
    return static_cast<float>(v);
}

bool storingHeld = false;

bool sameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string> placementText(const TwipsRect& r)
{
    // Written as a negated whole so that a NaN in any field is refused as well. These limits are
    // wider than those for restoring: a top of -100 is stored, but reading it back gives the
    // designed rectangle.
    if (!(r.left > -47 && r.top > -150 && r.width > 0 && r.height > 0))
        return std::nullopt;
    return singleText(r.left) + "," + singleText(r.top) + "," + singleText(r.width) + "," + singleText(r.height);
}

TwipsRect restoredPlacement(std::string_view stored, const TwipsRect& designed)
{
    TwipsRect rect = designed;
    try {
        const float left = singleField(stored, 1);
        const float top = singleField(stored, 2);
        // A position at or below -46 is no error: the designed rectangle is returned whole.
        if (left > -46 && top > -46 && !stored.empty()) {
            // Set one after another, as a window's properties are: a later field that fails
            // leaves the earlier ones applied.
            rect.left = left;
            rect.top = top;
            const float width = singleField(stored, 3);
            if (width <= 0)
                throw NumberOverflow("Invalid property value");
            rect.width = width;
            const float height = singleField(stored, 4);
            if (height <= 0)
                throw NumberOverflow("Invalid property value");
            rect.height = height;
        }
    } catch (const std::exception&) {
        // "100,200,500,0" fails on its height: the width 500 stays, the height is the designed one
        // and the position is the fallback. With a width of 0 both sizes stay as designed.
        rect.left = fallbackLeft;
        rect.top = fallbackTop;
    }
    return rect;
}

void saveRestoreFormPosition(const std::filesystem::path& store, std::string_view windowName, std::string_view mode,
                             std::string_view section, TwipsRect& rect)
{
    const std::string_view where = section.empty() ? std::string_view("Startup") : section;
    // GET matches in any letter case; every other mode saves.
    if (sameText(mode, "GET")) {
        rect = restoredPlacement(readIniString(store, where, windowName, ""), rect);
        return;
    }
    if (storingHeld)
        return;
    const auto text = placementText(rect);
    // A rectangle that placementText refuses is skipped silently and left unchanged, while a
    // failed write moves the caller's rect to the fallback position.
    if (text && !writeIniString(store, where, windowName, *text)) {
        rect.left = fallbackLeft;
        rect.top = fallbackTop;
    }
}

void holdPlacementStoring(bool held) { storingHeld = held; }

bool placementStoringHeld() { return storingHeld; }

} // namespace brillor
