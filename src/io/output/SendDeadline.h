#pragma once
// When the wire's thread sends next. The thread keeps a grid of its own absolute deadlines,
// one interval apart, so the wire's rate and spacing do not carry the output tick's
// wobble. The grid's phase follows the publishes slowly, so that it settles a small margin
// after the moment the tick publishes: a press composed into a frame then leaves with that
// frame's publish, not an interval later.
//  - the first frame ever published sets the phase: it goes out the margin after its
//    publish, and the grid runs on from there;
//  - after each send of a newly published frame, the grid moves by an eighth of how far
//    that publish's phase (plus the margin) is from the grid, each move bounded by a small
//    step: one late or early publish barely moves the wire, and two sends are never closer
//    than the interval less that step;
//  - while no frame comes, the grid stays where it is and the last frame goes again;
//  - a frame published after its deadline waits for the next one: no extra send;
//  - a send that went out late (the thread kept from running, a device write held up) by
//    more than half an interval moves the following deadlines with it: the deadlines missed
//    meanwhile are dropped, never sent in a quick row to catch up.
// All times are nanoseconds of the monotonic clock.

#include <cstdint>
#include <optional>

namespace brillor {

struct SendTimes {
    // The spacing of the sends (more than 0).
    int64_t interval = 0;
    // When the previous send ended; none before the first.
    std::optional<int64_t> lastSend;
    // The deadline the previous send was due at: the grid.
    int64_t lastDeadline = 0;
    // When the frame the previous send carried was published, where it was a new one.
    std::optional<int64_t> lastSentPublishedAt;
    // When the newest frame not sent yet was published; none when every frame went out.
    std::optional<int64_t> newFrameAt;
    // The thread is to send a last time and end.
    bool stopping = false;
};

// How long after a publish the grid settles, and the most one publish moves it.
int64_t sendMargin(int64_t interval);
int64_t maxPhaseStep(int64_t interval);

// The next send's deadline; at or before `now` means at once; none: wait for a publish.
std::optional<int64_t> nextSendDeadline(const SendTimes& t, int64_t now);

} // namespace brillor
