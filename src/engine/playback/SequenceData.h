#pragma once
// One sequence (cue list) as it stands in an .ASQ file, independent of any playback: per
// universe the level of every address in every step and the mask of the addresses the
// sequence uses, per step its timing and command, and the playback options stored with it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

constexpr int32_t kSequenceAddresses = 512;   // addresses of one universe
constexpr int32_t kMaxSequenceSteps = 32767;  // the step count is stored in 16 bits
constexpr int32_t kMaxSequenceUniverses = 64;

struct SequenceStep {
    // Scene name; the reader keeps the stored 50 characters with their padding.
    std::string sceneName;
    float stepFadeTime = 0.0f; // the step's single fade time
    float fadeUpTime = 0.0f;
    float fadeDownTime = 0.0f;
    float delayUpTime = 0.0f;
    float delayDownTime = 0.0f;
    float followTime = 0.0f;
    int32_t nextScene = 0; // 0 = the next in order
    bool waitForGo = false;
    std::string command; // the step command, trimmed when read
    // The timing record carried the marker of the current layout. Records without it hold
    // no usable times or command; the writer always writes the marker.
    bool hasTiming = true;
};

struct SequenceUniverse {
    // Step s (1-based), address a (1-based) at levels[(s - 1) * 512 + a - 1].
    std::vector<uint8_t> levels;
    // 255 = the address belongs to the sequence, 0 = not.
    std::array<uint8_t, kSequenceAddresses> mask{};
    // The record after the steps was a mask record; when not, the reader leaves the mask
    // empty and the loader ignores it.
    bool hasMask = true;

    uint8_t level(int32_t step, int32_t address) const
    {
        return levels[static_cast<std::size_t>(step - 1) * kSequenceAddresses + static_cast<std::size_t>(address - 1)];
    }
    uint8_t& level(int32_t step, int32_t address)
    {
        return levels[static_cast<std::size_t>(step - 1) * kSequenceAddresses + static_cast<std::size_t>(address - 1)];
    }
};

struct SequenceData {
    std::vector<SequenceStep> steps;         // step s at steps[s - 1]
    std::vector<SequenceUniverse> universes; // universe u at universes[u - 1]

    bool useSequenceFadeTime = true;
    bool useMotionfade = true;
    bool fadeFromCurrentScene = false;
    float fadeFromCurrentFadeUpTime = 0.0f;
    float fadeFromCurrentFadeDownTime = 0.0f;
    // Reading: a mask record with the fade-from-current flag set supplied the two times above
    // (a file whose masks all have it clear leaves a playback's times as they were).
    bool fadeFromCurrentTimesStored = false;
    // The target playback number as stored (" 3", or "0" when none was named).
    std::string playbackNumberText = "0";
    // "0" Play Trigger, "1" Auto Trigger, "2" Audio; readers also meet "true"/"false".
    std::string triggerModeText = "1";

    int32_t stepCount() const { return static_cast<int32_t>(steps.size()); }
    int32_t universeCount() const { return static_cast<int32_t>(universes.size()); }

    // Sizes the sequence to universeCount universes of stepCount steps, levels and masks 0.
    void resize(int32_t universeCount, int32_t stepCount);
};

} // namespace brillor
