#pragma once
// An animated GIF cut into one small GIF per frame, straight on the file's bytes: the file is
// cut at every graphic control extension that follows a block terminator (the bytes 00 21 F9),
// and the file's own header (everything up to that first 00 21) goes in front of each piece.
// The animated-picture effect then stretches each frame's picture over the matrix.

#include "engine/effects/ClsMatrix.h"
#include "engine/effects/DibBuffer.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

class PictureDecoder;

inline constexpr const char* kGifFileNotFound = "File not found.";
inline constexpr const char* kGifFileErrorTitle = "File Error";

// The frame files of a GIF's bytes, in order: header + piece k, where piece k runs from the
// F9 of marker k to the 21 of marker k + 1, and the last from the last F9 to the third-last
// byte of the file. A file without a marker gives one frame file: all but its last two bytes.
std::vector<std::string> splitGifBytes(std::string_view file);

// The frames of the last animation split (AnimatedGIF): a failed split keeps them.
class GifFrames {
public:
    // Splits the file and decodes every frame file from memory. An empty path, a missing or
    // unreadable file, or a piece the decoder refuses gives kGifFileNotFound; the frames
    // decoded before a refused piece replace the old ones, as far as the split got.
    // Returns the error, empty on success.
    std::string splitAnimatedGif(const std::filesystem::path& file, PictureDecoder& decoder);
    const std::vector<DibBuffer>& frames() const { return frames_; }
    // What the frame-count box shows after a split: the frames held minus one.
    int32_t countText() const { return static_cast<int32_t>(frames_.size()) - 1; }

private:
    std::vector<DibBuffer> frames_;
};

// Every held frame, each stretched by itself over a W x H matrix on the background colour
// (a transparent pixel shows the background). Width and Height are set first.
SharedMatrix gifFramesToMatrix(const std::vector<DibBuffer>& frames, int32_t background, int32_t width,
                               int32_t height);

} // namespace brillor
