#pragma once
// Holds the frame output off while the GUI thread changes or talks to a USB interface
// (switching it into input mode and back, reopening it, reading or writing its timing
// record). The frames are carried to the interfaces by a thread of their own; while a hold
// lives, the output timer is off and that thread has let go of every device, so no frame
// composed before the change reaches an interface after it, and no two threads use one
// transport at once. The timer comes back on when the hold ends, unless it was already off
// (a scan or the quit had stopped it): holds nest.
//
// The work under a hold is short and never waits for the operator: the output tick is
// only put off, not skipped, by it.

#include "engine/output/DmxScanHost.h"

namespace brillor {

class [[nodiscard]] OutputHold {
public:
    // host null: nothing sends on another thread (a run without a main window).
    explicit OutputHold(DmxScanHost* host) : host_(host), wasOn_(host && host->outputTimerEnabled())
    {
        // Also when the timer is off already: the devices are surely taken back.
        if (host_)
            host_->setOutputTimerEnabled(false);
    }
    ~OutputHold()
    {
        if (wasOn_)
            host_->setOutputTimerEnabled(true);
    }
    OutputHold(const OutputHold&) = delete;
    OutputHold& operator=(const OutputHold&) = delete;

private:
    DmxScanHost* host_;
    bool wasOn_;
};

} // namespace brillor
