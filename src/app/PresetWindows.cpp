/*
 * Joins the add-preset window, the preset-data window and the palette regeneration to the show,
 * and hooks them into the menus, the button pages and the playback views. The public methods
 * largely forward to one Parts object that owns the models and views. The constructor makes the
 * preset-data view the one that stored preset events report to and takes the optional seats; the
 * destructor hands that role back to the previous holder. Rebuilding the assigned sequences runs
 * through the save windows and ends by syncing the playback views.
 */
#include "PresetWindows.h"

#include "PalettesMenuWiring.h"
#include "SaveSequenceWindows.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/palettes/AddPresetModel.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PresetDataModel.h"
#include "engine/palettes/PresetMenuModel.h"
#include "engine/palettes/PresetSequenceRebuilder.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "engine/show/SequencePresetView.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/PlaybackControlViews.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/palettes/frmAddPreset.h"
#include "ui/palettes/AddPresetWindow.h"
#include "ui/palettes/PaletteRegenerationView.h"
#include "ui/palettes/PresetDataView.h"
#include "ui/palettes/PresetMenuEntries.h"
#include "ui/palettes/frmShowPresetData.h"
#include "ui/programmer/PrefrencesMenu.h"


namespace brillor {

// Fields are built from top to bottom and their initialisers read the earlier ones: p has to stay
// first, each model before its view, and the menu entries after the views they are given.
// Destruction runs the other way, so the subscriptions at the end go before the views they lead
// to.
struct PresetWindows::Parts : AssignedSequencesRefresh {
    explicit Parts(PresetWindowsParts given)
        : p(std::move(given)), dataModel(p.ctx, p.ctx.presetEvents, p.ctx.playbackOperations),
          dataView(dataModel, p.ctx.prompter, p.placementStore, p.window, p.programming),
          addView(addModel, p.ctx, p.stage, p.palettes, p.placementStore, p.window),
          regeneration(p.palettes, p.ctx, p.window),
          entries(p.palettesMenu.menu(), addView, regeneration, dataView, *this)
    {
    }

    clsPalettePreset& preset() { return p.palettes.myPaletteCls(); }

    // The smoke picture: the live view, or the first MASTER shortcut's events.
    QWidget* openPresetData()
    {
        // A null answer means there is no live view to show, and the search through the shortcut
        // files begins.
        if (frmShowPresetData* w = dataView.showLive())
            return w;
        // Slot 0 is passed over; the search covers entries from 1 up.
        for (std::size_t j = 1; j < p.ctx.show.masterShortcutFiles.size(); ++j) {
            const std::string& entry = p.ctx.show.masterShortcutFiles[j];
            // The last four characters are cut as the extension, so "Intro.abc" opens as "Intro".
            // Entries of four characters or fewer have no name left, and for shorter ones the
            // unsigned subtraction would wrap round.
            if (entry.size() > 4) {
                if (dataModel.openFile(entry.substr(0, entry.size() - 4)))
                    return dataView.show();
                // The file did not open, so the model goes back to the live events before the next
                // entry is tried; if every entry fails, it is left on them too.
                dataModel.openLive();
            }
        }
        return nullptr;
    }

    int32_t updateSequences() override
    {
        // The rebuilder lives for this call only and works with the palette window's current
        // preset object. The views are synced after the run, so they are brought up to date with
        // the rebuilt sequences before the result goes back to the caller.
        PresetSequenceRebuilder rebuilder(preset(), p.ctx.presetEvents, p.palettesMenu.services());
        const int32_t rebuilt = p.saveSequence.clkRefreshSequences_Click(rebuilder);
        p.window.syncPlaybackViews();
        return rebuilt;
    }

    PresetWindowsParts p;
    AddPresetModel addModel;
    PresetDataModel dataModel;
    PresetDataView dataView;
    AddPresetWindow addView;
    PaletteRegenerationView regeneration;
    PresetMenuEntries entries;
    // Not owned: the service that held the place before this object, kept for the destructor to
    // put back.
    PresetDataWindowService* previousPresetData = nullptr;
    Subscription presetSeat;
    Subscription presetEventsSeat; // the Advanced menu's count
    Subscription viewPresetData;
};

PresetWindows::PresetWindows(PresetWindowsParts parts) : p_(std::make_shared<Parts>(std::move(parts)))
{
    Parts& s = *p_;
    Context& ctx = s.p.ctx;
    // A playback that stores an event refills the list while it is shown.
    s.previousPresetData = ctx.presetEvents.presetData;
    // This has to come after the line that remembers the previous service, or there would be
    // nothing to restore.
    ctx.presetEvents.presetData = &s.dataView;
    // The pages, the Advanced menu and the playback views are optional; for a null one the hook is
    // left out and the rest works as usual.
    if (s.p.pages)
        s.presetSeat = s.p.pages->opens.presetView.take(s.dataView);
    // The Advanced menu's count of preset events and a playback's "Show Embedded Preset
    // Data" reach the windows while they are up; once they are gone, no events and no view.
    if (s.p.advanced)
        s.presetEventsSeat = s.p.advanced->presetEvents.take(s.dataView);
    // The callback keeps a plain reference to Parts, which holds because the subscription is
    // itself a field of Parts and goes with it.
    if (s.p.views)
        s.viewPresetData = s.p.views->viewPresetData.subscribe(
            [&s](const std::string& entry) { s.dataView.showFile(withoutFileExtension(entry)); });
}

PresetWindows::~PresetWindows()
{
    Parts& s = *p_;
    Context& ctx = s.p.ctx;
    // Another service may have taken the place since; then it stays, and the older one is not put
    // back over it.
    if (ctx.presetEvents.presetData == &s.dataView)
        ctx.presetEvents.presetData = s.previousPresetData;
}

void PresetWindows::install(WindowFactories& windows)
{
    windows.add("add-preset", [this]() -> QWidget* {
        // The Color page of the demo: its role words, "color" ticked.
        std::string type = "Color";
        // One button creates presets and the others are the page's presets, so a type with 8 items
        // gives 9. If the type is not in the menu model, the count stays at the create button
        // alone.
        int32_t buttons = 1;
        for (const PresetMenuType& t : p_->p.palettesMenu.model().types())
            if (t.type == type)
                buttons = static_cast<int32_t>(t.items.size()) + 1;
        return clkAddPreset_Click(type, buttons);
    });
    windows.add(toolwindows::kPresetData, [this]() -> QWidget* { return p_->openPresetData(); });
}

frmAddPreset* PresetWindows::clkAddPreset_Click(const std::string& type, int32_t presetButtons)
{
    return p_->addView.openForAdd(type, presetButtons);
}

frmAddPreset* PresetWindows::clkPresetCurrentLook_Click(const std::string& type, const std::string& preset)
{
    return p_->addView.openForUpdate(type, preset);
}

void PresetWindows::createPalettes() { p_->regeneration.createPalettes(); }
void PresetWindows::regenerateMissingPalettes() { p_->regeneration.regenerateMissing(); }
void PresetWindows::clkCreatePalettesFiles_Click() { p_->regeneration.askAndRegenerate(); }
int32_t PresetWindows::updateSequences() { return p_->updateSequences(); }

frmShowPresetData* PresetWindows::clkShowPresetData_Click() { return p_->dataView.showLive(); }

void PresetWindows::clkShowPresetDataList_Click() { p_->dataView.toggleList(); }

frmShowPresetData* PresetWindows::clkViewPresetData_Click(const std::string& entry)
{
    // The view is asked by name without extension, the form openPresetData also cuts its entries
    // to.
    return p_->dataView.showFile(withoutFileExtension(entry));
}

// The preset object belongs to the palette controller, while the models and the view returned
// below are fields of Parts, so references to them must not be kept beyond its life.
clsPalettePreset& PresetWindows::preset() { return p_->preset(); }
AddPresetModel& PresetWindows::addModel() { return p_->addModel; }
PresetDataModel& PresetWindows::dataModel() { return p_->dataModel; }
SequencePresetView& PresetWindows::sequenceView() { return p_->dataView; }
frmAddPreset* PresetWindows::addPresetWindow() const { return p_->addView.window(); }
frmShowPresetData* PresetWindows::presetDataWindow() const { return p_->dataView.window(); }

} // namespace brillor
