#pragma once
// The program's tools a playback reaches, for tests that run playbacks without them: each
// call does what the test set, else nothing; no sound effect is made and capture answers
// that no sound input is there.

#include "support/RunIfSet.h"

#include "engine/playback/PlaybackProgramPort.h"
#include "engine/playback/SoundMatrixEffect.h"

#include <functional>
#include <memory>
#include <string>

namespace brillor::test {

struct FakePlaybackProgramPort final : PlaybackProgramPort {
    std::function<void(const std::filesystem::path&)> onRefreshPreviewPicture;
    std::function<void(clsPalettePreset&, int32_t)> onEmbedPresets;
    std::function<std::unique_ptr<SoundMatrixEffect>()> onMakeSoundMatrixEffect;
    std::function<std::string()> onStartForMatrix;

    void refreshPreviewPicture(const std::filesystem::path& base) override { runIfSet(onRefreshPreviewPicture, base); }
    void embedPresets(clsPalettePreset& events, int32_t playback) override { runIfSet(onEmbedPresets, events, playback); }
    std::unique_ptr<SoundMatrixEffect> makeSoundMatrixEffect() override
    {
        return onMakeSoundMatrixEffect ? onMakeSoundMatrixEffect() : nullptr;
    }
    std::string startForMatrix() override
    {
        return onStartForMatrix ? onStartForMatrix() : std::string(kNoSoundInputForMatrix);
    }
};

} // namespace brillor::test
