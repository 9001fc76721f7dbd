/*
 * Passes requests about the palette window from the rest of the program to the wiring object
 * inside PaletteWindows that handles them. The class keeps just a reference to PaletteWindows, so
 * each call works on what is there at that moment, and that object must outlive this one. Calls
 * that need an optional window look it up first and do nothing, or return null, when it is absent.
 */
#include "PaletteWindowsView.h"

#include "FxToolWiring.h"
#include "JoystickTabWiring.h"
#include "MatrixEditorWiring.h"
#include "PaletteFadersWiring.h"
#include "PaletteTabsWiring.h"
#include "PaletteWindows.h"
#include "PaletteWingWiring.h"
#include "SoundMatrixWiring.h"

#include "engine/playback/SoundMatrixEffect.h"
#include "ui/effects/ShapeGeneratorWin.h"
#include "ui/palettes/PaletteWindowView.h"
#include "ui/palettes/frmPalettes.h"

namespace brillor {

// A fade from the current look keeps the shape being sized or re-centred on the pad.
bool PaletteWindowsView::shapeEditing() const
{
    const auto& shapes = windows_.joystickTab().shapes().model();
    return shapes.sizingShape || shapes.movingCenter;
}

std::unique_ptr<SoundMatrixEffect> PaletteWindowsView::makeSoundMatrixEffect(const SoundSensitivityPort& sensitivity)
{
    // The caller must be ready for a null effect while the windows are not up.
    if (!windows_.up())
        return nullptr;
    return windows_.soundMatrix().makeEffect(sensitivity);
}

// Only a loaded window has buttons to show again.
void PaletteWindowsView::refreshPaletteButtons()
{
    if (frmPalettes* window = windows_.paletteWindow().window())
        window->model().refreshButtons();
}

void PaletteWindowsView::updateDMXValueDisplay(bool force)
{
    windows_.paletteFaders().faders().updateDMXValueDisplay(force);
}

void PaletteWindowsView::setPaletteLiveMode(bool live) { windows_.paletteTabs().live().setLiveMode(live); }

void PaletteWindowsView::setShapeStepRange(int32_t first, int32_t last)
{
    windows_.joystickTab().shapes().setStepRange(first, last);
    // The range is set even when no shape tool is loaded; a loaded one is synced afterwards, so it
    // reads the new range.
    if (ShapeGeneratorWin* tool = windows_.fxTool().fxTool())
        tool->sync();
}

void PaletteWindowsView::showActiveWheels(const std::string& wheels)
{
    // The feedback gets a local copy, so the caller's text stays as it was whatever the call does
    // to it.
    std::string shown = wheels;
    windows_.paletteWing().feedback().showActiveWheels(shown);
}

void PaletteWindowsView::showMatrixAddressing(const std::string& matrixName)
{
    windows_.matrixEditor().openAddressing(matrixName);
}

} // namespace brillor
