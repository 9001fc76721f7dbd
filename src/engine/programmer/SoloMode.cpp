/*
 * Switches a hold on the selected fixture's channels on and off by writing two per-channel marks
 * in the show. Each command works out the channel range afresh from the current selection, while
 * held_ collects the channels across fixtures. When the show announces its release, the
 * subscription made in the constructor clears the marks of whatever held_ still lists.
 */
#include "engine/programmer/SoloMode.h"

#include "engine/patch/StageView.h"
#include "engine/show/ShowContext.h"

#include <algorithm>

namespace brillor {

SoloMode::SoloMode(ShowContext& context, StageView& stage) : context_(context), stage_(stage)
{
    showReleasing_ = context_.show.life.releasing.subscribe([this] { releaseAll(); });
}

bool SoloMode::selectedRange(int32_t& first, int32_t& last) const
{
    const ShowState& show = context_.show;
    const int32_t type = context_.mainState.selectedFixtureType;
    if (type < 1 || type >= static_cast<int32_t>(show.fixtureTypes.size()) ||
        !show.fixtureTypes[static_cast<std::size_t>(type)])
        return false;
    first = context_.desk.selectedFixtureStart;
    if (!show.validChannel(first))
        return false;
    // A fixture starting at 10 with 4 channels ends at 13, cut at the show's last channel. A type
    // of no channels ends below its start, which is why callers test last < first.
    last = std::min(first + show.fixtureTypes[static_cast<std::size_t>(type)]->ChannelsUsed - 1, show.channelCount);
    return true;
}

bool SoloMode::selectedFixtureHeld() const
{
    int32_t first = 0, last = 0;
    if (!selectedRange(first, last) || last < first)
        return false;
    const ShowState& show = context_.show;
    for (int32_t c = first; c <= last; ++c)
        if (!show.spotlightChannel[static_cast<std::size_t>(c)])
            return false;
    return true;
}

void SoloMode::spotlightModeClick_Click()
{
    int32_t first = 0, last = 0;
    if (!selectedRange(first, last) || last < first)
        return;
    // Decided before the loop writes any mark: a fixture held only in part becomes fully held, not
    // released.
    const bool hold = !selectedFixtureHeld();
    ShowState& show = context_.show;
    for (int32_t c = first; c <= last; ++c) {
        show.chaserRecordMarks[static_cast<std::size_t>(c)] = hold ? 1 : 0;
        show.spotlightChannel[static_cast<std::size_t>(c)] = hold ? 1 : 0;
        if (hold)
            held_.insert(c);
        else
            held_.erase(c);
    }
    spotlightModeChecked = hold;
    const int32_t f = context_.mainState.selectedFixture;
    if (f >= 1 && f <= stage_.iconCount())
        stage_.icon(f).setSoloMode(hold);
    stage_.changed.raise();
}

void SoloMode::releaseAll()
{
    ShowState& show = context_.show;
    for (const int32_t c : held_) {
        // The channel numbers were stored earlier, so they are checked again before they index the
        // tables.
        if (!show.validChannel(c))
            continue;
        show.chaserRecordMarks[static_cast<std::size_t>(c)] = 0;
        show.spotlightChannel[static_cast<std::size_t>(c)] = 0;
    }
    held_.clear();
    spotlightModeChecked = false;
}

} // namespace brillor
