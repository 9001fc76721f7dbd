#pragma once
// What the engine tick reads from the show's tables, shared by every running playback: one
// class byte per channel (from the role text and the fade and fade-out flags), so a
// playback reads one small table instead of three and compares no text in its per-channel
// work; and, from the placed fixtures, their colour cells and their pairs of coarse and
// fine pan and tilt channels.
//
// The class bytes change only when the show is repatched, a profile sets a channel's flags
// or the channel count changes: they are read then (the show's patchChanged notice tells) and
// on invalidate(), never per tick nor per press. Holds (spotlight and shutter holds,
// live-edit marks) come and go at any moment and cost two bytes: the tick reads them where
// it looks, through withHolds(). The fixtures' cells and pairs are read again on every new
// output tick and between ticks (current()).

#include "engine/playback/ColourMixerDimming.h"
#include "engine/show/PatchWatch.h"
#include "engine/show/ShowState.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace brillor {

// What tables read from the placed fixtures and their types are keyed on: the show's
// patchChanged notice, which whatever repatches, retypes or moves a fixture raises, and the
// table sizes, which change without it (a show's tables grown, fixtures added by count).
class PatchStamp {
public:
    bool stale(const ShowState& show) { return watch_.stale(show) || !(sizes_ == Sizes::of(show)); }
    void read(const ShowState& show)
    {
        watch_.read(show);
        sizes_ = Sizes::of(show);
    }

private:
    struct Sizes {
        int32_t channelCount = -1;
        int32_t fixtureCount = -1;
        std::size_t fixtureRows = 0;
        std::size_t typeSlots = 0;
        static Sizes of(const ShowState& show)
        {
            return {show.channelCount, show.fixtureCount, show.fixtures.size(), show.fixtureTypes.size()};
        }
        bool operator==(const Sizes&) const = default;
    };
    PatchWatch watch_;
    Sizes sizes_;
};

// A coarse channel whose fine channel follows its fraction.
struct FineChannelPair {
    int32_t coarse;
    int32_t fine;
};

class ChannelClasses {
public:
    // Bits of a channel's class byte.
    static constexpr Flag patched = 1;  // its role is not "none"
    static constexpr Flag held = 2;     // spotlight or shutter hold, or changed live: never written
    static constexpr Flag fadeFlag = 4; // crossfades
    static constexpr Flag scaled = 8;   // fade-out flag: follows the master scale

    // The engine writes a channel only when it is patched and not held.
    static constexpr bool open(Flag k) { return (k & (patched | held)) == patched; }

    // The tables for output tick `tick`: a new tick reads the fixtures' cells and pairs
    // again; a new channel count, a repatch or an invalidation reads everything at once.
    ChannelClasses& forTick(const ShowState& show, uint64_t tick)
    {
        if (classes_.size() != static_cast<std::size_t>(show.channelCount) + 1 || invalid_ ||
            patch_.stale(show)) {
            refresh(show);
            tick_ = tick;
        } else if (tick != tick_) {
            refreshFixtures(show);
            tick_ = tick;
        }
        return *this;
    }
    // Something inside the running output tick may have changed what every table is read
    // from (a step command ran): the next playback of the tick reads them all afresh.
    void invalidate()
    {
        tick_ = UINT64_MAX;
        invalid_ = true;
    }
    // Only holds changed (a spotlight or shutter hold, a live-edit mark): the class bytes
    // stand, and the next reading takes the holds and the fixtures' pairs again.
    void invalidateHolds()
    {
        tick_ = UINT64_MAX;
        readInHold_ = false;
    }
    // The tables as they are now (between ticks): the holds and the fixtures read again,
    // the class bytes only where forTick would read them (a repatch, an invalidation, a
    // new channel count), so a press costs what it changes, not the show's size.
    ChannelClasses& current(const ShowState& show)
    {
        const bool classesStale = invalid_ || patch_.stale(show) ||
                                  classes_.size() != static_cast<std::size_t>(show.channelCount) + 1;
        if (holds_ > 0 && readInHold_ && !classesStale)
            return *this;
        if (classesStale)
            refresh(show);
        else
            refreshFixtures(show);
        readInHold_ = holds_ > 0;
        return *this;
    }
    // While a hold is open, current() reads the tables once: the calls inside one operation
    // (a group fader applied to many playbacks) change nothing they are read from.
    void openHold()
    {
        if (holds_++ == 0)
            readInHold_ = false;
    }
    void closeHold()
    {
        if (holds_ > 0)
            --holds_;
    }

    // Class bytes without the hold bit, index 1..channelCount.
    const Flag* classes() const { return classes_.data(); }
    // Changes whenever a reading gives some channel another class byte (or the channel
    // count changes), so that copies of the class bytes can tell they are out of date.
    uint64_t generation() const { return generation_; }
    // A class byte with the hold bit of the channel's spotlight hold and live-edit mark.
    static Flag withHolds(Flag k, Flag spotlight, Flag mark)
    {
        return static_cast<Flag>(k | ((spotlight | mark) != 0 ? held : 0));
    }
    static Flag withHolds(const Flag* classes, const ShowState& show, std::size_t c)
    {
        return withHolds(classes[c], show.spotlightChannel[c], show.chaserRecordMarks[c]);
    }
    // Some channel of the show had a spotlight or shutter hold or a live-edit mark when the
    // tables were read (on every new output tick, and wherever everything is read). The
    // tick walks then read each channel's holds; without any it need not.
    bool holdsInShow() const { return holdsInShow_; }
    const std::vector<ColourCell>& colourCells() const { return patchCells_; }
    // The colour cells as the patch gives them, read again only when the patch stamp
    // changes: the tick's table, and a dimmer or master move between ticks, which needs no
    // class byte and no fine pair (those follow holds that come and go without a repatch).
    const std::vector<ColourCell>& patchColourCells(const ShowState& show)
    {
        if (patchCellsStamp_.stale(show)) {
            collectColourCells(show, patchCells_);
            patchCellsStamp_.read(show);
        }
        return patchCells_;
    }
    // Per placed fixture (index 1..fixtureCount), as a dimmer move reads it: its dimmer
    // channel when it lies in the show, else 0, or kTypedFixture for a fixture of a known
    // type (a colour mixer is looked at first). Read again only when the patch stamp changes.
    static constexpr int32_t kTypedFixture = -1;
    const std::vector<int32_t>& fixtureDimmers(const ShowState& show);
    // Fixtures with both fine channels set and a fine pan channel that is not held.
    const std::vector<FineChannelPair>& finePairs() const { return finePairs_; }
    // The fixtures those pairs come from, read from the patch: its pairs (coarse 0: none)
    // and the fine pan channel whose hold drops both. finePairs() holds, in this order, the
    // pairs of each whose fineCandidateOn() is set (as the holds were read for this tick).
    // A playback keeps the indexes of those whose coarse channels it holds, made again when
    // fineCandidatesVersion() changes.
    struct FineCandidate {
        int32_t panFine;
        FineChannelPair pan, tilt;
        // A coarse channel of it is another candidate's fine channel, which a walk of the
        // pairs may take before it comes to this one.
        bool coarseIsFine = false;
    };
    const std::vector<FineCandidate>& fineCandidates() const { return fineCandidates_; }
    const std::vector<uint8_t>& fineCandidateOn() const { return fineCandidateOn_; }
    uint64_t fineCandidatesVersion() const { return fineCandidatesVersion_; }

private:
    void refresh(const ShowState& show);
    void refreshFixtures(const ShowState& show);
    void readHolds(const ShowState& show);
    static Flag classOf(const ShowState& show, std::size_t c)
    {
        const std::string& role = show.channelFunction[c];
        const bool none = role.size() == 4 && std::memcmp(role.data(), "none", 4) == 0;
        Flag k = none ? 0 : patched;
        if (show.fadeChannel[c] != 0)
            k |= fadeFlag;
        if (show.fadeOutChannel[c] != 0)
            k |= scaled;
        return k;
    }

    std::vector<Flag> classes_;
    uint64_t generation_ = 0;
    PatchWatch patch_; // the patch changed since the class bytes were read
    std::vector<FineChannelPair> finePairs_;
    std::vector<FineCandidate> fineCandidates_;
    std::vector<uint8_t> fineCandidateOn_;
    uint64_t fineCandidatesVersion_ = 0;
    PatchStamp fineCandidatesStamp_;
    bool holdsInShow_ = true;
    std::vector<ColourCell> patchCells_;
    PatchStamp patchCellsStamp_;
    std::vector<int32_t> fixtureDimmers_;
    PatchStamp fixtureDimmersStamp_;
    uint64_t tick_ = UINT64_MAX;
    bool invalid_ = true;
    int holds_ = 0;
    bool readInHold_ = false;
};

} // namespace brillor
