#pragma once
// The layer settings a media load carries: nine numbers joined by ":" (brightness,
// contrast, hue, saturation, rate, width, height, left, top), each on the encoder wheels'
// 0..255 scale. The palette window builds it from its Video-tab wheels and it travels as
// the fourth field of a "Start & Load Media" step command, so it comes from files: every
// field is read leniently (no number is 0) and held within 0..255.

#include <cstdint>
#include <optional>
#include <string_view>

namespace brillor {

struct MediaParameters {
    int32_t brightness = 0;
    int32_t contrast = 0;
    int32_t hue = 0;
    int32_t saturation = 0;
    double rate = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0;
    int32_t top = 0;
    bool operator==(const MediaParameters&) const = default;
};

class MediaParameterString {
public:
    // The settings of a text; none when it is empty or its ninth field is (a shorter text).
    static std::optional<MediaParameters> parse(std::string_view text);
};

} // namespace brillor
