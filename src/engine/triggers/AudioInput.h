#pragma once
// A source of sound for the beat detector: a sound card or a recorded file. It delivers
// blocks of 512 mono 16-bit samples at 11,025 samples per second (about 46.4 ms each);
// faster sources are decimated to that rate by the adapter, so one spectrum entry stays
// 10.77 Hz wide.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

inline constexpr int32_t kAudioBlockSamples = 512;
inline constexpr int32_t kAudioSampleRate = 11025;
using AudioBlock = std::array<int16_t, kAudioBlockSamples>;

class AudioInput {
public:
    virtual ~AudioInput() = default;
    // The product names of the input devices, in the order their identifiers count.
    virtual std::vector<std::string> deviceNames() = 0;
    // Opens device `id` (0-based); -1 or an identifier no device carries opens the system's
    // default input. False when nothing could be opened.
    virtual bool open(int32_t id) = 0;
    virtual void close() = 0;
    // The block completed last since the previous call, none when no block completed.
    // Older blocks completed meanwhile are dropped: one transform per completed block at most.
    virtual std::optional<AudioBlock> takeBlock(int64_t nowMs) = 0;
};

} // namespace brillor
