#pragma once
// When the wire's thread sends next. Frames follow the publishes: a newly published frame
// goes out as soon as it is there, so a press reaches the wire with the frame it was
// composed into, not a whole interval later on a grid of the thread's own. Between
// publishes the thread keeps the wire's rate:
//  - after a new frame went out, it waits up to half an interval past the interval for the
//    next one (the output tick's own timing wobbles), then sends the last frame again;
//  - while no frame comes, it sends the last one again once an interval, on the grid of the
//    deadlines it kept;
//  - two sends are never closer than half an interval (an interface still busy with the
//    previous frame would drop the next one), however fast frames are published;
//  - a send that went out late (the thread kept from running, a device write held up)
//    moves the following deadlines with it: the deadlines missed meanwhile are dropped,
//    never sent in a quick row to catch up.
// All times are nanoseconds of the monotonic clock.

#include <cstdint>
#include <optional>

namespace brillor {

struct SendTimes {
    // The spacing of the sends while frames come on time (more than 0).
    int64_t interval = 0;
    // When the previous send ended; none before the first.
    std::optional<int64_t> lastSend;
    // The deadline the previous send was due at.
    int64_t lastDeadline = 0;
    // Whether the previous send carried a newly published frame.
    bool lastWasNew = false;
    // When the newest frame not sent yet was published; none when every frame went out.
    std::optional<int64_t> newFrameAt;
    // The thread is to send a last time and end.
    bool stopping = false;
};

// The next send's deadline; at or before `now` means at once.
int64_t nextSendDeadline(const SendTimes& t, int64_t now);

} // namespace brillor
