#pragma once
// The Video Playback page's arithmetic: the video window's place and size are kept in
// twips (whole numbers in the signed 16-bit range, so screens wider than 32767 twips are
// limited to that) and shown to the operator in pixels.

#include "engine/show/PreferencesServices.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brillor {

enum class VideoBox { Left, Top, Width, Height };

struct VideoScreen {
    int32_t widthPixels = 0;
    int32_t heightPixels = 0;
    double twipsPerPixelX = 15.0;
    double twipsPerPixelY = 15.0;
};

// A number of twips as the window keeps it: whole, within -32768..32767.
int32_t clampTwips(double twips);
// The sliders' maxima: the screen's width (left, width) and height (top, height) in twips.
int32_t horizontalSliderMaximum(const VideoScreen& screen);
int32_t verticalSliderMaximum(const VideoScreen& screen);
// The four boxes' pixels of a placement, rounded.
VideoGeometry toPixels(const VideoGeometry& twips, const VideoScreen& screen);
// The slider value (twips) for a box's text entered with Enter, nothing when the text is
// not a number or lies beyond the screen: left at or beyond its width, width beyond it,
// top at or beyond its height, height beyond it; negative values too.
std::optional<int32_t> sliderValueFromBox(VideoBox box, const std::string& text, const VideoScreen& screen);

} // namespace brillor
