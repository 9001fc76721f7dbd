#pragma once
// The channel properties dialog: the fade, invert and fade-out flags of one channel, applied
// at each click, and the channel's other settings shown for reference.

#include "engine/show/ShowState.h"

#include <cstdint>
#include <string>

namespace brillor {

class ChannelPropertiesModel {
public:
    explicit ChannelPropertiesModel(ShowState& show) : show_(show) {}

    // Loading the dialog marks the show changed.
    void load() { show_.showChanged = true; }
    // Fills the boxes for channel c; changes no flag.
    void updatePropWindow(int32_t c);
    // Coming to the front: the boxes show the tables as they are now.
    void activate() { updatePropWindow(dialogChannel); }

    // The operator's clicks.
    void setFade(bool on);
    void setInvert(bool on);
    void setFadeOut(bool on);

    int32_t dialogChannel = 0;
    std::string caption;
    bool fade = false, invert = false, fadeOut = false, sync = false;
    // Shown for reference only.
    int32_t syncSource = 0, channelMin = 0, channelMax = 255, sceneInterval = 1;
    std::string syncedChannels = "None";

private:
    void set(std::vector<Flag>& table, bool on);
    ShowState& show_;
};

} // namespace brillor
