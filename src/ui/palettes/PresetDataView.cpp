/*
 * Brings up the preset data list over the model and chooses where it stands. showLive and showFile
 * first point the model at the running playback or a stored sequence, and make or show the window
 * only if that succeeds; toggleList shows it regardless. Grid updates go through the window when
 * there is one and straight to the model otherwise.
 */
#include "PresetDataView.h"

#include "engine/palettes/PresetDataModel.h"
#include "engine/core/Prompter.h"
#include "ui/core/KeepOnScreen.h"
#include "ui/core/Twips.h"
#include "ui/palettes/frmShowPresetData.h"

#include <algorithm>

namespace brillor {

PresetDataView::PresetDataView(PresetDataModel& model, Prompter& prompter, std::filesystem::path placementStore,
                               QWidget& parent, QWidget* under)
    : model_(model), prompter_(prompter), placementStore_(std::move(placementStore)), parent_(parent),
      under_(under)
{
}

// If the window has already gone, window_ is null and the delete does nothing.
PresetDataView::~PresetDataView() { delete window_.data(); }

frmShowPresetData* PresetDataView::ensureWindow()
{
    if (!window_)
        window_ = new frmShowPresetData(model_, prompter_, placementStore_, &parent_);
    return window_;
}

// Under the programming desk, as wide as it.
void PresetDataView::placeUnderDesk()
{
    QWidget* under = under_.data();
    if (!under || !under->isVisible())
        under = &parent_;
    const QRect r(under->mapToGlobal(QPoint(0, 0)), under->size());
    // QRect::bottom() is the last row inside the rectangle, hence the one added: a desk at 100
    // that is 400 high has its bottom at 499, and the list starts 300 twips below 500.
    window_->move(r.left(), r.bottom() + 1 + twipsToPixels(300));
    window_->resize(std::max(r.width(), twipsToPixels(6180)), window_->height());
    keepOnScreen(*window_);
}

// At the button's corner, kept inside the button's window on the right.
void PresetDataView::placeAt(WindowSpot spot)
{
    int left = twipsToPixels(spot.left);
    const int right = twipsToPixels(spot.rightLimit);
    // A window 400 wide at 700 with a limit of 1000 would end at 1100, so it moves left to 600.
    if (left + window_->width() > right)
        left = right - window_->width();
    window_->move(left, twipsToPixels(spot.top));
    keepOnScreen(*window_);
}

frmShowPresetData* PresetDataView::show()
{
    // Must come first, since the placing methods use window_ without checking it.
    ensureWindow();
    placeUnderDesk();
    window_->show();
    window_->raise();
    window_->paintGrid();
    return window_;
}

frmShowPresetData* PresetDataView::showLive()
{
    model_.openLive();
    // Asked before show, so a playback without events does not cause a window to be made.
    if (!updateGridData(false))
        return nullptr;
    return show();
}

frmShowPresetData* PresetDataView::showFile(const std::string& relativeSequence)
{
    if (!model_.openFile(relativeSequence)) {
        prompter_.message(PresetDataModel::kNoPresets);
        return nullptr;
    }
    return show();
}

void PresetDataView::toggleList()
{
    if (isVisible()) {
        window_->hide();
        return;
    }
    model_.openLive();
    show();
    model_.dataChanged = true;
    // The window exists by now, so this update goes through it and not to the model alone.
    updateGridData(false);
}

bool PresetDataView::isVisible() const { return window_ && window_->isVisible(); }

bool PresetDataView::updateGridData(bool loadFromSequence)
{
    return window_ ? window_->updateGridData(loadFromSequence) : model_.updateGridData(loadFromSequence);
}

bool PresetDataView::viewSequencePresetData(const std::string& relativeSequence)
{
    return showFile(relativeSequence) != nullptr;
}

bool PresetDataView::viewSequencePresetData(const std::string& relativeSequence, std::optional<WindowSpot> near)
{
    frmShowPresetData* w = showFile(relativeSequence);
    // showFile has just placed the window under the desk; a given spot then overrides that place.
    if (w && near)
        placeAt(*near);
    return w != nullptr;
}

void PresetDataView::setSequenceFile(const std::string& relativeSequence)
{
    ensureWindow();
    // A file view on screen keeps its own file: its edits are saved there on closing.
    if (!(window_->isVisible() && model_.fileView()))
        model_.myFilename = relativeSequence;
}

int PresetDataView::presetEventCount()
{
    // Asking turns the model to the live view, as showLive does, but makes no window.
    model_.openLive();
    return updateGridData(false) ? 1 : 0;
}

} // namespace brillor
