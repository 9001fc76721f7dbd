#pragma once
// The source picture cut into matrix frames without movement: each main frame is the
// picture shrunk (areas averaged) or stretched (nearest pixel) to the matrix. The picture is
// read anew for every frame, so an effect that repaints it between frames animates.

#include "engine/effects/ClsMatrix.h"
#include "engine/effects/PixelBuffer.h"

#include <cstdint>
#include <functional>

namespace brillor {

// The picture at the matrix's size: cell (x, y) is colour y x width + x.
SharedFrame pictureToFrame(const PixelBuffer& picture, int32_t width, int32_t height);

// count frames (none below 1); afterFrame runs once each frame has been composed and
// before it is stored.
SharedMatrix plainPictureFrames(const PixelBuffer& picture, int32_t width, int32_t height, int32_t count,
                                const std::function<void()>& afterFrame);

} // namespace brillor
