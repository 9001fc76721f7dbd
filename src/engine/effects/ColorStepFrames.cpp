/*
 * Builds the frames in one pass, with the colour index c and the run counter r living outside the
 * frame loop so that the pattern flows from one frame into the next.
 */
#include "engine/effects/ColorStepFrames.h"

#include <cmath>

namespace brillor {

SharedMatrix buildColorStepFrames(const std::vector<int32_t>& colours, int32_t cells, int32_t offset,
                                  double secondOffset)
{
    const auto n = static_cast<int32_t>(colours.size());
    // An offset of 0 or below would leave c at 0 and read the colours at index -1.
    if (n == 0 || offset <= 0 || cells < 0)
        return nullptr;
    const bool second = secondOffset > 0;
    // An offset of 0.4 rounds to 0 and is raised to 1, since a stride of 0 would never end the
    // loop below.
    const int32_t every = second ? std::max(1, static_cast<int32_t>(std::nearbyint(secondOffset))) : 1;
    auto store = std::make_shared<ClsMatrix>();
    int32_t c = 0; // 1-based colour index, carried from frame to frame
    int32_t r = 0; // run counter, carried as well
    const auto next = [&] { c = c < n ? c + 1 : 1; };
    for (int32_t f = 0; f <= cells; ++f) {
        auto frame = std::make_shared<ClsColours>();
        if (offset == 1)
            next();
        for (int32_t j = 0; j <= cells; ++j) {
            if (offset != 1) {
                if (offset > r) {
                    ++r;
                    next();
                } else {
                    // With offset 3 and enough colours the pixels take colours 1, 2, 3, 3, 4, 5,
                    // 5: the pixel that resets r keeps its predecessor's colour.
                    r = 1;
                }
            }
            frame->SetColor(j, colours[static_cast<std::size_t>(c - 1)]);
        }
        if (second)
            for (int64_t j = 0; j <= cells; j += every)
                frame->SetColor(static_cast<int32_t>(j), colours[static_cast<std::size_t>(c - 1)]);
        store->SetFrame(f, frame);
    }
    return store;
}

} // namespace brillor
