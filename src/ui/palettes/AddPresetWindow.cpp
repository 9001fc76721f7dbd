/*
 * Opens one preset window over the model and acts as its writer. An add destroys the standing
 * window and fills the model before building the next; an update reuses a standing window, fills
 * the model and then syncs the window from it. The palette's preset object is shared, so each path
 * sets it up for its own type before using it.
 */
#include "ui/palettes/AddPresetWindow.h"

#include "engine/palettes/AddPresetModel.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PresetWriter.h"
#include "engine/patch/StageView.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsPalettePreset.h"

namespace brillor {

AddPresetWindow::AddPresetWindow(AddPresetModel& model, ShowContext& ctx, StageView& stage,
                                 PaletteController& palettes, std::filesystem::path placementStore, QWidget& parent)
    : model_(model), ctx_(ctx), stage_(stage), palettes_(palettes), placementStore_(std::move(placementStore)),
      parent_(parent)
{
}

// The window is also a child of parent_; if that has deleted it already, the QPointer is null and
// the delete does nothing.
AddPresetWindow::~AddPresetWindow() { delete window_.data(); }

frmAddPreset* AddPresetWindow::make()
{
    window_ = new frmAddPreset(model_, ctx_.show, ctx_.prompter, ctx_.programFolder, placementStore_, &parent_);
    writerSeat_ = window_->writer.take(*this);
    created_ = window_->presetCreated.subscribe([this](PaletteTab tab) { palettes_.openTab(tab); });
    return window_;
}

frmAddPreset* AddPresetWindow::openForAdd(const std::string& type, int32_t presetButtons)
{
    // Every opening by the add command starts from a freshly built window.
    if (window_) {
        window_->close();
        delete window_.data();
    }
    stage_.releaseAllHighlight(0);
    stage_.getOutOfHighLightForPresetSave();
    model_.openForAdd(type, presetButtons);
    if (model_.panAndTiltMode)
        palettes_.openTab(PaletteTab::Position);
    // The Faders tab sets the live levels; the noted palette stays the preset object's type.
    palettes_.openTab(PaletteTab::Faders);
    setFilenameToLoadPresets(palettes_.myPaletteCls(), model_.myPalleteToSave);
    // Built after the model is filled, as this path never calls syncFromModel.
    frmAddPreset* w = make();
    w->show();
    w->raise();
    return w;
}

frmAddPreset* AddPresetWindow::openForUpdate(const std::string& type, const std::string& preset)
{
    frmAddPreset* w = window_ ? window_.data() : make();
    clsPalettePreset& object = palettes_.myPaletteCls();
    setFilenameToLoadPresets(object, type);
    // A copy goes to the call, so the model below still gets the preset name as the caller gave
    // it.
    std::string name = preset;
    std::vector<std::string> channels;
    // An error is shown but does not stop the window from opening.
    const std::string error = returnCheckBoxCollection(object, ctx_, name, channels);
    if (!error.empty())
        ctx_.prompter.message(error);
    model_.openForUpdate(preset, type, channels);
    w->syncFromModel();
    w->show();
    w->raise();
    return w;
}

// The preset written from the current look of the selected fixtures.
std::string AddPresetWindow::writePreset(const AddPresetModel::Creation& c)
{
    clsPalettePreset& object = palettes_.myPaletteCls();
    setFilenameToLoadPresets(object, c.type);
    std::string file = c.fileName;
    return makeCustomPresetFile(object, ctx_, [this](int32_t f) { return stage_.isSelected(f); }, file, c.request);
}

} // namespace brillor
