/*
 * Runs strobe all and the fog machine for the program. A fog key press goes to the controller,
 * which calls back through hitFog, and that sends the controller's fog and fan values to the
 * output. The controller exists only after start, while the window exists only after
 * installFogWindow; the two may come in either order, and whichever runs second attaches the
 * controller to the window.
 */
#include "EffectsTools.h"

#include "engine/Context.h"
#include "engine/core/AppLog.h"
#include "engine/core/Prompter.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/HotKeys.h"
#include "ui/core/WindowFactories.h"
#include "ui/effects/FogControlWindow.h"
#include "ui/effects/frmFogControl.h"

namespace brillor {

EffectsTools::EffectsTools(Context& ctx, StageView& stage)
    : ctx_(ctx), playbacks_(ctx.playbackRegistry), stage_(stage), strobe_(ctx.show, playbacks_, *this),
      fogOutput_(ctx.show, *this)
{
}

bool EffectsTools::isFixtureSelected(int32_t fixture) const { return stage_.isSelected(fixture); }

void EffectsTools::pressFogKey()
{
    // Before start there is no controller, so the key does nothing to the machine; an installed
    // window is refreshed all the same.
    if (fog_)
        fog_->pressFog();
    if (fogWindow_)
        fogWindow_->refresh();
}

void EffectsTools::releaseFogKey()
{
    if (fog_)
        fog_->releaseFogButton();
    if (fogWindow_)
        fogWindow_->refresh();
}

// The controller is read without a null test, so this may run only once start has stored it.
void EffectsTools::hitFog() { fogOutput_.hit(fog_->fogValue(), fog_->fanValue()); }

void EffectsTools::releaseFog() { fogOutput_.release(); }

void EffectsTools::reportError(const std::string& text) { writeAppLog(ctx_.appLog(), "Error in hitFog: " + text); }

void EffectsTools::logError(std::string_view text) { writeAppLog(ctx_.appLog(), "hitFog: " + std::string(text)); }

EffectsTools::~EffectsTools() = default;

void EffectsTools::start()
{
    strobe_.settings = readStrobeSettings(ctx_.settings);
    // The settings must be in place first, as the chase state is worked out after they are
    // replaced.
    strobe_.recomputeChaseState();
    fogOutput_.redimFoggers(ctx_.show.channelCount);
    fog_ = std::make_unique<FogController>(ctx_.settings, static_cast<FogMachinePort&>(*this));
    started_ = true;
    if (fogWindow_) {
        fogWindow_->attach(*fog_);
        fogWindow_->make();
    }
}

void EffectsTools::unload()
{
    // A run that never started leaves zel.ini as it found it.
    if (!started_)
        return;
    // Clearing the flag makes a second unload do nothing, so the settings are written once for
    // each start.
    started_ = false;
    writeStrobeSettings(ctx_.settings, strobe_.settings);
    if (fogWindow_)
        fogWindow_->storePlace();
}

void EffectsTools::installFogWindow(frmPlayBackManager& mainWindow, WindowFactories& windows, HotKeyFilter& keys,
                                    WidgetUserModeControls& userMode, std::function<int32_t()> strobeTopTwips,
                                    std::filesystem::path placementStore)
{
    strobeTopTwips_ = std::move(strobeTopTwips);
    // The window is declared after the controller and the fog output it uses, so it is destroyed
    // before them.
    fogWindow_ = std::make_unique<FogControlWindow>(mainWindow, keys, userMode, fogOutput_, ctx_.settings,
                                                    ctx_.prompter, static_cast<const FogWindowTop&>(*this),
                                                    std::move(placementStore));
    // When start has already run, it found no window to attach, so the controller is attached here
    // instead.
    if (fog_)
        fogWindow_->attach(*fog_);
    windows.add("fog", [this]() -> QWidget* { return openFogControl(); });
    windows.add("fog-control", [this]() -> QWidget* { return openFogControl(); });
}

frmFogControl* EffectsTools::openFogControl() { return fogWindow_ ? fogWindow_->open() : nullptr; }
frmFogControl* EffectsTools::fogWindow() { return fogWindow_ ? fogWindow_->window() : nullptr; }

void EffectsTools::hideFogWindow()
{
    if (fogWindow_)
        fogWindow_->hide();
}

} // namespace brillor
