#pragma once
// The video output in the running program follows the playbacks: media on its layers take
// a playback's level and end with its fade, a step command loads a file on a layer, a
// media load's rectangle takes the grand master's level and a sequence's layer is chosen
// by its button's place against the sequence buttons window's size; the desk's clear of
// the media clears the media window and stops every player. While this module lives it is
// seated in the video output's layers and answers what they ask.

#include "engine/core/Subscription.h"
#include "engine/triggers/VideoLayers.h"

#include <memory>

namespace brillor {

class ButtonPageWindows;
class Context;
class DeskController;
class PreferencesWindows;
class RegistryPlaybackHost;
class RegistryStepCommandHost;

struct VideoOutputLinksParts {
    Context& ctx;
    RegistryPlaybackHost& playbackHost;
    RegistryStepCommandHost& stepCommands;
    DeskController& desk;
    PreferencesWindows* preferences;
    ButtonPageWindows* buttonWindows;
};

class VideoOutputLinks final : private VideoLayerPort {
public:
    explicit VideoOutputLinks(VideoOutputLinksParts parts);
    ~VideoOutputLinks() override;
    VideoOutputLinks(const VideoOutputLinks&) = delete;
    VideoOutputLinks& operator=(const VideoOutputLinks&) = delete;

private:
    int32_t grandMaster() const override;
    double buttonsWindowSize() const override;
    void sendEventToCurrentPlayback(clsEvent& event) override;
    void log(const std::string& line) override;

    VideoOutputLinksParts p_;
    Subscription seat_;
};

} // namespace brillor
