/*
 * Builds the colour chase, the effects, the RGB editor and their windows over the shape
 * generator's steps and model, then registers the names that open them. The editor model calls
 * back through the private port: its colour question, undo count and tab request go on to the
 * palette window, its change notice to the editor window. A request from the faders' picker opens
 * the Channel FX window directly.
 */
#include "ColourEffectsWiring.h"

#include "PaletteFadersWiring.h"
#include "ShapeGeneratorWiring.h"

#include "engine/Context.h"
#include "engine/core/AppLog.h"
#include "engine/palettes/FadersTab.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PropertyPicker.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "ui/core/WindowFactories.h"
#include "ui/effects/frmFX.h"
#include "ui/effects/frmRGBEditor.h"

namespace brillor {

namespace {
// The demo show's dimmers are fixtures 1 to 4.
constexpr int32_t kDemoDimmers = 4;
} // namespace

// The class's declaration order decides construction: the chase comes first because the effects
// and the editor take it, and the windows come last because they take those two.
ColourEffectsWiring::ColourEffectsWiring(Context& ctx, PaletteController& palettes, ShapeGeneratorWiring& shapes,
                                         PaletteFadersWiring& faders, StageView& stage)
    : ctx_(ctx), palettes_(palettes), faders_(faders), stage_(stage), chase_(shapes.steps(), shapes.model(), *this),
      effects_(shapes.model(), chase_), editor_(chase_, shapes.steps(), ctx.prompter, ctx.programFolder, static_cast<RgbEditorPort&>(*this)),
      editorWindow_(editor_), fxWindow_(effects_, ctx.prompter)
{
    effects_.panel.programFolder = ctx.programFolder;
    // This subscription is the last member, so it is destroyed before the window its handler
    // opens.
    channelFxAsked_ = faders_.faders().picker().channelFxAsked.subscribe(
        [this](const std::string& name, int32_t top, int32_t left) { openChannelFx(name, top, left); });
}

void ColourEffectsWiring::logError(std::string_view text) { writeAppLog(ctx_.appLog(), text); }

std::optional<int32_t> ColourEffectsWiring::askColour(int32_t initial)
{
    return palettes_.ports().window->askColour(initial);
}

void ColourEffectsWiring::showUndoCount(int32_t count)
{
    // The count is handed over before changed is raised, so a listener that reads it then finds
    // the new number.
    palettes_.setUndoCount(count);
    palettes_.changed.raise();
}

void ColourEffectsWiring::openRgbTab() { palettes_.openTab(PaletteTab::Rgb); }

void ColourEffectsWiring::changed() { editorWindow_.sync(); }

void ColourEffectsWiring::install(WindowFactories& windows)
{
    windows.add(toolwindows::kRgbEditor, [this]() -> QWidget* { return openRgbEditor(); });
    windows.add("rgb-editor:warm-chase", [this]() -> QWidget* {
        frmRGBEditor* w = openRgbEditor();
        editor_.openRGBShortcut(editor_.rgbFolder() / "Warm Chase.ACP");
        return w;
    });
    windows.add("channel-fx", [this]() -> QWidget* {
        clickEmptyStage(stage_);
        // Fixture numbers start at 1 and the smaller count is the limit: a show with 2 fixtures
        // selects 1 and 2, an empty show none.
        for (int32_t f = 1; f <= std::min<int32_t>(kDemoDimmers, ctx_.show.fixtureCount); ++f)
            stage_.selectIcon(f, true);
        frmFX* w = openChannelFx("dimmer", 1500, 1500);
        fxWindow_.model()->effectClick(ChannelFxModel::Effect::Sine);
        return w;
    });
}

} // namespace brillor
