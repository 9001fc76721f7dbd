/*
 * Ties the encoder wheels, the offset editor and the menus to the palette windows as they are
 * made. fitWindow gives each window a PaletteAdjustViews of its own, and views_ points at the
 * newest one. Calls that set roles or values change the wheels first and sync those views
 * afterwards, so the screen follows the model; while no views are alive the sync is skipped but
 * the wheels still change.
 */
#include "ui/palettes/PaletteWheelsView.h"

#include "engine/palettes/EncoderWheels.h"
#include "engine/palettes/OffsetEditor.h"
#include "engine/palettes/PaletteController.h"
#include "ui/palettes/PaletteAdjustViews.h"
#include "ui/palettes/PaletteWindowView.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/programmer/GroupsMenuView.h"

namespace brillor {

PaletteWheelsView::PaletteWheelsView(PaletteController& model, PaletteWindowView& window, EncoderWheels& wheels,
                                     OffsetEditor& editor, PresetPresses& presses, PaletteMenus& menus,
                                     GroupsMenuView& groupsView)
    : model_(model), wheels_(wheels), editor_(editor), presses_(presses), menus_(menus), groupsView_(groupsView)
{
    windowMade_ = window.windowMade.subscribe([this](frmPalettes& made) { fitWindow(made); });
    // A window that is already open raised its notice before this object listened, so it is fitted
    // here and its wheels are refreshed by hand.
    if (frmPalettes* open = window.window()) {
        fitWindow(*open);
        model_.refreshwheels();
    }
}

PaletteWheelsView::~PaletteWheelsView()
{
    // Views that went with their window read as null here, and deleting null does nothing.
    for (const QPointer<PaletteAdjustViews>& v : madeViews_)
        delete v.data();
}

void PaletteWheelsView::fitWindow(frmPalettes& window)
{
    auto* made = new PaletteAdjustViews(window, model_, wheels_, editor_, presses_, menus_);
    views_ = made;
    // Entries whose views are gone are dropped first, so the list does not grow with every
    // reopened window.
    std::erase_if(madeViews_, [](const QPointer<PaletteAdjustViews>& v) { return v.isNull(); });
    madeViews_.emplace_back(made);
    heard_.push_back(made->groupMenu.subscribe([this, &window](const QPoint& at) { groupsView_.popup(at, &window); }));
}

PaletteAdjustViews* PaletteWheelsView::views() const { return views_; }

void PaletteWheelsView::syncViews()
{
    if (views_)
        views_->sync();
}

void PaletteWheelsView::popMenu(PaletteMenu menu, int32_t index)
{
    if (views_)
        views_->popMenu(menu, index);
}

void PaletteWheelsView::hideOffsetEditor() { editor_.hide(); }

// A tab's roles come with the selection's values, so that no wheel shows the value of the
// previous tab's role (the Media tab keeps its layer's starting values).
void PaletteWheelsView::assignEncoderWheelChannels()
{
    wheels_.assignEncoderWheelChannels(model_.activeTab());
    if (!wheels_.videoTab())
        wheels_.setWheelValuesFromValuemem();
    syncViews();
}

void PaletteWheelsView::setWheelValuesFromValuemem()
{
    wheels_.setWheelValuesFromValuemem();
    syncViews();
}

void PaletteWheelsView::showEncoderWheels(bool shown)
{
    if (views_)
        views_->showEncoderWheels(shown);
}

} // namespace brillor
