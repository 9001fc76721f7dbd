/*
 * Sets the per-channel option tables of ShowState, one channel at a time, from a role word and the
 * ranges of a ClsFixture profile. applyChannelDefaults only switches flags on, so a channel that
 * held something else needs resetChannelOptions first. Its dimmer rule depends on the whole
 * profile, an answer that firesStrobeRule gives channel by channel. resetSceneIntervals stands
 * apart and walks the entire show.
 */
#include "engine/patch/ChannelDefaults.h"

#include "engine/core/BinaryIo.h"

#include <cctype>
#include <string_view>

namespace brillor {

namespace {

constexpr Flag kOn = 1;

// substr stops at the end of the text, so a role shorter than start compares unequal instead of
// throwing.
bool prefix(std::string_view role, std::string_view start) { return role.substr(0, start.size()) == start; }

std::string lowered(std::string text)
{
    // std::tolower is undefined for negative values, so each byte passes through unsigned char
    // first.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

enum class ScanKind { Equal, Prefix };

// The first value range of channel i of the profile whose text names a strobe; 0 for none.
int strobeRange(int i, const ClsFixture& profile, ScanKind kind)
{
    const int column = rangeColumnOf(i);
    for (int r = 1; r <= ClsFixture::maxRanges; ++r) {
        const std::string text = lowered(trimBlanks(profile.properties(r, column)));
        // "strb" counts in both modes. "Strobe fast" is lowered to "strobe fast", which matches
        // Prefix but not Equal.
        if (text == "strb" || (kind == ScanKind::Equal ? text == "strobe" : prefix(text, "strobe")))
            return r;
    }
    return 0;
}

// On a strobe range the channel becomes a strobe rate channel with that range's bounds.
void takeStrobeRange(ShowState& show, int32_t ch, int i, const ClsFixture& profile, ScanKind kind)
{
    const int r = strobeRange(i, profile, kind);
    // Without a strobe range the bounds set by the caller stay, such as 0 to 255 for a strobe rate
    // channel.
    if (r == 0)
        return;
    const auto c = static_cast<std::size_t>(ch);
    show.strobeRateChannel[c] = kOn;
    show.strobeRateMin[c] = profile.from(r, rangeColumnOf(i));
    show.strobeRateMax[c] = profile.too(r, rangeColumnOf(i));
}

} // namespace

void resetChannelOptions(ShowState& show, int32_t ch)
{
    const auto c = static_cast<std::size_t>(ch);
    show.raisePatchChanged();
    show.fadeChannel[c] = 0;
    show.invertChannel[c] = 0;
    show.syncChannel[c] = 0;
    show.channelSyncSource[c] = 1;
    show.dmxPilotChannel[c] = 0;
    show.strobeRateMin[c] = 0;
    show.strobeRateMax[c] = 0;
    show.strobeRateChannel[c] = 0;
    show.strobeIntensityChannel[c] = 0;
    show.channelMin[c] = 0;
    show.channelMax[c] = 0;
}

bool firesStrobeRule(const std::string& role, int i, const ClsFixture& profile)
{
    // The shutter test uses the same Prefix scan as applyChannelDefaults, so a shutter counts here
    // exactly when it would take a range there.
    return role == "strobe intensity" || role == "strobe rate" ||
           (role == "shutter" && strobeRange(i, profile, ScanKind::Prefix) != 0);
}

void applyChannelDefaults(ShowState& show, int32_t ch, const std::string& role, int i, const ClsFixture& profile,
                          const ChannelOptions& options, bool profileStrobes)
{
    const auto c = static_cast<std::size_t>(ch);
    show.raisePatchChanged();
    const std::string_view r = role;
    // Pan and tilt must match as whole words: a role like "pan fine" gets neither fading nor
    // inversion.
    if (r == "tilt") {
        if (options.fadePanTilt)
            show.fadeChannel[c] = kOn;
        if (options.inverseTilt)
            show.invertChannel[c] = kOn;
    } else if (r == "pan") {
        if (options.fadePanTilt)
            show.fadeChannel[c] = kOn;
        if (options.inversePan)
            show.invertChannel[c] = kOn;
    }
    if ((prefix(r, "white") || prefix(r, "amber") || prefix(r, "uv")) && options.fadeColour)
        show.fadeChannel[c] = kOn;
    // Red, blue and green go by prefix, so "red 2" counts; magenta, cyan and yellow must be the
    // whole role.
    const bool colour = prefix(r, "red") || prefix(r, "blue") || prefix(r, "green") || r == "magenta" ||
                        r == "cyan" || r == "yellow";
    if (colour && options.fadeColour)
        show.fadeChannel[c] = kOn;
    if ((r == "intensity" || r == "dimmer") && options.fadeDimmer)
        show.fadeChannel[c] = kOn;
    if (r == "strobe intensity") {
        show.strobeIntensityChannel[c] = kOn;
        show.strobeRateMin[c] = 0;
        show.strobeRateMax[c] = 255;
        // The full range set above gives way only to a range that reads "strobe" or "strb"; the
        // channel is then flagged as a rate channel too.
        takeStrobeRange(show, ch, i, profile, ScanKind::Equal);
    }
    if (r == "strobe rate") {
        show.strobeRateChannel[c] = kOn;
        show.strobeRateMin[c] = 0;
        show.strobeRateMax[c] = 255;
        takeStrobeRange(show, ch, i, profile, ScanKind::Prefix);
    }
    if (r == "shutter")
        takeStrobeRange(show, ch, i, profile, ScanKind::Prefix);
    if (profileStrobes && r == "dimmer") {
        show.strobeIntensityChannel[c] = kOn;
        takeStrobeRange(show, ch, i, profile, ScanKind::Equal);
    }
    if (options.vezOdivaAll) {
        show.dmxPilotChannel[c] = kOn;
        show.channelMax[c] = 255;
        show.channelMin[c] = 0;
    }
}

void resetSceneIntervals(ShowState& show)
{
    for (int32_t c = 1; c <= show.channelCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // Trimmed first, so a padded "pan " still gets interval 1.
        const std::string r = trimBlanks(show.channelFunction[i]);
        show.channelSceneInterval[i] = (r == "pan" || r == "tilt") ? 1 : 5;
    }
}

} // namespace brillor
