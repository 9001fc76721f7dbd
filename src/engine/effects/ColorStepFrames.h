#pragma once
// Colour steps: frames built pixel by pixel from the pointer colours in list order. With an
// offset s of 1 every frame is one colour and the frames run through the colours; with s of
// 2 or more the colour moves on from pixel to pixel except once in every s pixels, the
// pattern running on from frame to frame; a second offset s2 above 0 then sets every s2-th
// pixel from pixel 0 to the frame's last colour. A frame holds P + 1 pixels and a run P + 1
// frames, P the matrix's cells. The colours are taken cyclically, however many there are.

#include "engine/effects/ClsMatrix.h"

#include <cstdint>
#include <vector>

namespace brillor {

// Null when nothing can be built: no colour, or an offset of 0 or below. The store's Width
// and Height are not set.
SharedMatrix buildColorStepFrames(const std::vector<int32_t>& colours, int32_t cells, int32_t offset,
                                  double secondOffset);

// The frames a run of a matrix of that many cells makes.
inline int64_t colorStepFrameCount(int64_t cells) { return cells + 1; }

} // namespace brillor
