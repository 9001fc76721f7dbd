#include "engine/effects/StrobeEngine.h"

#include "engine/core/BinaryIo.h"
#include "engine/show/SettingValue.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace brillor {

namespace {

constexpr std::string_view kSection = "Strobe";

int32_t readClamped(const ZelIni& ini, std::string_view key, int32_t defaultValue, int32_t low, int32_t high)
{
    try {
        return std::clamp(settingToInt(ini.text(kSection, key, std::to_string(defaultValue))), low, high);
    } catch (const std::exception&) {
        return defaultValue;
    }
}

} // namespace

StrobeSettings readStrobeSettings(const ZelIni& ini)
{
    StrobeSettings s;
    s.rate = readClamped(ini, "Rate", 100, 1, 100);
    s.intensity = readClamped(ini, "Intensity", 100, 0, 255);
    return s;
}

bool writeStrobeSettings(const ZelIni& ini, const StrobeSettings& settings)
{
    bool ok = ini.setStrobeIntensity(settings.intensity);
    ok = ini.setStrobeChaseSpeed(50) && ok;
    return ini.setStrobeRate(settings.rate) && ok;
}

int32_t strobeRateLevel(int32_t min, int32_t max, int32_t rate)
{
    const double span = static_cast<double>(max) - static_cast<double>(min);
    return static_cast<int32_t>(std::nearbyint(min + rate * (span / 100.0)));
}

void StrobeEngine::StrobeButton_MouseDown() { strobeFunction(1, 1); }

void StrobeEngine::StrobeButton_MouseUp()
{
    // As strobeFunction(1, 0) then strobeFunction(0, 0): the second call's pan and tilt copy
    // is the one that stands, so the first one's is left out.
    rebuildLists();
    stop();
    copyPanTilt();
}

void StrobeEngine::strobeFunction(int32_t index, int32_t value)
{
    rebuildLists();
    copyPanTilt();
    if (index != 1)
        return;
    if (value == 1)
        start();
    else if (value == 0)
        stop();
}

void StrobeEngine::recomputeChaseState()
{
    const int32_t last = std::min<int32_t>(show_.channelCount, static_cast<int32_t>(show_.strobeRateMin.size()) - 1);
    for (int32_t c = 1; c <= last; ++c)
        show_.strobeChaseState[c] = show_.strobeRateMin[c] > 0 ? 1 : 0;
    listChannelCount_ = -1;
}

void StrobeEngine::rebuildLists()
{
    if (listChannelCount_ == show_.channelCount && !listPatch_.stale(show_))
        return;
    panTilt_.clear();
    strobe_.clear();
    for (int32_t c = 1; c <= show_.channelCount; ++c) {
        const std::string& role = show_.channelFunction[c];
        if (role == "none")
            continue;
        const std::string trimmed = trimBlanks(role);
        if (trimmed == "pan" || trimmed == "tilt")
            panTilt_.push_back(c);
        const bool rate = show_.strobeChaseState[c] || show_.strobeRateChannel[c];
        if (rate || show_.strobeIntensityChannel[c])
            strobe_.push_back({c, show_.channelFixture[c], rate, show_.strobeRateMin[c], show_.strobeRateMax[c], 0});
    }
    listChannelCount_ = show_.channelCount;
    listPatch_.read(show_);
    levelsSettings_ = {-1, -1};
}

void StrobeEngine::updateLevels()
{
    if (levelsSettings_.rate == settings.rate && levelsSettings_.intensity == settings.intensity)
        return;
    for (StrobeChannel& s : strobe_)
        s.level = s.rate ? strobeRateLevel(s.min, s.max, settings.rate) : settings.intensity;
    levelsSettings_ = settings;
}

void StrobeEngine::copyPanTilt()
{
    int32_t* snapshot = show_.snapshotLevels.data();
    const int32_t* live = show_.dmxLevels.data();
    for (const int32_t c : panTilt_)
        snapshot[c] = live[c];
}

bool StrobeEngine::anySelected() const
{
    for (int32_t f = 1; f <= show_.fixtureCount; ++f)
        if (selection_.isFixtureSelected(f))
            return true;
    return false;
}

bool StrobeEngine::askOwner(int16_t owner)
{
    if (static_cast<size_t>(owner) >= priorityCache_.size())
        priorityCache_.resize(static_cast<size_t>(owner) + 1, -1);
    priorityCache_[owner] = std::max(playbacks_.reportPlayBackPriority(owner), 0);
    return priorityCache_[owner] >= kHeldPriority;
}

void StrobeEngine::start()
{
    // The keyboard lets one press through per release; a second one must not take the
    // strobed levels as the levels to come back to.
    if (on_)
        return;
    eventForSchedule.raise("", "Strobe All");
    show_.strobeSavedLevels = show_.dmxLevels;
    updateLevels();
    const bool selection = anySelected();
    priorityCache_.assign(priorityCache_.size(), -1);
    strobed_.clear();
    strobed_.reserve(strobe_.size());
    // A fixture's strobe channels lie together: its selection is asked once for them.
    int32_t askedFixture = 0;
    bool askedSelected = false;
    // The tables through plain pointers: the writes below cannot move them, and the
    // compiler need not read them again after every write.
    int32_t* live = show_.dmxLevels.data();
    const int16_t* owner = show_.channelOwner.data();
    Flag* holds = show_.spotlightChannel.data();
    Flag* marks = show_.chaserRecordMarks.data();
    const int32_t fixtureCount = show_.fixtureCount;
    for (const StrobeChannel& s : strobe_) {
        const int32_t c = s.channel;
        if (selection) {
            if (s.fixture <= 0 || s.fixture > fixtureCount)
                continue;
            if (s.fixture != askedFixture) {
                askedFixture = s.fixture;
                askedSelected = selection_.isFixtureSelected(s.fixture);
            }
            if (!askedSelected)
                continue;
        }
        if (heldByOwner(owner[c]))
            continue;
        live[c] = s.level;
        strobed_.push_back({c, holds[c], marks[c]});
        marks[c] = 1;
        holds[c] = 1;
    }
    on_ = true;
}

void StrobeEngine::stop()
{
    // A release without its press (the press was ignored while a name was typed) has no
    // levels of its own to give back.
    if (!on_)
        return;
    on_ = false;
    eventForSchedule.raise("", "Strobe All Off");
    priorityCache_.assign(priorityCache_.size(), -1);
    const int32_t saved = static_cast<int32_t>(show_.strobeSavedLevels.size());
    const int32_t channelCount = show_.channelCount;
    int32_t* live = show_.dmxLevels.data();
    const int32_t* savedLevels = show_.strobeSavedLevels.data();
    const int16_t* owner = show_.channelOwner.data();
    Flag* holds = show_.spotlightChannel.data();
    Flag* marks = show_.chaserRecordMarks.data();
    // The holds and marks the press changed, then the levels of the strobe list (the list
    // may have been made again since the press: its channels are those given back).
    for (const Strobed& s : strobed_) {
        if (s.channel > channelCount)
            continue;
        holds[s.channel] = s.hold;
        marks[s.channel] = s.mark;
    }
    for (const StrobeChannel& s : strobe_) {
        const int32_t c = s.channel;
        if (heldByOwner(owner[c]) || c >= saved)
            continue;
        live[c] = savedLevels[c];
    }
    strobed_.clear();
}

} // namespace brillor
