#pragma once
// The live effect tools of the running program: strobe all on the Space bar over the stage
// view's selection, with its settings read from zel.ini once the program runs and written
// back when it ends.

#include "engine/effects/StrobeEngine.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"

namespace brillor {

class Context;
class HotKeys;
class StageView;

class EffectsTools {
public:
    EffectsTools(Context& ctx, StageView& stage, HotKeys& hotKeys);
    EffectsTools(const EffectsTools&) = delete;
    EffectsTools& operator=(const EffectsTools&) = delete;

    // Once start-up has opened the show: the strobe settings read, the strobe ranges of the
    // show looked at.
    void start();
    // At program end, after a start: the strobe settings written back.
    void unload();

    StrobeEngine& strobe() { return strobe_; }

private:
    Context& ctx_;
    RegistryPlaybackPeers playbacks_;
    StrobeEngine strobe_;
    bool started_ = false;
};

} // namespace brillor
