#include "EffectsTools.h"

#include "engine/Context.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/HotKeys.h"

namespace brillor {

EffectsTools::EffectsTools(Context& ctx, StageView& stage, HotKeys& hotKeys)
    : ctx_(ctx), playbacks_(ctx.playbackRegistry), strobe_(ctx.show, playbacks_)
{
    strobe_.isFixtureSelected = [&stage](int32_t fixture) { return stage.isSelected(fixture); };
    hotKeys.targets.strobeAllDown = [this] { strobe_.StrobeButton_MouseDown(); };
    hotKeys.targets.strobeAllUp = [this] { strobe_.StrobeButton_MouseUp(); };
}

void EffectsTools::start()
{
    strobe_.settings = readStrobeSettings(ctx_.settings);
    strobe_.recomputeChaseState();
    started_ = true;
}

void EffectsTools::unload()
{
    // A run that never started leaves zel.ini as it found it.
    if (!started_)
        return;
    started_ = false;
    writeStrobeSettings(ctx_.settings, strobe_.settings);
}

} // namespace brillor
