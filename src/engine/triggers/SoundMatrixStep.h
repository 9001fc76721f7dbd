#pragma once
// The step command of a sound-to-matrix step: pattern code, matrix name, front colour and
// back colour joined by commas, with no quoting ("10,Wall,255,0" is a Normal EQ of red
// bars on black on the matrix Wall). A matrix name with a comma cannot be written: the
// comma would split it.

#include <cstdint>
#include <optional>
#include <string>

namespace brillor {

struct SoundMatrixStep {
    int32_t mode = 0;
    std::string matrixName;
    int32_t frontColor = 0;
    int32_t backColor = 0;

    // The command text; none when the name holds a comma.
    std::optional<std::string> text() const;

    // The step as the playback reads it when it starts: codes above 8 only; a front colour
    // of 0 or less (or none) is the number of the playback running the step.
    static std::optional<SoundMatrixStep> parse(const std::string& command, int32_t playback);
};

// The editor's pattern entries in code order (code = position + 9).
inline constexpr const char* kSoundMatrixModes[] = {"Multi Color EQ",   "Normal EQ",          "Upside Down EQ",
                                                    "Random Frequency", "Color Frequency",    "Color Flash",
                                                    "random Color Flash", "Level Meter"};
inline constexpr int32_t kFirstSoundMatrixMode = 9;

} // namespace brillor
