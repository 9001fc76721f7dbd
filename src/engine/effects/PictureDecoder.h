#pragma once
// Turns a picture file's bytes into pixels. The windows decode with the platform's picture
// loader; the engine only asks.

#include "engine/effects/DibBuffer.h"

#include <optional>
#include <string_view>

namespace brillor {

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // The picture (alpha in the fourth byte), or none when the bytes are no picture the
    // loader knows. An animated picture gives its first image.
    virtual std::optional<DibBuffer> decode(std::string_view bytes) = 0;
};

} // namespace brillor
