#pragma once
// What a playback tells the programming desk's strip: its dimmer follows the current
// playback's, its step label, its fade-time slider applied again, and a playback window's
// Clear.

#include <cstdint>
#include <string_view>

namespace brillor {

class PlaybackDeskPort {
public:
    virtual ~PlaybackDeskPort() = default;
    virtual void setDeskDimmer(int32_t percent) = 0;
    virtual void showDeskStep(std::string_view text) = 0;
    virtual void reapplyDeskFadeTime() = 0;
    // A playback window's Clear pressed.
    virtual void playbackClearPressed(int32_t playbackNumber) = 0;
};

} // namespace brillor
