/*
 * Turns the channels of the working profile into writes to the show's live levels. Switching the
 * test on sends a default to the channels whose role or ranges call for one; from then on the
 * timer moves only the channel opened in the range editor, between the bounds kept there. The
 * value box replaces those bounds with a single value until a range is shown again. Levels go out
 * through one bounds-checked write, which places them relative to the start box.
 */
#include "engine/editor/ProfileTestOutput.h"

#include "engine/editor/NumericKeyFilter.h"

#include <algorithm>
#include <cctype>

namespace brillor {

namespace {

constexpr int kDefaultRangeSlots = 36; // the "init"/"allon" pass looks at slots 1..36
constexpr int kFirstSweptChannel = 2;  // currentChannel of grid channel 1
constexpr int kLastSweptChannel = 32;  // grid channel 31

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The lower bound of the first range whose text is one of the names, or 255 when there is
// none or it starts at 0.
int32_t firstRangeLevel(const ClsFixture& profile, int column, std::initializer_list<const char*> names)
{
    for (int i = 1; i <= ClsFixture::maxRanges; ++i) {
        const std::string& text = profile.properties(i, column);
        // The match is exact, capitals included, unlike the "init" and "allon" pass, which lowers
        // the text first.
        if (std::find_if(names.begin(), names.end(), [&](const char* n) { return text == n; }) != names.end()) {
            const int32_t from = profile.from(i, column);
            return from == 0 ? 255 : from;
        }
    }
    return 255;
}

} // namespace

ProfileTestOutput::ProfileTestOutput(EditorProfile& editor, RangeEditor& ranges, const ProfileBindingPort& binding)
    : editor_(editor), ranges_(ranges), binding_(binding)
{
}

// Resets state only and writes no level, so a running test has to be cleared first, while the
// start text still names its channels.
void ProfileTestOutput::windowLoaded()
{
    ranges_.testMode = false;
    ranges_.testLow = ranges_.testHigh = ranges_.testLevel = 0;
    ranges_.testValueTyped = false;
    ranges_.testStartText = "1";
    buttonColour = kLoadColour;
    valueBoxVisible = false;
    valueBoxText = "0";
}

int32_t ProfileTestOutput::start() const { return numericBoxValue(ranges_.testStartText).value_or(0); }

bool ProfileTestOutput::write(int32_t k, int32_t level)
{
    const std::span<int32_t> levels = ranges_.liveLevels();
    // Fixture channel 3 at start 10 is show channel 12. Index 0 of the levels is no channel, so 1
    // is the lowest accepted.
    const int64_t channel = static_cast<int64_t>(start()) + k - 1;
    if (channel < 1 || channel >= static_cast<int64_t>(levels.size()))
        return false;
    levels[static_cast<std::size_t>(channel)] = level;
    return true;
}

// A profile picked from the library for patching, or one being typed in, has no channel
// count of its own yet: its channels are then the grid's rows, which the sweep reaches too.
int32_t ProfileTestOutput::channelCount()
{
    const int32_t used = editor_.hasProfile() ? editor_.profile().ChannelsUsed : 0;
    const auto rows = static_cast<int32_t>(editor_.fields.roleNames.size());
    // Ranges are read from column k + 1, and the cap keeps that column at or below maxChannels -
    // 1.
    return std::clamp<int32_t>(used > 0 ? used : rows, 0, ClsFixture::maxChannels - 2);
}

// The role the profile holds for fixture channel k; a role only typed into the grid so far
// is read from the grid.
std::string ProfileTestOutput::role(int32_t k)
{
    // Only the roles shift with the binding: channel 1 has its role at index 1 in a patched type
    // and at index 2 otherwise, while its ranges are in column 2 for both.
    const std::string& held = editor_.profile().Channel_prop(binding_.boundToPatchedType() ? k : k + 1);
    const auto row = static_cast<std::size_t>(k - 1);
    if (!held.empty() || row >= editor_.fields.roleNames.size())
        return held;
    return editor_.fields.roleNames[row];
}

void ProfileTestOutput::toggle()
{
    if (!ranges_.testMode) {
        ranges_.testMode = true;
        ranges_.currentChannel = 0; // nothing sweeps until a row is clicked
        valueBoxVisible = true;
        startTestOutput();
        buttonColour = kOnColour;
    } else {
        ranges_.testMode = false;
        clearTestOutput();
        buttonColour = kOffColour;
        valueBoxVisible = false;
    }
}

void ProfileTestOutput::startTestOutput()
{
    const int32_t count = channelCount();
    if (count == 0)
        return;
    const ClsFixture& profile = editor_.profile();
    // A channel outside the show is skipped; the others still get their defaults.
    for (int32_t k = 1; k <= count; ++k) {
        const std::string role = this->role(k);
        const int column = k + 1;
        if (role == "shutter")
            write(k, firstRangeLevel(profile, column, {"open", "open shutter"}));
        else if (role == "dimmer")
            write(k, firstRangeLevel(profile, column, {"full on"}));
        else if (role == "pan" || role == "tilt")
            write(k, 128);
    }
    // Runs after the role defaults so that an "init" or "allon" range overrides them. When several
    // slots of a channel match, the highest slot is written last and stays.
    for (int32_t k = 1; k <= count; ++k) {
        for (int i = 1; i <= kDefaultRangeSlots; ++i) {
            const std::string text = lower(profile.properties(i, k + 1));
            if (text == "init" || text == "allon")
                write(k, profile.from(i, k + 1));
        }
    }
}

void ProfileTestOutput::clearTestOutput()
{
    const int32_t count = channelCount();
    for (int32_t k = 1; k <= count; ++k)
        write(k, 0);
}

void ProfileTestOutput::tick()
{
    const int32_t s = start();
    if (!ranges_.testMode || s <= 0 || s >= kHighestStartBox)
        return;
    uint8_t& level = ranges_.testLevel;
    if (ranges_.testHigh > 0) {
        // With bounds 10 and 12 the levels run 10, 11, 12, 10. Equal bounds hold the level, which
        // is how a typed value stays put.
        level = level < ranges_.testHigh ? static_cast<uint8_t>(level + 1) : ranges_.testLow;
    } else {
        // A range whose upper bound is 0 is swept over the full 0 to 255. The bounds are stored,
        // so later ticks take the branch above.
        ranges_.testHigh = 255;
        ranges_.testLow = 0;
        level = level < 255 ? static_cast<uint8_t>(level + 1) : 0;
    }
    const int32_t current = ranges_.currentChannel;
    if (current < kFirstSweptChannel || current > kLastSweptChannel)
        return;
    // The channel index under edit is one above the fixture channel, so index 2 writes channel 1.
    // A typed value keeps its own text in the box instead of the running level.
    if (write(current - 1, level) && !ranges_.testValueTyped)
        valueBoxText = std::to_string(level);
}

std::string ProfileTestOutput::valueClicked(const std::string& text)
{
    const std::optional<int32_t> value = numericBoxValue(text);
    if (value && *value >= 0 && *value < 256) {
        ranges_.testValueTyped = true;
        // Only the bounds change here: from level 50 a click on "100" climbs by one each tick and
        // then stays, while from 200 the next tick drops straight to 100.
        ranges_.testLow = ranges_.testHigh = static_cast<uint8_t>(*value);
        valueBoxText = text;
    } else {
        valueBoxText.clear();
    }
    return valueBoxText;
}

std::string ProfileTestOutput::valueKeyUp(const std::string& text, int32_t keyCode)
{
    ranges_.testValueTyped = true;
    valueBoxText = filterNumericKey(text, keyCode);
    const std::optional<int32_t> value = numericBoxValue(valueBoxText);
    // Setting the level along with the bounds makes the next tick hold the value at once, without
    // climbing to it.
    if (value && *value >= 0 && *value <= 255)
        ranges_.testLow = ranges_.testHigh = ranges_.testLevel = static_cast<uint8_t>(*value);
    return valueBoxText;
}

std::string ProfileTestOutput::startKeyUp(const std::string& text, int32_t keyCode)
{
    setStartText(filterNumericKey(text, keyCode));
    return ranges_.testStartText;
}

void ProfileTestOutput::setStartText(const std::string& text)
{
    const std::optional<int32_t> value = numericBoxValue(text);
    // "480" falls back to "1". An emptied box reads as 0, which is within the range, so it stays
    // empty while the operator types.
    ranges_.testStartText = value && *value >= 0 && *value <= kHighestStartBox ? text : "1";
}

} // namespace brillor
