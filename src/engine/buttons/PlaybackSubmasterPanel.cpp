/*
 * Keeps one fader column per playback number and turns fader moves into dimmer, start and stop
 * calls. loadAnotherFader has to build a column first; the other commands do nothing for a
 * playback without one. DMX input enters through setSubmaster and takes the same path as the
 * operator's move, VSlider1_Scroll, which itself runs VSlider1_Change.
 */
#include "PlaybackSubmasterPanel.h"

#include "engine/core/VbNumbers.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"

#include <algorithm>

namespace brillor {

PlaybackSubmasterPanel::PlaybackSubmasterPanel(PlaybackRegistry& registry, PlaybackOperations& operations)
    : registry_(registry), ops_(operations)
{
}

// Null when the playback has no column. The pointer stays good while further columns are added,
// because a std::map does not move its entries.
SubmasterColumn* PlaybackSubmasterPanel::find(int32_t playBackNumber)
{
    auto it = columns_.find(playBackNumber);
    return it == columns_.end() ? nullptr : &it->second;
}

const SubmasterColumn* PlaybackSubmasterPanel::column(int32_t playBackNumber) const
{
    auto it = columns_.find(playBackNumber);
    return it == columns_.end() ? nullptr : &it->second;
}

void PlaybackSubmasterPanel::loadAnotherFader(int32_t playBackNumber, const std::string& chaserName,
                                              const std::string& chaserNumber)
{
    if (playBackNumber < 1)
        return;
    // The number text is not updated here; it stays as first built.
    if (SubmasterColumn* existing = find(playBackNumber)) {
        existing->name = chaserName;
        notify();
        return;
    }
    SubmasterColumn c;
    c.playback = playBackNumber;
    c.name = chaserName;
    c.numberText = chaserNumber;
    const SubmasterColumn* last = find(lastBuilt_);
    // Each place is reckoned from the column built last, not from the playback number: playbacks
    // 1, 2 and 3 built in that order stand at 0, 750 and 1500. At first lastBuilt_ is 0, which has
    // no column, so the reckoning begins at 0.
    c.offsetTwips = (last ? last->offsetTwips : 0) + (playBackNumber == 1 ? 0 : kSubmasterColumnPitch);
    columns_.emplace(playBackNumber, std::move(c));
    lastBuilt_ = playBackNumber;
    notify();
}

void PlaybackSubmasterPanel::showActivePlayback(int32_t playBackNumber)
{
    if (!find(playBackNumber))
        return;
    active_ = playBackNumber;
    notify();
}

void PlaybackSubmasterPanel::VSlider1_Change(int32_t playBackNumber, int32_t value)
{
    SubmasterColumn* c = find(playBackNumber);
    if (!c)
        return;
    c->fader = std::clamp(value, 0, 100);
    c->percentText = std::to_string(c->fader) + " %";
    ops_.setDimmerValue(c->fader, playBackNumber, false);
    notify();
}

void PlaybackSubmasterPanel::VSlider1_Scroll(int32_t playBackNumber, int32_t value)
{
    SubmasterColumn* c = find(playBackNumber);
    if (!c)
        return;
    // The change comes first: it hands the playback its level before any start, and leaves in
    // c->fader the clamped value tested below.
    VSlider1_Change(playBackNumber, value);
    if (c->fader > 0) {
        // started keeps a run of moves, say 10, 20, 30, from starting the sequence again at each
        // step.
        if (!c->started && !ops_.getChaserFlag(playBackNumber)) {
            registry_.playLoadedSequence(playBackNumber, true, false, false);
            c->started = true;
        }
    } else if (ops_.getChaserFlag(playBackNumber)) {
        ops_.stopLoadedSequence(playBackNumber);
        c->started = false;
    }
    notify();
}

void PlaybackSubmasterPanel::cmdGo_Click(int32_t playBackNumber)
{
    if (!find(playBackNumber))
        return;
    registry_.playLoadedSequence(playBackNumber, false, false, false);
    ops_.setChaseMode(playBackNumber, 0, false);
    notify();
}

void PlaybackSubmasterPanel::cmdPlayPause_Click(int32_t playBackNumber)
{
    if (find(playBackNumber))
        ops_.showPlaybackMenu(playBackNumber);
}

// One more than the highest playback number, not the number of columns: columns 1 and 4 give 5.
int32_t PlaybackSubmasterPanel::submasterCount() const
{
    // The fader elements counted as the event rows count them: the columns and the template.
    return columns_.empty() ? 0 : columns_.rbegin()->first + 1;
}

void PlaybackSubmasterPanel::setSubmaster(int32_t playBackNumber, double percent)
{
    // Clamped before rounding, so the rounded value stays within 0 to 100; 50.5 becomes 50 and
    // 51.5 becomes 52.
    if (find(playBackNumber))
        VSlider1_Scroll(playBackNumber, roundHalfEven(std::clamp(percent, 0.0, 100.0)));
}

} // namespace brillor
