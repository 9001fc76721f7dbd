/*
 * Joins the shape generator's model, the colour effects and the shape library into the FX tool
 * window and the library window. Opening, refreshing and saving are passed on to the part that
 * does the work, while undo counts from the shape files travel the other way, to the palette
 * window. Applying a shape also starts the desk playing. The registered demo names set up a
 * sequence, a selection or a library entry around the window they open.
 */
#include "FxToolWiring.h"

#include "ColourEffectsWiring.h"
#include "ShapeGeneratorWiring.h"

#include "engine/Context.h"
#include "engine/effects/ShapeLibraryModel.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "ui/core/WindowFactories.h"
#include "ui/effects/ShapeGeneratorWin.h"
#include "ui/effects/ShapesMenu.h"
#include "ui/effects/dialogFileShapes.h"


namespace brillor {

namespace {
// The demo selects this fixture only if the show has at least 9; with 8 the window opens with no
// head selected by it.
constexpr int32_t kDemoHead = 9;
} // namespace

FxToolWiring::FxToolWiring(FxToolParts parts)
    : p_(parts), controls_(parts.shapes.model(), *this),
      library_(p_.library, p_.shapes.shapeFiles().shapeSaved, p_.groups, p_.hotKeys, *this),
      window_(p_.shapes.model(), controls_, p_.colour.effects(), library_, p_.shapes.shapeFiles(), p_.groups,
              p_.hotKeys)
{
    undoCountShown_ = p_.shapes.shapeFiles().undoCountChanged.subscribe([this](int32_t count) {
        // The count is set before the event is raised, so listeners that then read it do not get
        // the previous one.
        p_.palettes.setUndoCount(count);
        p_.palettes.changed.raise();
    });
}

FxToolWiring::~FxToolWiring() = default;

ShapeApply& FxToolWiring::shapeFiles() { return p_.shapes.shapeFiles(); }
ShapeGeneratorWin* FxToolWiring::fxTool() const { return window_.window(); }
dialogFileShapes* FxToolWiring::library() const { return library_.window(); }
void FxToolWiring::refillChannels() { p_.colour.effects().panel.getCHannelsForSelectedFixtures(); }
void FxToolWiring::refreshShape(int32_t listSelected) { window_.refreshShape(listSelected); }
ShapeGeneratorWin* FxToolWiring::openFxTool() { return window_.open(); }
dialogFileShapes* FxToolWiring::openLibrary(bool append) { return library_.open(append); }
void FxToolWiring::saveShape() { p_.shapes.shapeFiles().saveCurrentShapeFunction({}); }

QMenu* FxToolWiring::addShapesMenu(QMenuBar& bar, QMenu* after)
{
    // The namespace is spelled out because the member of the same name hides the free function;
    // without it the call would look for a member with these four arguments.
    return brillor::addShapesMenu(bar, after, library_, p_.shapes.shapeFiles());
}

bool FxToolWiring::applyShape(const std::string& entry, bool atEnd)
{
    // An entry for which shapePath gives an empty path is itself taken as the path, so a caller
    // may pass either a library entry or a file.
    const std::filesystem::path file = p_.shapes.shapeFiles().shapePath(entry);
    const bool applied = p_.shapes.model().ShapeGenerator(atEnd, false, file.empty() ? std::filesystem::path(entry) : file,
                                                          0, 0, 0, 0, false);
    // The current playback is played only when the shape was applied; a failed one leaves the desk
    // as it is and returns false.
    if (applied)
        p_.desk.play(p_.ctx.show.currentPlayback, true);
    return applied;
}

void FxToolWiring::install(WindowFactories& windows)
{
    windows.add(toolwindows::kFxTool, [this]() -> QWidget* { return openFxTool(); });
    windows.add(std::string(toolwindows::kFxTool) + ":demo", [this]() -> QWidget* {
        Context& ctx = p_.ctx;
        int32_t doc = ctx.show.currentPlayback;
        const std::filesystem::path sweep =
            ctx.programFolder / "Sequences" / "Demo" / "Page 1" / "Pan Tilt Sweep.ASQ";
        ctx.playbackRegistry.loadSequenceInDoc(doc, sweep.string(), true, 0, 100);
        // The stage is clicked empty after the sequence is loaded and before the head is picked,
        // so an earlier selection does not mix into the demo.
        clickEmptyStage(p_.stage);
        if (ctx.show.fixtureCount >= kDemoHead)
            p_.stage.selectIcon(kDemoHead, true);
        ShapeGeneratorWin* w = openFxTool();
        // The shape is refreshed once the sequence and selection are in place, and the window is
        // synced last so that it shows the result.
        p_.shapes.model().RefreshShape_Click();
        w->sync();
        return w;
    });
    windows.add("shape-library", [this]() -> QWidget* {
        dialogFileShapes* w = openLibrary(false);
        const auto& entries = p_.library.entries;
        const auto circle = std::find(entries.begin(), entries.end(), "Circle.ASH");
        if (circle != entries.end()) {
            // The distance from the start is a zero-based index: a match in third place selects 2.
            // If the entry is absent, the library opens with its selection untouched here.
            p_.library.select(static_cast<int32_t>(circle - entries.begin()));
            w->sync();
        }
        return w;
    });
}

} // namespace brillor
