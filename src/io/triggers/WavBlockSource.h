#pragma once
// A recorded WAV file as the beat detector's sound input: its PCM (16-bit or 32-bit float,
// any channel count and rate) goes through the same block assembler as a sound card's, at
// the pace of the times the capture tick hands in, starting at the first tick after open.

#include "engine/triggers/AudioInput.h"
#include "io/triggers/AudioBlockAssembler.h"

#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

class WavBlockSource : public AudioInput {
public:
    // Reads the whole file; false with error() set when it is no WAV this can play.
    bool load(const std::filesystem::path& file);
    const std::string& error() const { return error_; }
    int32_t sampleRate() const { return rate_; }
    int32_t channels() const { return channels_; }
    size_t frames() const { return frames_; }
    // Every frame was pushed.
    bool finished() const { return next_ >= frames_; }

    std::vector<std::string> deviceNames() override { return {name_}; }
    bool open(int32_t id) override;
    void close() override { open_ = false; }
    std::optional<AudioBlock> takeBlock(int64_t nowMs) override;

private:
    std::string name_;
    std::string error_;
    int32_t rate_ = 0;
    int32_t channels_ = 0;
    bool isFloat_ = false;
    std::vector<int16_t> pcm_;
    std::vector<float> floats_;
    size_t frames_ = 0;
    size_t next_ = 0;
    bool open_ = false;
    bool started_ = false;
    int64_t startMs_ = 0;
    AudioBlockAssembler assembler_;
};

} // namespace brillor
