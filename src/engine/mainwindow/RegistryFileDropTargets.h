#pragma once
// What a file dropped on the program does, carried out by the playback registry and the
// profile loader: a sequence loads into a playback and starts; a fixture profile is read
// into the profile editor's working profile.

#include "engine/show/FileDrop.h"
#include "engine/show/ShowContext.h"

namespace brillor {

class PlaybackRegistry;

class RegistryFileDropTargets : public FileDropTargets {
public:
    RegistryFileDropTargets(ShowContext& ctx, PlaybackRegistry& registry) : ctx_(ctx), registry_(registry) {}

    int32_t loadAndPlaySequence(int32_t playback, const std::filesystem::path& file) override;
    void openProfileEditor(const std::filesystem::path& file) override;

private:
    ShowContext& ctx_;
    PlaybackRegistry& registry_;
};

} // namespace brillor
