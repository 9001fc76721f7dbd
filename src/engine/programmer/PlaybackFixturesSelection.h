#pragma once
// The fixtures the current playback owns become the stage's selection.

namespace brillor {

class PlaybackFixturesSelection {
public:
    virtual ~PlaybackFixturesSelection() = default;
    virtual void selectCurrentChaserActiveFixtures() = 0;
};

} // namespace brillor
