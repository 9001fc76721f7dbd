/*
 * Does the palette window's file work for the current show, its folders and the repair of presets
 * after a fixture is removed, and owns the preset engine object, which is made on demand.
 */
#include "engine/palettes/PaletteWindowStandIn.h"

#include "engine/core/AppLog.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PresetFixUp.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsPalettePreset.h"

namespace brillor {

PaletteWindowStandIn::PaletteWindowStandIn(ShowContext& ctx, DeskPresetEvents& desk) : ctx_(ctx), desk_(desk) {}

// Defined here, where clsPalettePreset is complete, because the unique_ptr member must be able to
// delete it.
PaletteWindowStandIn::~PaletteWindowStandIn() = default;

clsPalettePreset& PaletteWindowStandIn::myPaletteCls()
{
    if (!myPaletteCls_)
        myPaletteCls_ = std::make_unique<clsPalettePreset>(desk_);
    return *myPaletteCls_;
}

std::string PaletteWindowStandIn::activePaletteType() const
{
    // Asking for the type does not create the engine object; before its first use the answer is
    // empty.
    return myPaletteCls_ ? myPaletteCls_->currentTypeName : std::string();
}

void PaletteWindowStandIn::makePalleteDirectories()
{
    PaletteFolders(ctx_.programFolder, ctx_.show.currentConfigurationFile).make();
}

void PaletteWindowStandIn::fixPresetsForFixtureRemove(int32_t removed)
{
    const PaletteFolders folders(ctx_.programFolder, ctx_.show.currentConfigurationFile);
    for (const std::string& report : PresetFixUp::run(folders, removed, ctx_.show.fixtureCount, ctx_.appLog())) {
        writeAppLog(ctx_.appLog(), report);
        ctx_.prompter.message(report);
    }
}

} // namespace brillor
