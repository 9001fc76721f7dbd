#pragma once
// A fake port's call: the hook a test set, or nothing when it set none.

#include <utility>

namespace brillor::test {

template <class F, class... A>
void runIfSet(const F& f, A&&... args)
{
    if (f)
        f(std::forward<A>(args)...);
}

} // namespace brillor::test
