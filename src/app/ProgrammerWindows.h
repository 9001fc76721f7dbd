#pragma once
// The programming windows of the running program: the sequence wizard, the fixture
// properties window, the patch list and the fixture clipboard, with their smoke names
// ("sequence-wizard", "fixture-properties", "patch-list") and their menu items.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace brillor {

class Context;
class DeskSelection;
class DeskStepPort;
class FixtureListModel;
class PatchDialogs;
class PaletteWindowService;
class TopBarService;
class StageView;
class WindowFactories;
class WizardController;
class frmPlayBackManager;

// What the programming windows reach of the desk and its neighbours.
struct ProgrammerLinks {
    // The top bar, whose programming mode the wizard and the fixture properties switch on.
    TopBarService& topBar;
    PaletteWindowService& palettes;
    DeskSelection& selection;
    // The Fixture List, whose renames the fixture properties window hears.
    FixtureListModel& fixtureList;
    // The patch dialog, the fixture popup and the removal command.
    PatchDialogs& patchDialogs;
    // The desk's step commands (the scene paste steps forward and back).
    DeskStepPort& deskSteps;
    // The Save Sequence Button dialog for a playback.
    std::function<void(int32_t playback)> showSaveSequenceButton;
    // The button page flashes the button the last save parked.
    std::function<void()> setFlashButton;
    // The audio trigger's metronome stops (the sequence wizard opens); unset: nothing.
    std::function<void()> stopMetronome;
};

// The programming windows once added, as the windows around them reach them.
class ProgrammerWindows {
public:
    virtual ~ProgrammerWindows() = default;
    // The sequence wizard while its window is loaded (the palette window moves it on), else
    // null.
    virtual WizardController* sequenceWizard() const = 0;
    // The fixture properties window on a placed fixture (the stage's "edit properties").
    virtual void openFixtureProperties(int32_t fixture) = 0;
};

std::shared_ptr<ProgrammerWindows> addProgrammerWindows(WindowFactories& windows, frmPlayBackManager& mainWindow,
                                                        Context& ctx, StageView& stage, const ProgrammerLinks& links);

} // namespace brillor
