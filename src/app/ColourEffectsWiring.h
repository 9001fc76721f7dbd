#pragma once
// The colour effects in the running program, over the movement shape generator's steps and
// selection: the FX Properties dialog's colour waves, the RGB chase and the "L.E.D. / RGB
// Editor" (Advanced ▸ RGB and Matrix; window name "rgb-editor", "rgb-editor:warm-chase" with
// the demo's "Warm Chase" loaded), which is the palette window's RgbEditorService, and the
// Channel FX window a fader's property picker opens (window name "channel-fx": the demo's
// dimmers, "dimmer", "Sine" applied).

#include "engine/core/Subscription.h"
#include "engine/effects/ColourEffects.h"
#include "engine/effects/RgbChase.h"
#include "engine/effects/RgbEditorModel.h"
#include "ui/effects/ChannelFxWindow.h"
#include "ui/effects/RgbEditorWindow.h"

#include <string>

namespace brillor {

class Context;
class PaletteController;
class PaletteFadersWiring;
class ShapeGeneratorWiring;
class StageView;
class WindowFactories;

class ColourEffectsWiring : private RgbEditorPort, private TickErrorLog {
public:
    ColourEffectsWiring(Context& ctx, PaletteController& palettes, ShapeGeneratorWiring& shapes,
                        PaletteFadersWiring& faders, StageView& stage);
    ColourEffectsWiring(const ColourEffectsWiring&) = delete;
    ColourEffectsWiring& operator=(const ColourEffectsWiring&) = delete;

    void install(WindowFactories& windows);

    // What the palette window's RGB tab calls.
    RgbEditorService& rgbEditorService() { return editor_; }
    RgbEditorModel& editor() { return editor_; }
    ColourEffects& effects() { return effects_; }
    RgbChase& chase() { return chase_; }
    // The editor window, made hidden the first time; shown above the others.
    frmRGBEditor* openRgbEditor() { return editorWindow_.open(); }
    frmRGBEditor* rgbEditorWindow() const { return editorWindow_.window(); }
    // The picker's "FX - CREATOR" tile: the window at the picker's place (twips).
    frmFX* openChannelFx(const std::string& functionName, int32_t top, int32_t left)
    {
        return fxWindow_.open(functionName, top, left);
    }
    frmFX* channelFxWindow() const { return fxWindow_.window(); }
    ChannelFxModel* channelFx() { return fxWindow_.model(); }

private:
    // The RGB editor's colour dialog, the palette window's undo count and RGB tab, and the
    // editor window.
    std::optional<int32_t> askColour(int32_t initial) override;
    void showUndoCount(int32_t count) override;
    void openRgbTab() override;
    void changed() override;
    // The chase's failures go to app.log.
    void logError(std::string_view text) override;

    Context& ctx_;
    PaletteController& palettes_;
    PaletteFadersWiring& faders_;
    StageView& stage_;
    RgbChase chase_;
    ColourEffects effects_;
    RgbEditorModel editor_;
    RgbEditorWindow editorWindow_;
    ChannelFxWindow fxWindow_;
    // The faders' picker asking for the Channel FX window.
    Subscription channelFxAsked_;
};

} // namespace brillor
