/*
 * Mirrors one channel's entries in the show tables into dialog fields and writes clicked flags
 * back. updatePropWindow records the channel and fills the fields. Each setter then changes its
 * field and hands the matching table to set, which writes the recorded channel's entry, so a valid
 * channel has to be loaded before a click reaches the show.
 */
#include "engine/patch/ChannelPropertiesModel.h"

namespace brillor {

void ChannelPropertiesModel::updatePropWindow(int32_t c)
{
    dialogChannel = c;
    caption = std::to_string(c);
    // Without a valid channel the flags show off, while source, limits and interval keep their
    // last values.
    if (!show_.validChannel(c)) {
        fade = invert = fadeOut = sync = false;
        syncedChannels = "None";
        return;
    }
    const auto at = static_cast<std::size_t>(c);
    sync = show_.syncChannel[at] != 0;
    invert = show_.invertChannel[at] != 0;
    fade = show_.fadeChannel[at] != 0;
    fadeOut = show_.fadeOutChannel[at] != 0;
    syncSource = show_.channelSyncSource[at];
    channelMin = show_.channelMin[at];
    channelMax = show_.channelMax[at];
    sceneInterval = show_.channelSceneInterval[at];
    syncedChannels.clear();
    for (int32_t i = 1; i <= show_.channelCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Channels 3 and 7 following c give "3, 7"; a channel naming c with its sync flag off is
        // left out.
        if (show_.channelSyncSource[k] == c && show_.syncChannel[k] != 0)
            syncedChannels += (syncedChannels.empty() ? "" : ", ") + std::to_string(i);
    }
    if (syncedChannels.empty())
        syncedChannels = "None";
}

void ChannelPropertiesModel::set(std::vector<Flag>& table, bool on)
{
    if (!show_.validChannel(dialogChannel))
        return;
    table[static_cast<std::size_t>(dialogChannel)] = on ? 1 : 0;
    // The tables read from the patch (a running fade's crossfading and master-scaled
    // channels among them) follow the new flag.
    show_.raisePatchChanged();
}

void ChannelPropertiesModel::setFade(bool on)
{
    fade = on;
    set(show_.fadeChannel, on);
}

void ChannelPropertiesModel::setInvert(bool on)
{
    invert = on;
    set(show_.invertChannel, on);
}

void ChannelPropertiesModel::setFadeOut(bool on)
{
    fadeOut = on;
    set(show_.fadeOutChannel, on);
}

} // namespace brillor
