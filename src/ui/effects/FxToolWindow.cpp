/*
 * Makes the FX tool's window on demand and keeps it in step with its models. While the window
 * lives, open() only syncs, shows and raises it. Closing deletes the window, which empties the
 * QPointer, so the next open() loads the controls again and links a new window's commands afresh.
 */
#include "ui/effects/FxToolWindow.h"

#include "engine/effects/ColourEffects.h"
#include "engine/effects/FxToolControls.h"
#include "engine/effects/ShapeApply.h"
#include "engine/effects/ShapeGeneratorModel.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/Twips.h"
#include "ui/effects/ShapeGeneratorWin.h"
#include "ui/effects/ShapeLibraryWindow.h"
#include "ui/programmer/GroupsMenuView.h"
#include "ui/programmer/HotKeyFilter.h"

#include <QCursor>

namespace brillor {

namespace {
// The window's first place, in twips.
constexpr int32_t kLeft = 4545, kTop = 3840;
} // namespace

FxToolWindow::FxToolWindow(ShapeGeneratorModel& model, FxToolControls& controls, ColourEffects& colour,
                           ShapeLibraryWindow& library, ShapeApply& shapeFiles, GroupsMenuView& groups,
                           HotKeys& hotKeys)
    : model_(model), controls_(controls), colour_(colour), library_(library), shapeFiles_(shapeFiles),
      groups_(groups), hotKeys_(hotKeys)
{
}

// The pointer is null once the user has closed the window, and deleting null does nothing.
FxToolWindow::~FxToolWindow() { delete window_.data(); }

ShapeGeneratorWin* FxToolWindow::window() const { return window_; }

ShapeGeneratorWin* FxToolWindow::open()
{
    if (!window_) {
        // A new load: the channel types, captions, range, lists and centres.
        colour_.panel.visible = true;
        controls_.load();
        window_ = new ShapeGeneratorWin(model_, controls_, colour_);
        // Drops the subscriptions to the former window; without this the list would grow by three
        // with each new one.
        heard_.clear();
        heard_.push_back(window_->openLibrary.subscribe([this](bool append) { library_.open(append); }));
        heard_.push_back(window_->saveShape.subscribe([this] { shapeFiles_.saveCurrentShapeFunction({}); }));
        heard_.push_back(window_->groupsMenu.subscribe([this] { groups_.popup(QCursor::pos(), window_); }));
        window_->setAttribute(Qt::WA_DeleteOnClose);
        window_->move(twipsToPixels(kLeft), twipsToPixels(kTop));
        auto* keys = new HotKeyFilter(hotKeys_, window_);
        // A callback instead of a stored value, so the answer follows the controls' state whenever
        // it is asked. The sense is inverted: keys are kept when they should not reach the hot
        // keys.
        keys->keepKeys = [this] { return !controls_.keysReachHotKeys(); };
        window_->setKeyFilter(keys);
    }
    window_->sync();
    window_->show();
    setFormOnTop(*window_, formOnTop);
    window_->raise();
    return window_;
}

void FxToolWindow::refreshShape(int32_t listSelected)
{
    if (!window_ || !window_->isVisible())
        return;
    // The shape is refreshed only for a selection of 0 or 1; with 5 fixtures selected just the
    // channels are read again. Both steps come before sync() so that the window shows their
    // result.
    if (listSelected < 2)
        model_.RefreshShape_Click();
    colour_.panel.getCHannelsForSelectedFixtures();
    window_->sync();
}

} // namespace brillor
