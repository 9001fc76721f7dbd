/*
 * Translates between the names in a fixture's profile and the numbers the desk works with. A
 * lookup goes from the placed fixture to its type, from a role word to a channel position, and
 * from there to the range slots of that channel, where a name is compared with each text in turn.
 * The helpers for colours and fixture lists stand apart from this path and work on their arguments
 * alone. Nothing here changes the show.
 */
#include "engine/patch/PropertyLookup.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/TextHelpers.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <array>

namespace brillor {

int32_t returnAValueForAPropertyName(const ShowState& show, int32_t fixture, std::string_view propertyName,
                                     std::string_view roleName)
{
    // A failed lookup leaves the upper bound at its initial PRESET_NOT_FOUND, so no separate test
    // is needed.
    return findPropertyRange(show, fixture, propertyName, roleName).too;
}

namespace {

std::string lowerAscii(std::string text)
{
    // Only A to Z are changed, whatever the locale; bytes outside that range, such as those of
    // accented letters, pass through as they are.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

int32_t startOf(const ShowState& show, int32_t fixture)
{
    return show.fixtures[static_cast<std::size_t>(fixture)].fixtureStartChannel;
}

} // namespace

const ClsFixture* fixtureTypeOf(const ShowState& show, int32_t fixture)
{
    // The number is checked against both the count and the vector, since the two may differ; index
    // 0 is not a fixture.
    if (fixture < 1 || fixture > show.fixtureCount || fixture >= static_cast<int32_t>(show.fixtures.size()))
        return nullptr;
    const int type = show.fixtures[static_cast<std::size_t>(fixture)].fixtureType;
    if (type < 1 || type >= static_cast<int>(show.fixtureTypes.size()))
        return nullptr;
    return show.fixtureTypes[static_cast<std::size_t>(type)].get();
}

int32_t returnAChannelForAPropertyName(const ShowState& show, std::string_view roleName, int32_t typeIndex)
{
    if (typeIndex < 1 || typeIndex >= static_cast<int32_t>(show.fixtureTypes.size()) ||
        !show.fixtureTypes[static_cast<std::size_t>(typeIndex)])
        return 0;
    const ClsFixture& type = *show.fixtureTypes[static_cast<std::size_t>(typeIndex)];
    const std::string role = lowerAscii(trimBlanks(roleName));
    // Stopping before maxChannels leaves the last position out, because it has no ranges to read.
    for (int p = 1; p < ClsFixture::maxChannels; ++p) {
        if (lowerAscii(trimBlanks(type.Channel_prop(p))) == role)
            return p;
    }
    return 0;
}

std::string rangeKey(std::string_view rangeText)
{
    // The path is cut before the extension, so a dot in a folder name does no harm.
    // "Gobos\Spiral.v2.GIF" becomes "spiral.v2", while ".gif" keeps its leading dot and stays
    // whole.
    const std::size_t slash = rangeText.rfind('\\');
    std::string_view name = slash == std::string_view::npos ? rangeText : rangeText.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot >= 1)
        name = name.substr(0, dot);
    return lowerAscii(trimBlanks(name));
}

PropertyMatch findPropertyRange(const ShowState& show, int32_t fixture, std::string_view propertyName,
                                std::string_view roleName, RangeMatch how)
{
    PropertyMatch match;
    match.name = std::string(propertyName);
    const ClsFixture* type = fixtureTypeOf(show, fixture);
    if (!type)
        return match;
    const int16_t typeIndex = show.fixtures[static_cast<std::size_t>(fixture)].fixtureType;
    match.position = returnAChannelForAPropertyName(show, roleName, typeIndex);
    if (match.position == 0)
        return match;
    // Positions count from 1, hence the minus 1: a fixture starting at channel 101 has position 3
    // on channel 103.
    match.channel = startOf(show, fixture) + match.position - 1;
    const int column = rangeColumnOf(match.position);
    bool renamed = false;
    for (int i = 1; i <= ClsFixture::maxRanges; ++i) {
        // Worked out again for each slot because the name may have been replaced by its
        // file-name-safe form in the slot before.
        const std::string wanted = lowerAscii(trimBlanks(match.name));
        if (wanted.empty())
            break;
        const std::string& text = type->properties(i, column);
        const std::string key = how == RangeMatch::WholeText ? lowerAscii(text) : rangeKey(text);
        bool equal = key == wanted;
        if (!equal && how == RangeMatch::KeyThenSafeName) {
            // The name is converted once, at the first miss. From the second slot on both
            // comparisons use the converted form, so the original spelling is tried on slot 1
            // alone.
            if (!renamed) {
                sanitizeFileName(match.name);
                renamed = true;
            }
            equal = key == lowerAscii(trimBlanks(match.name));
        }
        if (equal) {
            match.slot = i;
            match.from = type->from(i, column);
            match.too = type->too(i, column);
            return match;
        }
    }
    // Position and channel are already filled in here, so a caller can tell a missing range from a
    // missing channel by looking at position.
    return match;
}

std::string returnAPropertiesNameForAValue(const ShowState& show, int32_t value, int32_t fixture, int32_t channel)
{
    const ClsFixture* type = fixtureTypeOf(show, fixture);
    if (!type)
        return {};
    const int32_t column = rangeColumnOf(channel - startOf(show, fixture) + 1);
    if (column < 1 || column > ClsFixture::maxChannels)
        return {};
    for (int i = 1; i <= ClsFixture::maxRanges; ++i) {
        if (type->from(i, column) >= value && type->too(i, column) >= value)
            return type->properties(i, column);
    }
    return {};
}

int32_t returnAChannelNumberForAChannelName(const ShowState& show, std::string_view channelName, int32_t fixture)
{
    const ClsFixture* type = fixtureTypeOf(show, fixture);
    if (!type || type->ChannelsUsed < 1)
        return 0;
    // Unlike returnAChannelForAPropertyName, this trims neither side and lowers only the wanted
    // name; the stored role word must match it exactly.
    const std::string wanted = lowerAscii(std::string(channelName));
    for (int j = 1; j <= 32; ++j) {
        if (type->Channel_prop(j) == wanted)
            return startOf(show, fixture) + j - 1;
    }
    return 0;
}

std::string colortorgb(int32_t color)
{
    // Each byte is shifted down by division and masked: 33023 is 255 + 256 * 128 and gives
    // "255,128,0".
    return std::to_string(color & 255) + "," + std::to_string((color / 256) & 255) + "," +
           std::to_string((color / 65536) & 255);
}

// The bytes are widened to int before the arithmetic, so the largest result, 16777215, fits.
int32_t rgbtocolor(uint8_t red, uint8_t green, uint8_t blue) { return red + 256 * green + 65536 * blue; }

bool isColorMixChannelName(std::string_view roleName)
{
    static constexpr std::array<std::string_view, 12> roles{"color", "color1", "color2", "red",    "green", "blue",
                                                            "cyan",  "magenta", "yellow", "white", "white1", "amber"};
    return std::find(roles.begin(), roles.end(), roleName) != roles.end();
}

bool isFixtureInList(std::string_view list, std::string_view number)
{
    const std::string wanted = trimBlanks(number);
    const std::size_t digits = wanted.find_first_not_of('0');
    if (wanted.empty() || wanted.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // Leading zeros are dropped from the wanted number only, so "007" finds an entry "7" but not
    // an entry "07". A number of zeros alone becomes "0".
    const std::string canonical = digits == std::string::npos ? "0" : wanted.substr(digits);
    std::size_t from = 0;
    // The start may equal the list's size, which reads the empty piece after a final comma and
    // skips it; the next step goes past the size and ends the loop.
    while (from <= list.size()) {
        std::size_t comma = list.find(',', from);
        if (comma == std::string_view::npos)
            comma = list.size();
        const std::string entry = trimBlanks(list.substr(from, comma - from));
        if (!entry.empty() && entry == canonical)
            return true;
        from = comma + 1;
    }
    return false;
}

} // namespace brillor
