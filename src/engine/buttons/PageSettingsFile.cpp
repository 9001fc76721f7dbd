/*
 * Translates between the texts of a page's ini file and the numbers, places and groups the pages
 * use. Button sections are named after the button, group sections after the group's number.
 * Numeric reads pass through readNumber or readWhole, and the setters change only the IniBatch,
 * which the caller then saves.
 */
#include "engine/buttons/PageSettingsFile.h"

#include "engine/core/TextHelpers.h"

#include "engine/core/VbNumbers.h"

#include <cmath>

namespace brillor {

namespace {
// A stored number; a damaged one counts as 0 rather than stopping a page load.
float readNumber(const std::string& text)
{
    try {
        const double v = leadingNumber(text);
        return std::isfinite(v) ? static_cast<float>(v) : 0.0f;
    } catch (const NumberOverflow&) {
        return 0.0f;
    }
}

// Halves round to the even neighbour, so "2.5" gives 2 and "3.5" gives 4; a number too large to
// round counts as 0.
int32_t readWhole(const std::string& text)
{
    try {
        return roundHalfEven(readNumber(text));
    } catch (const NumberOverflow&) {
        return 0;
    }
}
} // namespace

PageSettingsFile::PageSettingsFile(const std::filesystem::path& pageFolder) : ini_(fileOf(pageFolder)) {}

float PageSettingsFile::number(const std::string& section, const char* key, const char* defaultValue) const
{
    return readNumber(ini_.text(section, key, defaultValue));
}

std::optional<ButtonPlace> PageSettingsFile::readButtonPosition(const std::string& buttonName) const
{
    const float left = number(buttonName, "y", "0");
    const float top = number(buttonName, "x", "0");
    if (top == 0 && left == 0)
        return std::nullopt;
    return ButtonPlace{top, left};
}

// Writes the group along with the place, so the caller must pass the button's present group or it
// is replaced.
void PageSettingsFile::savePosition(const std::string& buttonName, ButtonPlace place, int32_t group)
{
    if (buttonName.empty())
        return;
    ini_.set(buttonName, "x", singleText(place.top));
    ini_.set(buttonName, "y", singleText(place.left));
    ini_.set(buttonName, "group", std::to_string(group));
}

int32_t PageSettingsFile::buttonGroup(const std::string& buttonName) const
{
    // The test follows the rounding: "-2" and "0.4" both mean no group.
    const int32_t g = readWhole(ini_.text(buttonName, "group", "0"));
    return g > 0 ? g : 0;
}

void PageSettingsFile::setButtonGroup(const std::string& buttonName, int32_t group)
{
    if (!buttonName.empty())
        ini_.set(buttonName, "group", std::to_string(group));
}

std::vector<ButtonGroup> PageSettingsFile::groups() const
{
    std::vector<ButtonGroup> out;
    // Groups must be numbered without gaps: with sections 1 and 3 stored but no rectangle in 2,
    // only group 1 is returned.
    for (int32_t n = 1; n <= kMaxPageGroups; ++n) {
        const std::string s = std::to_string(n);
        ButtonGroup g;
        g.top = number(s, "top", "0");
        g.left = number(s, "left", "0");
        g.width = number(s, "width", "0");
        g.height = number(s, "height", "0");
        // The sum decides, so a group at top 0 and left 0 still counts through its width and
        // height.
        if (g.top + g.left + g.width + g.height <= 0)
            break;
        g.color = readWhole(ini_.text(s, "color", "0"));
        g.name = ini_.text(s, "name", "");
        g.subMaster = subMaster(n);
        g.subSpeed = readWhole(ini_.text(s, "SubSpeed", "100"));
        g.mode = ini_.text(s, "Mode", "Dimmer");
        out.push_back(std::move(g));
    }
    return out;
}

int32_t PageSettingsFile::subMaster(int32_t group) const
{
    return readWhole(ini_.text(std::to_string(group), "SubMaster", "100"));
}

bool PageSettingsFile::bump(const std::string& buttonName) const
{
    // Anything but "True", in any case, reads as not a bump button.
    return equalsIgnoringCase(ini_.text(buttonName, "bump", "False"), "True");
}

std::string PageSettingsFile::pressMode() const { return ini_.text("ReleaseorStack", "value", "Default Mode"); }

} // namespace brillor
