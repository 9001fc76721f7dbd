#pragma once

namespace brillor {

// The desk's strip, shown again from the desk after another window changed what it holds.
class DeskStripView {
public:
    virtual ~DeskStripView() = default;
    virtual void refreshStrip() = 0;
};

} // namespace brillor
