/*
 * Turns the position of the fade-time slider into seconds, writes them into the playback's steps
 * and derives the shown tempo from them. Slider moves, the steps up and down and tempos from
 * outside all end in vsliderFadeTime_Change, which recalculates the fade values after the times
 * are written. The remaining functions carry live edits into the step values or the fade counters,
 * and mirror progress onto the desk for the current playback. The desk state may be null, so it is
 * tested before each use.
 */
#include "engine/playback/FadeTimeControls.h"

#include "engine/core/VbNumbers.h"
#include "engine/playback/DeskStepTimes.h"
#include "engine/playback/PlaybackTransport.h"

#include <algorithm>
#include <filesystem>

namespace brillor {

namespace {

bool audioSelected(const Playback& p) { return p.transport.selectedOption == TriggerOption::Audio; }

MainState* desk(Playback& p) { return p.context().mainState; }

bool isCurrent(Playback& p) { return p.context().show.currentPlayback == p.myPlaybackNumber; }

// A playback without a sequence file is not marked. Otherwise the live name is the file's name
// without folder and extension, so a path ending in chase.seq gives "chase".
void markAltered(Playback& p)
{
    if (p.theSequenceFilename.empty())
        return;
    p.alteredPlayback = true;
    p.livePlaybackName = std::filesystem::path(p.theSequenceFilename).stem().string();
}

} // namespace

// At 120 BPM a beat lasts 0.5 s, which gives 0.5 * 5000 / 3 = 833. Tempos under 20 BPM need more
// than 3 s and stop at 5000. The tempo must not be 0, which setFadeTimeSlider rules out
// beforehand.
int32_t fadeTimeSliderForBpm(double bpm)
{
    return std::min(roundHalfEven(60.0 / bpm * kFadeTimeFullScale / 3.0), kFadeTimeFullScale);
}

void vsliderFadeTime_Change(Playback& p, bool reseedTapTempo)
{
    if (p.currentStep == 0)
        return;
    const float interval = static_cast<float>(std::max(p.host().outputIntervalMs(), 1));
    // The interval cancels out, leaving position * 3 / 5000 seconds: 833 gives 0.4998, which the
    // next line rounds to 0.5.
    const float t = static_cast<float>(p.vsliderFadeTime) * (interval / (kFadeTimeFullScale / 3.0f)) / interval;
    const float fade = static_cast<float>(roundHalfEven(static_cast<double>(t) * 100.0) / 100.0);
    MainState* m = desk(p);
    if (m && isCurrent(p)) {
        m->txtfadeTime[0] = singleText(fade);
        m->txtfadeTime[1] = singleText(fade);
    }
    if (p.isRunning) {
        const bool fromDesk = m && m->mouseDownOnFade;
        // Includes the step after the last one, which a fade-out uses as its target, as far as the
        // tables reach.
        const int32_t last = std::min(p.stepCount + 1, p.stepCapacity());
        for (int32_t s = 1; s <= last; ++s) {
            const auto i = static_cast<std::size_t>(s);
            p.fadeUpTimes[i] = p.fadeDownTimes[i] = fade;
            if (fromDesk)
                p.originalFadeUpTimes[i] = p.originalFadeDownTimes[i] = fade;
        }
    } else if (p.validStep(p.currentStep)) {
        const auto i = static_cast<std::size_t>(p.currentStep);
        p.fadeUpTimes[i] = p.fadeDownTimes[i] = fade;
    }
    // Has to follow the loop: with the box on, the loaded times take the place of those just
    // written. Callers that want the slider to win clear useSequenceFadeTime first.
    if (p.isRunning && p.useSequenceFadeTime && !audioSelected(p))
        setUseSequenceFadetime(p, true);
    p.calculateStepFadeValues();
    // A fade of 0 runs for one second in the engine: the tempo shown is that second's, and it
    // re-seeds nothing (the slider at its end is no tempo the operator tapped).
    const bool noFade = fade == 0.0f;
    // Works from the unrounded time: 833 gives 60 / 0.4999, shown as 120. Positions 0 to 8 round
    // to a fade of 0 and show 60 instead of a huge tempo.
    const int32_t bpm = noFade ? 60 : roundHalfEven(60.0 / (static_cast<double>(t) + 0.0001));
    p.controls.lblBPM = numberText(bpm);
    if (!noFade && bpm < 225 && reseedTapTempo)
        p.controls.tapTempo().resetBPM(static_cast<float>(bpm));
}

void moveFadeTimeSlider(Playback& p, int32_t value, bool reseedTapTempo)
{
    // Clamped before the comparison, so pushing past an end where the slider already stands counts
    // as no change.
    value = std::clamp(value, 0, kFadeTimeFullScale);
    if (value == p.vsliderFadeTime)
        return;
    p.vsliderFadeTime = value;
    vsliderFadeTime_Change(p, reseedTapTempo);
}

void setFadeTimeSliderValue(Playback& p, int32_t value)
{
    p.vsliderFadeTime = std::clamp(value, 0, kFadeTimeFullScale);
    vsliderFadeTime_Change(p);
    showFadetimeOnMain(p);
}

void increaseFadeTimeSliderValue(Playback& p)
{
    // From 4989 the slider still goes to 4994, from 4990 it stays; the mirrored test below lets 11
    // go to 6 and keeps 10.
    if (p.vsliderFadeTime + 10 >= kFadeTimeFullScale)
        return;
    p.useSequenceFadeTime = false;
    moveFadeTimeSlider(p, p.vsliderFadeTime + 5);
    showFadetimeOnMain(p);
}

void decreaseFadeTimeSliderValue(Playback& p)
{
    if (p.vsliderFadeTime - 10 <= 0)
        return;
    p.useSequenceFadeTime = false;
    moveFadeTimeSlider(p, p.vsliderFadeTime - 5);
    showFadetimeOnMain(p);
}

void setFadeTimeSlider(Playback& p, int32_t bpm)
{
    if (bpm == 0)
        return;
    const MainState* m = desk(p);
    if (!audioSelected(p) && !(m && m->tapAllPlaybacks))
        return;
    const int32_t b = fadeTimeSliderForBpm(bpm);
    if (b != p.vsliderFadeTime || p.forceBpmFadeTime) {
        p.useSequenceFadeTime = false;
        // Applied also where the slider already stands: a forced tempo must reach the steps.
        p.vsliderFadeTime = std::clamp(b, 0, kFadeTimeFullScale);
        vsliderFadeTime_Change(p);
        p.forceBpmFadeTime = false;
    }
    // Comes last because the change handling above may have seeded the tap tempo with a value
    // worked back from the rounded slider position; this puts the exact tempo in its place.
    p.controls.tapTempo().resetBPM(static_cast<float>(bpm));
}

void useSequenceFadetimeBox(Playback& p, bool value)
{
    setUseSequenceFadetime(p, value);
    if (!value)
        vsliderFadeTime_Change(p);
}

void mirrorProgressOnDesk(Playback& p, int32_t bar, int32_t value)
{
    MainState* m = desk(p);
    if (!m || !isCurrent(p) || bar < 0 || bar > 4)
        return;
    DeskTransportStrip& strip = m->deskStrip;
    const auto b = static_cast<std::size_t>(bar);
    // Only the maximum moves in this case: with a maximum of 100, a value of 120 makes it 121 and
    // leaves the bar's value until a later call.
    if (value > strip.pBarMax[b])
        strip.pBarMax[b] = value + 1; // the bar refuses a value beyond its maximum
    else
        strip.pBarValue[b] = std::max(value, 0);
}

void dragDelayUp(Playback& p, int32_t value)
{
    p.isRunning = false;
    p.delayUpCount = value;
}

void dragDelayDown(Playback& p, int32_t value)
{
    p.isRunning = false;
    p.delayDownCount = value;
}

void adjustChaserValuesInRealTime(Playback& p, int32_t theChannelNumber, int32_t /*theChannelValue*/)
{
    if (p.recordPlusLast)
        return;
    ShowState& show = p.context().show;
    const int32_t c = theChannelNumber;
    if (c < 1 || c > show.channelCount || c > p.tableChannelCount())
        return;
    const auto i = static_cast<std::size_t>(c);
    // The value is taken from the live output and the one passed in is ignored, so the output must
    // already carry the change when this is called.
    const int32_t v = show.dmxLevels[i];
    if (p.isRunning) {
        const int16_t owner = show.channelOwner[i];
        if (owner == p.myPlaybackNumber || owner == 0) {
            for (int32_t s = 1; s <= std::min(p.stepCount, p.stepCapacity()); ++s)
                p.setStepValue(c, s, v);
            p.currentChannelValues[i] = static_cast<float>(v);
        }
    } else {
        p.currentChannelValues[i] = static_cast<float>(v);
    }
    markAltered(p);
}

void movementMoveChannel(Playback& p, int32_t channel, int32_t increment)
{
    const int32_t c = channel;
    const bool valid = c >= 1 && c <= p.tableChannelCount() && c <= p.context().show.channelCount;
    if (valid && p.isRunning) {
        for (int32_t s = 1; s <= std::min(p.stepCount, p.stepCapacity()); ++s) {
            // Each step is clamped on its own, so a shift into a limit loses the spacing between
            // steps: 250 and 100 moved by 10 become 255 and 110, and moving back gives 245 and
            // 100.
            const int32_t moved = std::clamp(p.stepValue(c, s) + increment, 0, 255);
            p.setStepValue(c, s, moved);
            if (s == p.currentStep)
                p.currentChannelValues[static_cast<std::size_t>(c)] = static_cast<float>(moved);
        }
    }
    // The counters return to 0 before the increments are derived again, so the fade runs its full
    // length from the value the channel has now.
    p.fadeUpCount = 0;
    p.fadeDownCount = 0;
    p.calculateStepFadeValues();
    markAltered(p);
}

} // namespace brillor
