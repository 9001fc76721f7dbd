#pragma once
// When the wire's thread sends next. The thread keeps a grid of its own absolute deadlines,
// one interval apart, so the wire's rate and spacing do not carry the output tick's
// wobble. The grid's phase follows the publishes slowly, so that it settles a small margin
// after the moment the tick publishes: a press composed into a frame then leaves with that
// frame's publish, not an interval later.
//  - the first frame ever published sets the phase: it goes out the margin after its
//    publish, and the grid runs on from there;
//  - after each send of a newly published frame, the grid moves by an eighth of how far
//    the earliest of the recent publishes (plus the margin) is from it, each move bounded
//    by a small step. The earliest, because the tick is only ever late, never early: its
//    early publishes show its phase, the late ones its load. A publish earlier than the
//    grid wants counts at once; a later one raises the earliest by a little leak per frame
//    only, so a restarted tick at a later phase is followed too, slowly. A frame that
//    follows a re-send counts as early by a step at most: one that missed its deadline by
//    more than half an interval (a stall ended, the tick catching up) would pass for a
//    very early one; a frame published after the deadline it went out at (the thread woke
//    late) counts as late by all of that. One late or early publish barely moves the wire,
//    and two sends are never closer than the interval less the step;
//  - while no frame comes, the grid stays where it is and the last frame goes again;
//  - a frame published after its deadline waits for the next one: no extra send;
//  - a send that went out late (the thread kept from running, a device write held up) by
//    more than half an interval drops the deadlines it overran: the next send is the first
//    deadline at least half an interval after it ended, never a quick row to catch up, and
//    the grid keeps its phase.
// All times are nanoseconds of the monotonic clock.

#include <cstdint>
#include <optional>

namespace brillor {

// How the grid's phase follows the publishes (see above).
struct GridPhase {
    // Where the earliest recent publish, plus the margin, lies from the grid (within half an
    // interval either way); none before the first.
    std::optional<int64_t> earliest;
    // How far the next deadline moves from one interval on.
    int64_t step = 0;
    // Whether the previous send carried a new frame.
    bool lastWasNew = false;
};

struct SendTimes {
    // The spacing of the sends (more than 0).
    int64_t interval = 0;
    // When the previous send ended; none before the first.
    std::optional<int64_t> lastSend;
    // The deadline the previous send was due at: the grid.
    int64_t lastDeadline = 0;
    GridPhase phase;
    // When the newest frame not sent yet was published; none when every frame went out.
    std::optional<int64_t> newFrameAt;
    // The thread is to send a last time and end.
    bool stopping = false;
};

// How long after a publish the grid settles, the most one publish moves it, and how much
// the earliest publish rises a frame.
int64_t sendMargin(int64_t interval);
int64_t maxPhaseStep(int64_t interval);
int64_t phaseLeak(int64_t interval);

// After a send at the grid's `deadline`: the phase follows the frame it carried, published
// at `publishedAt`, or stays where no new frame went out.
void followPublish(GridPhase& phase, int64_t interval, std::optional<int64_t> publishedAt, int64_t deadline);

// The next send's deadline; at or before `now` means at once; none: wait for a publish.
std::optional<int64_t> nextSendDeadline(const SendTimes& t, int64_t now);

} // namespace brillor
