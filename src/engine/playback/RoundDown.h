#pragma once
// Truncation towards zero of a fade value (127.9 gives 127, -0.5 gives 0). Done on the
// number itself: cutting its decimal text at the point goes wrong for exponents and
// decimal commas.

#include <cmath>

namespace brillor {

inline double roundDown(double value)
{
    return std::trunc(value);
}

} // namespace brillor
