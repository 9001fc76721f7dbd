#pragma once
// The Advanced FX Tool and the shape library in the running program. The FX tool (window
// name "fx-tool", Advanced ▸ Advanced Tools ▸ "Advanced FX Tool" and the palette's
// openers; "fx-tool:demo" selects the demo head, loads "Pan Tilt Sweep" into the current
// playback and draws its preview) over the movement shape generator of the palette's
// Joystick tab and the colour effects. Shape files apply from the palette's shape buttons
// and "@" entries, from "Load New Shape" (window name "shape-library": "Circle" previewed)
// and save from both "Shapes" menus (the main window's beside Advanced, and the tool's).
// The pictures are drawn without a screen; start-up rebuilds them when the first is missing.

#include "engine/effects/FxToolControls.h"
#include "engine/core/Subscription.h"
#include "ui/effects/FxToolWindow.h"
#include "ui/effects/ShapeLibraryWindow.h"


class QMenu;
class QMenuBar;

namespace brillor {

class ColourEffectsWiring;
class Context;
class DeskController;
class GroupsMenuView;
class HotKeys;
class PaletteController;
class ShapeApply;
class ShapeGeneratorWiring;
class ShapeGeneratorWin;
class ShapeLibraryModel;
class StageView;
class WindowFactories;
class dialogFileShapes;

struct FxToolParts {
    Context& ctx;
    ShapeGeneratorWiring& shapes;
    ColourEffectsWiring& colour;
    ShapeLibraryModel& library;
    PaletteController& palettes;
    StageView& stage;
    DeskController& desk;
    HotKeys& hotKeys;
    GroupsMenuView& groups;
};

class FxToolWiring final : private EfxChannelListPort, private ShapeEntryApplier {
public:
    explicit FxToolWiring(FxToolParts parts);
    ~FxToolWiring() override;
    FxToolWiring(const FxToolWiring&) = delete;
    FxToolWiring& operator=(const FxToolWiring&) = delete;

    void install(WindowFactories& windows);
    // The main window's "Shapes" menu, after "Advanced".
    QMenu* addShapesMenu(QMenuBar& bar, QMenu* after);

    ShapeGeneratorWin* openFxTool();
    ShapeGeneratorWin* fxTool() const;
    dialogFileShapes* openLibrary(bool append);
    dialogFileShapes* library() const;
    void saveShape();
    ShapeApply& shapeFiles();
    FxToolControls& controls() { return controls_; }
    // The stage's selection changed: the open tool shows the shape of the selection.
    void refreshShape(int32_t listSelected);

private:
    // The colour effects' channel list refilled from the selection.
    void refillChannels() override;
    // The library's Apply: the entry's shape on the selection, the playback going.
    bool applyShape(const std::string& entry, bool atEnd) override;

    FxToolParts p_;
    Subscription undoCountShown_;
    FxToolControls controls_;
    ShapeLibraryWindow library_;
    FxToolWindow window_;
};

} // namespace brillor
