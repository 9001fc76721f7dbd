#pragma once
// The colour effects in the running program, over the movement shape generator's steps and
// selection: the FX Properties dialog's colour waves, the RGB chase and the "L.E.D. / RGB
// Editor" (Advanced ▸ RGB and Matrix; window name "rgb-editor", "rgb-editor:warm-chase" with
// the demo's "Warm Chase" loaded), which is the palette window's RgbEditorService, and the
// Channel FX window a fader's property picker opens (window name "channel-fx": the demo's
// dimmers, "dimmer", "Sine" applied).

#include "engine/core/Subscription.h"
#include "engine/effects/ChannelFxModel.h"
#include "engine/effects/ColourEffects.h"
#include "engine/effects/RgbChase.h"
#include "engine/effects/RgbEditorModel.h"
#include "ui/effects/frmFX.h"
#include "ui/effects/frmRGBEditor.h"

#include <QPointer>

#include <memory>
#include <string>

namespace brillor {

class Context;
class PaletteController;
class PaletteFadersWiring;
class ShapeGeneratorWiring;
class StageView;
class WindowFactories;

class ColourEffectsWiring : private RgbEditorPort, private ChannelFxView, private TickErrorLog {
public:
    ColourEffectsWiring(Context& ctx, PaletteController& palettes, ShapeGeneratorWiring& shapes,
                        PaletteFadersWiring& faders, StageView& stage);
    ~ColourEffectsWiring();
    ColourEffectsWiring(const ColourEffectsWiring&) = delete;
    ColourEffectsWiring& operator=(const ColourEffectsWiring&) = delete;

    void install(WindowFactories& windows);

    // What the palette window's RGB tab calls.
    RgbEditorService& rgbEditorService() { return editor_; }
    RgbEditorModel& editor() { return editor_; }
    ColourEffects& effects() { return effects_; }
    RgbChase& chase() { return chase_; }
    // The editor window, made hidden the first time; shown above the others.
    frmRGBEditor* openRgbEditor();
    frmRGBEditor* rgbEditorWindow() const { return editorWindow_; }
    // The picker's "FX - CREATOR" tile: the window at the picker's place (twips).
    frmFX* openChannelFx(const std::string& functionName, int32_t top, int32_t left);
    frmFX* channelFxWindow() const { return fxWindow_; }
    ChannelFxModel* channelFx() { return fxModel_.get(); }

private:
    // The RGB editor's colour dialog, the palette window's undo count and RGB tab, and the
    // editor window.
    std::optional<int32_t> askColour(int32_t initial) override;
    void showUndoCount(int32_t count) override;
    void openRgbTab() override;
    void changed() override;
    // The Channel FX window.
    void tell(const std::string& text) override;
    void fxChanged() override;
    // The chase's failures go to app.log.
    void logError(std::string_view text) override;

    Context& ctx_;
    PaletteController& palettes_;
    PaletteFadersWiring& faders_;
    StageView& stage_;
    RgbChase chase_;
    ColourEffects effects_;
    RgbEditorModel editor_;
    std::unique_ptr<ChannelFxModel> fxModel_;
    QPointer<frmRGBEditor> editorWindow_;
    QPointer<frmFX> fxWindow_;
    // The faders' picker asking for the Channel FX window.
    Subscription channelFxAsked_;
};

} // namespace brillor
