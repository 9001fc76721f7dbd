/*
 * Ties eleven encoder wheels to the channels of the selected fixtures by comparing role names, and
 * carries wheel movements to the levels and playbacks. A tab choice sets the names and marks the
 * channel lists as out of date; ensureChannels rebuilds them when next needed. Each wheel's value
 * lives as text in tags_, where empty means the wheel has nothing to control, and drags and typed
 * entries change that text before applying it. On the Video tab the wheels steer the video window
 * and the step command instead of channels.
 */
#include "engine/palettes/EncoderWheels.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/VbNumbers.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/show/PreferencesServices.h"
#include "engine/show/ShowState.h"

#include <algorithm>

namespace brillor {

namespace {
using Names = std::array<std::string, EncoderWheels::kCount>;

// The role words of the profiles ("m speed", "effect rotate"), so that the wheels find the
// channels the fixtures name so.
const Names kColor{"red", "green", "blue", "color", "color1", "white", "white1", "amber", "", "pan", "tilt"};
// The position in a table is the wheel number. An empty name leaves a wheel unassigned, and wheels
// 9 and 10 are pan and tilt in each of these tables.
const Names kGobo{"gobo", "gobo1", "gobo2", "focus", "zoom", "gobo rotation", "gobo1 rotation", "gobo2 rotation",
                  "", "pan", "tilt"};
const Names kShutter{"shutter", "strobe rate", "strobe intensity", "focus", "zoom", "dimmer", "", "", "", "pan", "tilt"};
const Names kBeam{"dimmer", "prism", "prism rotate", "focus", "zoom", "iris", "frost", "effects wheel", "", "pan", "tilt"};
const Names kFunction{"control", "color function", "", "focus", "zoom", "", "", "", "", "pan", "tilt"};
const Names kRotation{"prism rotate", "effect rotate", "rotating gobo", "focus", "zoom", "gobo rotation",
                      "gobo1 rotation", "gobo2 rotation", "", "pan", "tilt"};
const Names kSpeed{"m speed", "", "", "focus", "zoom", "", "", "", "", "pan", "tilt"};
const Names kVideo{"bright", "contrast", "Hue", "Satur", "Rate", "width", "height", "clear", "", "pan", "tilt"};

int32_t wholeValue(const std::string& text)
{
    try {
        const double v = leadingNumber(text);
        // Limited before the rounding so that the result fits an int32_t; text that makes the
        // parser throw counts as 0.
        if (v > 1e9)
            return 1000000000;
        if (v < -1e9)
            return -1000000000;
        return roundHalfEven(v);
    } catch (const std::exception&) {
        return 0;
    }
}

// Fields count from 1: field 3 of "8,a.jpg,100,x" is "100". A field past the last comma comes back
// empty.
std::string field(const std::string& text, int32_t n)
{
    std::size_t start = 0;
    for (int32_t i = 1; i < n; ++i) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            return {};
        start = comma + 1;
    }
    const std::size_t end = text.find(',', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
} // namespace

EncoderWheels::EncoderWheels(EncoderWheelServices services) : s_(std::move(services)) {}

std::optional<Names> EncoderWheels::namesFor(PaletteTabButton tab)
{
    switch (tab) {
    case PaletteTabButton::Color: return kColor;
    case PaletteTabButton::Gobo: return kGobo;
    case PaletteTabButton::Shutter: return kShutter;
    case PaletteTabButton::Beam: return kBeam;
    case PaletteTabButton::Function: return kFunction;
    case PaletteTabButton::Rotation: return kRotation;
    case PaletteTabButton::Speed: return kSpeed;
    case PaletteTabButton::Video: return kVideo;
    default: return std::nullopt;
    }
}

Names EncoderWheels::altNamesFor(PaletteTabButton tab)
{
    // Only the first three Color wheels have a second name, which lets one wheel serve red on one
    // fixture and cyan on another. The other alternatives stay empty and match nothing.
    Names alt{};
    if (tab == PaletteTabButton::Color) {
        alt[0] = "cyan";
        alt[1] = "magenta";
        alt[2] = "yellow";
    }
    return alt;
}

void EncoderWheels::assignEncoderWheelChannels(std::optional<PaletteTabButton> activeTab)
{
    // Set before the early returns, so a tab without wheel names still ends video mode, although
    // the names and channel lists of the previous tab remain.
    videoTab_ = activeTab == PaletteTabButton::Video;
    if (!activeTab)
        return;
    const std::optional<Names> names = namesFor(*activeTab);
    if (!names)
        return;
    names_ = *names;
    altNames_ = altNamesFor(*activeTab);
    channelsValid_ = false;
    if (videoTab_) {
        // Video wheels have no channels to read a value from, so they start from fixed texts: 255
        // for width and height, 128 for the others. Wheel 8 is unassigned and keeps its tag.
        for (int32_t w : {0, 1, 2, 3, 4, 7, 9, 10})
            tags_[static_cast<std::size_t>(w)] = "128";
        tags_[5] = tags_[6] = "255";
    }
}

bool EncoderWheels::selectionMatchesKept() const
{
    const ShowState& show = s_.show;
    if (keptChannelCount_ != show.channelCount || keptPatchWatch_.stale(show))
        return false;
    std::size_t k = 0;
    for (int32_t f = 1; f <= show.fixtureCount; ++f) {
        if (!s_.live.isSelected(f))
            continue;
        if (k >= keptSelection_.size() || keptSelection_[k] != f)
            return false;
        const PlacedFixture& placed = show.fixtures[static_cast<std::size_t>(f)];
        // Fixture type and start channel are packed into one number, type in the upper 32 bits,
        // and must be packed the same way as in ensureChannels. The unsigned cast keeps a negative
        // start channel from overwriting the type half.
        if (keptPatch_[k] != (int64_t{placed.fixtureType} << 32 | static_cast<uint32_t>(placed.fixtureStartChannel)))
            return false;
        ++k;
    }
    // Catches a selection that only lost fixtures at its end: all those still selected matched,
    // but fewer were found than were kept.
    return k == keptSelection_.size();
}

void EncoderWheels::ensureChannels(bool checkSelection)
{
    const ShowState& kept = s_.show;
    // The lists are reused while the tab, channel count and patch are unchanged. Callers that pass
    // false skip the selection check, so a running drag keeps the channels it started with.
    if (channelsValid_ && keptChannelCount_ == kept.channelCount && !keptPatchWatch_.stale(kept) &&
        (!checkSelection || selectionMatchesKept()))
        return;
    const ShowState& show = s_.show;
    hits_.clear();
    keptSelection_.clear();
    keptPatch_.clear();
    for (auto& list : channels_)
        list.clear();
    Names names;
    Names alt;
    for (std::size_t w = 0; w < names.size(); ++w) {
        names[w] = trimBlanks(names_[w]);
        alt[w] = trimBlanks(altNames_[w]);
    }
    for (int32_t f = 1; f <= show.fixtureCount && static_cast<std::size_t>(f) < show.fixtures.size(); ++f) {
        if (!s_.live.isSelected(f))
            continue;
        const PlacedFixture& placed = show.fixtures[static_cast<std::size_t>(f)];
        // Recorded before the type is checked, since selectionMatchesKept goes through all
        // selected fixtures; leaving out one without a type would make the lists look outdated on
        // every call.
        keptSelection_.push_back(f);
        keptPatch_.push_back(int64_t{placed.fixtureType} << 32 | static_cast<uint32_t>(placed.fixtureStartChannel));
        // A negative type turns into a huge index here and is dropped by the size check below.
        const auto type = static_cast<std::size_t>(placed.fixtureType);
        if (type >= show.fixtureTypes.size() || !show.fixtureTypes[type])
            continue;
        const int32_t used = show.fixtureTypes[type]->ChannelsUsed;
        for (int32_t c = 1; c <= used; ++c) {
            const int32_t a = placed.fixtureStartChannel + c - 1;
            if (!show.validChannel(a) || static_cast<std::size_t>(a) >= show.channelFunction.size())
                continue;
            const std::string name = trimBlanks(show.channelFunction[static_cast<std::size_t>(a)]);
            // A channel without a role has to be skipped, because its empty name would equal that
            // of every unassigned wheel.
            if (name.empty())
                continue;
            for (int32_t w = 0; w < kCount; ++w) {
                if (names[static_cast<std::size_t>(w)] == name)
                    hits_.push_back({a, w, false});
                if (alt[static_cast<std::size_t>(w)] == name)
                    hits_.push_back({a, w, true});
            }
        }
    }
    // hits_ keeps the order of the scan, which decides the shown value and caption; channels_ is
    // the sorted copy used for writing. Fixtures patched to the same address yield a channel
    // twice, and without the removal of duplicates stepEncoderWheel would step it twice.
    for (const Hit& h : hits_)
        channels_[static_cast<std::size_t>(h.wheel)].push_back(h.channel);
    for (auto& list : channels_) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    keptChannelCount_ = show.channelCount;
    keptPatchWatch_.read(show);
    channelsValid_ = true;
}

const std::vector<int32_t>& EncoderWheels::wheelChannels(int32_t wheel)
{
    ensureChannels(true);
    return channels_.at(static_cast<std::size_t>(wheel));
}

void EncoderWheels::setWheelValuesFromValuemem()
{
    ensureChannels(true);
    // The last hit of each wheel gives its value; the text is made once per wheel.
    std::array<int32_t, kCount> level;
    // -1 stands for no channel found. Such a wheel gets an empty tag below, and mouseMove and
    // openDirectEntry then refuse it.
    level.fill(-1);
    const std::vector<int32_t>& levels = s_.show.dmxLevels;
    for (const Hit& h : hits_)
        level[static_cast<std::size_t>(h.wheel)] = levels[static_cast<std::size_t>(h.channel)];
    // The last hit over all wheels decides whether the first three captions show the alternative
    // names; with no hits the former choice stays.
    if (!hits_.empty())
        useAlt_ = hits_.back().alt;
    for (std::size_t w = 0; w < tags_.size(); ++w) {
        if (level[w] < 0)
            tags_[w].clear();
        else
            tags_[w] = std::to_string(level[w]);
    }
}

int32_t EncoderWheels::value(int32_t wheel) const { return wholeValue(tag(wheel)); }

std::string EncoderWheels::caption(int32_t wheel) const
{
    const auto w = static_cast<std::size_t>(wheel);
    return wheel < 3 && useAlt_ ? altNames_[w] : names_[w];
}

std::vector<std::string> EncoderWheels::captionLines(const std::string& caption)
{
    // Captions under 10 characters stay on one line. A longer one is split at its first blank, so
    // "gobo rotation" gives "gobo" and "rotation"; a third word would be dropped, and one without
    // a blank gets an empty second line.
    if (caption.size() < 10)
        return {caption};
    const std::size_t blank = caption.find(' ');
    if (blank == std::string::npos)
        return {caption, std::string()};
    const std::size_t next = caption.find(' ', blank + 1);
    return {caption.substr(0, blank),
            caption.substr(blank + 1, next == std::string::npos ? std::string::npos : next - blank - 1)};
}

int32_t EncoderWheels::mouseDown(int32_t /*wheel*/, double y)
{
    dragStartY_ = roundHalfEven(y);
    ensureChannels(true); // a drag works on the selection of its start
    if (!s_.playbacks)
        return -1;
    return s_.playbacks->addUndo(s_.show.currentPlayback);
}

void EncoderWheels::mouseMove(int32_t wheel, int32_t button, int32_t shift, double y)
{
    const auto w = static_cast<std::size_t>(wheel);
    if (tags_.at(w).empty() || button != 1)
        return;
    const double offset = y - dragStartY_;
    const int32_t v = value(wheel);
    // The offset is compared with that of the previous event, and each event moves the wheel by
    // one whatever the distance. Going from -3 to -5 is upwards on the screen and takes a value of
    // 128 to 129.
    if (offset < lastDragOffset_) {
        if (v + 1 < 256) {
            tags_[w] = std::to_string(v + 1);
            // With a shift key held, the channels step from their own levels and keep their
            // differences in view; without it, applyEncoderWheel below sets them all to the
            // wheel's value.
            if (shift != 0)
                stepEncoderWheel(wheel, 1);
        }
    } else if (offset > lastDragOffset_) {
        if (v - 1 >= 0) {
            tags_[w] = std::to_string(v - 1);
            if (shift != 0)
                stepEncoderWheel(wheel, -1);
        }
    }
    lastDragOffset_ = roundHalfEven(offset);
    if (shift == 0)
        applyEncoderWheel(wheel);
    // The typed-value box follows the dragged wheel; it is no longer the operator's entry.
    entry_.text = tags_[w];
    entry_.edited = false;
    afterChange();
}

void EncoderWheels::wingMove(int32_t wheel, bool shift)
{
    const auto w = static_cast<std::size_t>(wheel);
    ensureChannels(true);
    // With shift the channels are not written here; the entry text and the follow-up work still
    // happen.
    if (!shift)
        applyEncoderWheel(wheel);
    entry_.text = tags_.at(w);
    entry_.edited = false;
    afterChange();
}

void EncoderWheels::afterChange()
{
    // Uses the current playback as the apply or step left it, which may be the owner of the
    // wheel's last channel and not the playback current before.
    if (s_.playbacks)
        s_.playbacks->updatePlaybacksColorMixers(s_.show.currentPlayback);
    s_.live.autoRecord();
    changed.raise();
}

void EncoderWheels::setWheelTags(int32_t wheel, int32_t value)
{
    if (videoTab_)
        tags_.at(static_cast<std::size_t>(wheel)) = std::to_string(value);
}

void EncoderWheels::applyEncoderWheel(int32_t wheel)
{
    if (videoTab_) {
        applyVideo(wheel);
        return;
    }
    ShowState& show = s_.show;
    const int32_t level = value(wheel);
    // The selection is deliberately not compared here; callers that need a fresh one call
    // ensureChannels(true) beforehand.
    ensureChannels(false);
    for (int32_t c : channels_.at(static_cast<std::size_t>(wheel))) {
        const auto i = static_cast<std::size_t>(c);
        // The wheel works on the playback that owns the channel.
        if (show.channelOwner[i] == 0)
            show.channelOwner[i] = show.currentPlayback;
        else
            show.currentPlayback = show.channelOwner[i];
        show.dmxLevels[i] = level;
        if (s_.playbacks)
            s_.playbacks->adjustPlayBackValuesInRealTime(show.currentPlayback, c, level);
    }
}

void EncoderWheels::stepEncoderWheel(int32_t wheel, int32_t amount)
{
    ShowState& show = s_.show;
    int32_t k = 0;
    ensureChannels(false);
    for (int32_t c : channels_.at(static_cast<std::size_t>(wheel))) {
        ++k;
        const auto i = static_cast<std::size_t>(c);
        if (show.channelOwner[i] == 0)
            show.channelOwner[i] = show.currentPlayback;
        else
            show.currentPlayback = show.channelOwner[i];
        int32_t& level = show.dmxLevels[i];
        // Only the sign of amount matters, and the step grows along the list: going up, two
        // channels at 100 become 102 and 103. Results stay within 0 to 255.
        level = amount >= 1 ? std::min(255, level + 1 + k) : std::max(0, level - 1 - k);
        if (s_.playbacks)
            s_.playbacks->adjustPlayBackValuesInRealTime(show.currentPlayback, c, level);
    }
}

void EncoderWheels::applyVideo(int32_t wheel)
{
    auto v = [this](int32_t w) { return value(w); };
    VideoWindowService* video = s_.video;
    PlaybackOperations* pb = s_.playbacks;
    const int32_t playback = s_.show.currentPlayback;
    if (video) {
        switch (wheel) {
        case 0: video->setBrightness(v(0)); break;
        case 1: video->setContrast(v(1)); break;
        case 2: video->setHue(v(2)); break;
        case 3: video->setSaturation(v(3)); break;
        case 4: video->setRate(static_cast<double>(v(4))); break;
        case 5:
        case 6: video->moveLayer(v(9), v(10), v(5), v(6), 0, 255); break;
        case 7: video->clearall(); break;
        case 9:
        case 10: video->moveLayer(v(9), v(10), 0, 0, 0, 255); break;
        default: break;
        }
    }
    if (!pb)
        return;
    if (wheel == 7)
        pb->setSceneStringLong(playback, "", 1);
    const int32_t step = pb->getChaserFlag(playback) ? 1 : 0;
    const std::string old = pb->getSceneStringLong(playback, step);
    // The first three fields of the stored command are kept and the settings are rebuilt from the
    // wheels, leaving out 7 and 8. With the starting values, "8,a.jpg,100,x" becomes
    // "8,a.jpg,100,128:128:128:128:128:255:255:128:128".
    std::string text = field(old, 1) + "," + field(old, 2) + "," + field(old, 3) + ",";
    bool first = true;
    for (int32_t w : {0, 1, 2, 3, 4, 5, 6, 9, 10}) {
        if (!first)
            text += ':';
        text += std::to_string(v(w));
        first = false;
    }
    pb->setSceneStringLong(playback, text, step);
}

bool EncoderWheels::openDirectEntry(int32_t wheel)
{
    const auto w = static_cast<std::size_t>(wheel);
    if (tags_.at(w).empty())
        return false;
    // Starts as not edited, so committing without typing leaves the channels alone.
    entry_ = DirectEntry{true, wheel, tags_[w], false};
    return true;
}

void EncoderWheels::editDirectEntry(const std::string& text)
{
    if (!entry_.shown)
        return;
    entry_.text = text;
    entry_.edited = true;
}

void EncoderWheels::hideDirectEntry()
{
    // Text and wheel number are kept on purpose: commitDirectEntry hides the box first and reads
    // both afterwards.
    entry_.shown = false;
    entry_.edited = false;
}

bool EncoderWheels::commitDirectEntry()
{
    // Has to be worked out before the box is hidden, because hiding clears both flags it depends
    // on.
    const bool pending = entry_.shown && entry_.edited && entry_.wheel >= 0 && entry_.wheel < kCount;
    hideDirectEntry();
    if (!pending)
        return false;
    ensureChannels(true);
    std::string text = entry_.text;
    double typed = 0;
    try {
        typed = leadingNumber(text);
    } catch (const std::exception&) {
        typed = 256; // beyond any number: the top of the range
    }
    if (!(typed > 0 && typed < 256)) {
        // Typed numbers beyond the range are pulled to its ends: -5 becomes "0" and 300 becomes
        // "255".
        if (typed < 0)
            text = "0";
        else if (typed > 255)
            text = "255";
    }
    tags_[static_cast<std::size_t>(entry_.wheel)] = text;
    applyEncoderWheel(entry_.wheel);
    afterChange();
    return true;
}

} // namespace brillor
