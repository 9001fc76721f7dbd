#pragma once
// The programming window's strip button that names the current playback.

namespace brillor {

class CurrentPlaybackCaption {
public:
    virtual ~CurrentPlaybackCaption() = default;
    // Sets the button's caption from returnSequenceNameForCurrentChaser.
    virtual void refreshCurrentPlaybackCaption() = 0;
};

} // namespace brillor
