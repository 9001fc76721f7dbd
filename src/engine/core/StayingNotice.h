#pragma once

#include "engine/core/Notice.h"

namespace brillor {

// A notice that is part of a copyable object and stays with it: a copy of the object starts
// with no listeners, and assigning another object's values keeps this one's listeners (who
// listen to the object, not to its values).
template <class... Args>
class StayingNotice : public Notice<Args...> {
public:
    StayingNotice() = default;
    StayingNotice(const StayingNotice&) : Notice<Args...>() {}
    StayingNotice& operator=(const StayingNotice&) { return *this; }
};

} // namespace brillor
