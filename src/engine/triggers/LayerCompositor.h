#pragma once
// What the video output draws with: 51 numbered layers (100 to 150, higher above lower),
// each showing a picture or a playing clip over a rectangle of the output, with a level
// (0 invisible .. 255 opaque), colour adjustments and, for clips, a play rate. VideoLayers
// keeps the records and decides; the output window's scene draws; tests record the calls.

#include <cstdint>
#include <filesystem>

namespace brillor {

struct LayerRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const LayerRect&) const = default;
};

enum class ColourAdjustment { Brightness = 0, Contrast = 1, Hue = 2, Saturation = 3 };

class LayerCompositor {
public:
    virtual ~LayerCompositor() = default;
    // The output's size in pixels, as it is now.
    virtual int32_t outputWidth() const = 0;
    virtual int32_t outputHeight() const = 0;
    // The layer's content replaced by a picture file, or by a clip file that starts playing.
    virtual void showPicture(int32_t layer, const std::filesystem::path& file, int32_t level) = 0;
    virtual void showVideo(int32_t layer, const std::filesystem::path& file, const LayerRect& place,
                           int32_t level) = 0;
    virtual void setRectangle(int32_t layer, const LayerRect& place, int32_t level) = 0;
    virtual void setLevel(int32_t layer, int32_t level) = 0;
    // brightness -255..255, contrast -100..99, hue -180..180, saturation -100..206.
    virtual void setColour(int32_t layer, ColourAdjustment kind, int32_t value) = 0;
    // 1.0 is normal speed.
    virtual void setRate(int32_t layer, double rate) = 0;
    // The content of one layer moves to another, which goes on playing it.
    virtual void moveContent(int32_t from, int32_t to) = 0;
    // The layer shows nothing.
    virtual void clearLayer(int32_t layer) = 0;
};

} // namespace brillor
