#pragma once
// The "read again" flag of a table derived from a show's patch, set by the show's
// patchChanged notice. The holder asks stale(show) before it uses its table and calls
// read(show) once it has read it again. The first look at a show (or at a show that took
// the place of a destroyed one) is stale; a copy starts stale too, with its own token.

#include "engine/core/Subscription.h"
#include "engine/show/ShowState.h"

#include <memory>

namespace brillor {

class PatchWatch {
public:
    PatchWatch() = default;
    PatchWatch(const PatchWatch&) : PatchWatch() {}
    PatchWatch& operator=(const PatchWatch&)
    {
        follow(nullptr);
        return *this;
    }
    PatchWatch(PatchWatch&&) noexcept = default;
    PatchWatch& operator=(PatchWatch&&) noexcept = default;

    bool stale(const ShowState& show)
    {
        if (&show != show_ || token_.expired())
            follow(&show);
        return *stale_;
    }
    void read(const ShowState& show)
    {
        if (&show != show_ || token_.expired())
            follow(&show);
        *stale_ = false;
    }
    // The table is read again at the next look, whatever the patch did.
    void invalidate() { *stale_ = true; }

private:
    void follow(const ShowState* show)
    {
        show_ = show;
        *stale_ = true;
        if (!show) {
            token_.reset();
            return;
        }
        // The handler holds the flag, not this watch, so a moved watch keeps working.
        token_ = show->patchChanged.subscribe([flag = stale_] { *flag = true; });
    }

    std::shared_ptr<bool> stale_ = std::make_shared<bool>(true);
    const ShowState* show_ = nullptr;
    Subscription token_;
};

} // namespace brillor
