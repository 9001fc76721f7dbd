#pragma once
// What a playback asks of the program's tools around the engine: the button picture an
// in-place save keeps up to date, the preset events a load writes into its steps again, the
// sound-to-matrix effect a step starts and the sound capture feeding it.

#include <filesystem>
#include <memory>
#include <string>

namespace brillor {

class SoundMatrixEffect;
class clsPalettePreset;

// The log's text for a sound step while no sound capture is there.
inline constexpr const char* kNoSoundInputForMatrix = "Sound input for the matrix is not available";

class PlaybackProgramPort {
public:
    virtual ~PlaybackProgramPort() = default;

    // Recomposes the button picture of a sequence file (its path without extension) from
    // the current preset events, before an in-place save writes them away.
    virtual void refreshPreviewPicture(const std::filesystem::path& base) = 0;
    // Applies a loaded sequence's preset events to its steps again, given the playback's
    // preset object and number.
    virtual void embedPresets(clsPalettePreset& events, int32_t playback) = 0;
    // Makes a playback's sound-to-matrix effect on its first use; null: none can be made
    // (the step is only logged).
    virtual std::unique_ptr<SoundMatrixEffect> makeSoundMatrixEffect() = 0;
    // Starts sound capture for a matrix effect unless it runs. Answers an error text for the
    // log (empty when capture runs); a step command never opens a box.
    virtual std::string startForMatrix() = 0;
};

} // namespace brillor
