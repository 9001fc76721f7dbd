#pragma once
// The programming windows of the running program: the sequence wizard, the fixture
// properties window, the patch list and the fixture clipboard, with their smoke names
// ("sequence-wizard", "fixture-properties", "patch-list") and their menu items.

namespace brillor {

class Context;
class DeskSelection;
class PaletteWindowService;
class StageHooksRouter;
class StageView;
class WindowFactories;
class frmPlayBackManager;

void addProgrammerWindows(WindowFactories& windows, frmPlayBackManager& mainWindow, Context& ctx, StageView& stage,
                          StageHooksRouter& stageHooks, PaletteWindowService& palettes, DeskSelection& selection);

} // namespace brillor
