/*
 * Writes one pixel colour into a growing list: index 4 on an empty list makes five slots, the
 * first four black.
 */
#include "engine/effects/ClsColours.h"

namespace brillor {

void ClsColours::SetColor(int32_t index, int32_t colour)
{
    if (index < 0)
        return;
    const auto i = static_cast<std::size_t>(index);
    if (i >= colours_.size())
        colours_.resize(i + 1, 0);
    colours_[i] = colour;
}

} // namespace brillor
