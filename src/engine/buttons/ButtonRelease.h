#pragma once
// What happens around the presses: releasing a group, a page, one running button, the
// timeline buttons or everything; the page refresh once a playback has faded out; the
// re-marking of running buttons; and the scheduler's presses by file name.
//
// A fade-out that ends inside a playback's tick only records its refresh: the output tick
// carries it out at its tail (checkDoneWithFadeDelay), after every playback has ticked.
// The first request after 0.8 s of quiet runs at the tail of its own tick, a request
// within 0.8 s of the one before is put off to the next tick, and each request moves the
// 0.8 s window on: a burst of fade-outs gives two refreshes, not one per playback.

#include "engine/buttons/PressContext.h"

#include <cstdint>
#include <functional>
#include <string>

namespace brillor {

class PressEngine;

class ButtonRelease {
public:
    // presses: the press dispatcher the releases that press go through (the timeline
    // buttons, the scheduler's presses); made after the release and used only once both are.
    ButtonRelease(PressContext& c, PressEngine& presses) : c_(c), presses_(presses) {}

    // Fades out the running, unlocked sequence buttons of the calling cell's group; -1:
    // of the whole page. The buttons keep "on" until the fade-done refresh.
    void releaseAllOnPage(int32_t callingIndex);
    void releaseSequenceButton(const clsSequence& descriptor);
    // True: the page's multis, sequences, auto-pilot and timelines; false: the wizard.
    void releaseAllAndCreateNew(bool release);
    void releaseTimelineButtons();
    // Releases everything and forgets every running button, multi and auto-pilot step.
    void removeAllButtonCollections();

    void doneWithFade(bool byPass);
    void checkDoneWithFadeDelay();
    bool buttonRefreshPending() const { return pending_; }
    // Refreshes carried out so far (now or put off), for the tests of the 0.8 s rule.
    int64_t refreshes() const { return refreshes_; }

    // Every running button's playback re-takes its channels; wing LEDs and tab marks.
    void refreshCurrentlyPlaying();
    // The scheduler's "Sequence Button" event: <show>\<page>\<file>.
    void processSequenceButtonFromScheduler(const std::string& theName);

    static constexpr int64_t kRefreshQuietMs = 800;

private:
    void refreshNow();

    PressContext& c_;
    PressEngine& presses_;
    int64_t lastRefreshMs_ = 0;
    bool anyRequest_ = false;
    bool due_ = false;          // runs at this tick's tail
    bool pending_ = false;      // put off by a request of this tick
    bool pendingEarlier_ = false; // put off by an earlier tick: runs at the next tail
    int64_t refreshes_ = 0;
};

} // namespace brillor
