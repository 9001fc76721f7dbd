#pragma once
// Strobe all: while the Space bar is held the strobe channels of the selected fixtures (of
// every fixture when none is selected) go to their strobe levels, held against the
// playbacks; the release gives every strobe channel back the level, hold and record mark
// it had at the press. Rate channels take a share of their own strobe range, intensity
// channels the strobe intensity. Writes the live levels directly, like every source.
// The hold belongs to the show it was taken on: the show's close releases it, and the key's
// later release has nothing left to give back.

#include "engine/core/Notice.h"
#include "engine/patch/StrobeCaptionPort.h"
#include "engine/playback/ChannelPriority.h"
#include "engine/show/PatchWatch.h"
#include "engine/show/ShowState.h"
#include "engine/show/ZelIni.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

// Strobe intensity 0..255 and strobe rate 1..100 (percent of a rate channel's range).
struct StrobeSettings {
    int32_t intensity = 100;
    int32_t rate = 100;
};

// [Strobe] "Intensity" and "Rate": a value outside its range is clamped to it, a text that
// is not a whole number reads as the default.
StrobeSettings readStrobeSettings(const ZelIni& ini);
// Writes "Intensity", "Chase Speed" (always 50) and "Rate"; false when the file refused.
bool writeStrobeSettings(const ZelIni& ini, const StrobeSettings& settings);

// min + rate % of (max - min), rounded half to even; rate 100 gives max.
int32_t strobeRateLevel(int32_t min, int32_t max, int32_t rate);

// The stage view's selection, as strobe all reads it.
class StrobeSelection {
public:
    virtual ~StrobeSelection() = default;
    virtual bool isFixtureSelected(int32_t fixture) const = 0;
};

class StrobeEngine : public StrobeCaptionPort {
public:
    StrobeEngine(ShowState& show, const PlaybackPriorityQuery& playbacks, const StrobeSelection& selection)
        : show_(show), playbacks_(playbacks), selection_(selection)
    {
        showReleasing_ = show_.life.releasing.subscribe([this] {
            rebuildLists();
            stop();
        });
    }

    StrobeSettings settings;
    // Strobe all started or ended (file name, event type), for a schedule being recorded.
    Notice<std::string_view, std::string_view> eventForSchedule;

    // The strobe-all button pressed and released (the Space bar).
    void StrobeButton_MouseDown();
    void StrobeButton_MouseUp();
    // Index 1 value 1 starts strobe all, index 1 value 0 stops it; every call first copies
    // the live pan and tilt levels into the snapshot levels.
    void strobeFunction(int32_t index, int32_t value);
    bool strobeAllOn() const { return on_; }

    // The strobe-all button's caption follows the stage view's selection (the window is
    // never shown, but the caption says what a press would strobe).
    void setStrobeCaptions(bool selected) override { caption = selected ? "Strobe Selected" : "Strobe All"; }
    std::string caption = "Strobe All";

    // Marks as strobed like a rate channel every channel whose strobe range starts above 0,
    // and clears the mark of every other channel; run whenever a show comes in.
    void recomputeChaseState();

private:
    struct Strobed {
        int32_t channel;
        Flag hold;
        Flag mark;
    };
    void rebuildLists();
    void copyPanTilt();
    void start();
    void stop();
    // Some fixture is selected on the stage.
    bool anySelected() const;
    // The owner's playback keeps its channels (priority 10 or more); asked once per owner
    // in a press or release.
    bool heldByOwner(int16_t owner)
    {
        if (owner <= 0)
            return false;
        if (static_cast<size_t>(owner) < priorityCache_.size() && priorityCache_[owner] >= 0)
            return priorityCache_[owner] >= kHeldPriority;
        return askOwner(owner);
    }
    bool askOwner(int16_t owner);
    static constexpr int32_t kHeldPriority = 10;

    ShowState& show_;
    const PlaybackPriorityQuery& playbacks_;
    const StrobeSelection& selection_;
    bool on_ = false;
    std::vector<Strobed> strobed_; // the channels the press set, with their hold and mark before
    // Channel lists, rebuilt when the patch or the channel count changed.
    PatchWatch listPatch_;
    int32_t listChannelCount_ = -1;
    std::vector<int32_t> panTilt_;
    // A role other than "none" and a strobe mark or strobe-range mark, with what a press
    // needs of the channel, so that a press reads the patch tables once per patch change.
    struct StrobeChannel {
        int32_t channel;
        int32_t fixture;
        bool rate; // strobed with the rate level (rate mark or strobe-range mark)
        int32_t min, max;
        int32_t level; // what a press writes, for levelsSettings_
    };
    std::vector<StrobeChannel> strobe_;
    // The settings the lists' levels were worked out for.
    StrobeSettings levelsSettings_{-1, -1};
    void updateLevels();
    std::vector<int32_t> priorityCache_; // per owner during one press or release, -1 unknown
    Subscription showReleasing_;
};

} // namespace brillor
