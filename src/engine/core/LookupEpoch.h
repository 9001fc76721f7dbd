#pragma once
// A program-wide count raised by every change that a kept shortcut look-up may depend on:
// the show's name, the page shown or one of its buttons, a shortcut file's values, or the
// state that decides whether the file must be looked at on disk again. A MIDI controller's
// stream compares this one number per message and looks everything up again only after it
// moved.

#include <atomic>
#include <cstdint>

namespace brillor {

class LookupEpoch {
public:
    static std::uint64_t now() { return count_.load(std::memory_order_relaxed); }
    static void raise() { count_.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> count_{1};
};

} // namespace brillor
