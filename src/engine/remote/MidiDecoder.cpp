#include "engine/remote/MidiDecoder.h"

namespace brillor {

bool RepeatFilter::isNewValue(int32_t value)
{
    if (value == value_ && count_ > 1) {
        count_ = 0;
        return false;
    }
    value_ = value;
    ++count_;
    return true;
}

} // namespace brillor
