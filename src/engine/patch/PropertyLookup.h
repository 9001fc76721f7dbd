#pragma once
// Named value ranges of a placed fixture's profile: "Open Shutter" on the "Shutter" channel,
// "full on" on the dimmer, "Red" on the colour wheel. One lookup serves locate, the command
// line, lights-on, the wizard and the presets; the small colour and fixture-list helpers of
// the presets live here too.

#include <cstdint>
#include <string>
#include <string_view>

namespace brillor {

class ShowState;

// The answer when a fixture has no such channel or range.
constexpr int32_t PRESET_NOT_FOUND = -9999999;

// The upper bound of the range findPropertyRange finds (below): what locate, the command
// line, lights-on and the wizard use as the level. PRESET_NOT_FOUND for an unknown fixture
// or type, or when nothing matches.
int32_t returnAValueForAPropertyName(const ShowState& show, int32_t fixture, std::string_view propertyName,
                                     std::string_view roleName);

class ClsFixture;

// The fixture type of a placed fixture; null for an unknown fixture or an empty type slot.
const ClsFixture* fixtureTypeOf(const ShowState& show, int32_t fixture);

// The position (1..36) of the first channel of type slot typeIndex whose role word equals
// roleName, both trimmed of blanks and compared without regard to case; 0 when none does.
// Position 37 has no ranges and is never answered.
int32_t returnAChannelForAPropertyName(const ShowState& show, std::string_view roleName, int32_t typeIndex);

// The text a range name is compared by: its base name (after the last backslash, without
// its last extension when the dot is not its first character), trimmed, lower-cased. A
// picture path "Gobos\Spiral.gif" has the key "spiral".
std::string rangeKey(std::string_view rangeText);

// How a property name is compared with the 50 range texts of a channel.
enum class RangeMatch {
    // The range key against the name; when that fails, against the file-name-safe form of
    // the name, which then stays for the later slots.
    KeyThenSafeName,
    KeyOnly,     // the range key against the name
    WholeText,   // the whole range text, lower-cased, against the name
};

// What a property lookup found on one placed fixture.
struct PropertyMatch {
    int32_t position = 0; // the role's channel position in the type, 0 for none
    int32_t slot = 0;     // the matching range slot 1..50, 0 when nothing matched
    int32_t from = PRESET_NOT_FOUND; // its lower and upper bounds
    int32_t too = PRESET_NOT_FOUND;
    int32_t channel = 0;  // the absolute channel of the position, 0 without one
    std::string name;     // the name as last compared (file-name-safe after a second try)
    bool found() const { return slot > 0; }
};

// Finds the range named propertyName on the channel of roleName of the fixture's type. The
// ranges of the channel at position p are read at range index p + 1. A blank name matches
// nothing; the first slot that matches wins.
PropertyMatch findPropertyRange(const ShowState& show, int32_t fixture, std::string_view propertyName,
                                std::string_view roleName, RangeMatch how = RangeMatch::KeyThenSafeName);

// The text of the first range of absolute channel `channel` of the fixture whose lower and
// upper bounds both reach value; empty when none does.
std::string returnAPropertiesNameForAValue(const ShowState& show, int32_t value, int32_t fixture, int32_t channel);

// The absolute channel of the fixture's first channel (of positions 1..32) whose stored
// role word equals channelName lower-cased; 0 when none does or the type has no channels.
int32_t returnAChannelNumberForAChannelName(const ShowState& show, std::string_view channelName, int32_t fixture);

// "r,g,b" of a colour value (red in the low byte).
std::string colortorgb(int32_t color);
int32_t rgbtocolor(uint8_t red, uint8_t green, uint8_t blue);
// Whether a role word is one of the colour-mixing roles (exact, case counts).
bool isColorMixChannelName(std::string_view roleName);
// Whether a fixture list ("3, 4, 7," or "3,4,7") holds the fixture number given as text.
bool isFixtureInList(std::string_view list, std::string_view number);

} // namespace brillor
