/*
 * Keeps one library dialog at a time and wires it to the groups menu, the hot keys and the shape
 * applier. Each opening passes the append choice to the shared library model and refreshes it
 * before the dialog reads it. A saved shape updates the pictures even with no dialog open.
 */
#include "ui/effects/ShapeLibraryWindow.h"

#include "engine/effects/ShapeLibraryModel.h"
#include "ui/core/FormOnTop.h"
#include "ui/effects/ShapePicturePainter.h"
#include "ui/effects/dialogFileShapes.h"
#include "ui/programmer/GroupsMenuView.h"
#include "ui/programmer/HotKeyFilter.h"

#include <QCursor>

namespace brillor {

ShapeLibraryWindow::ShapeLibraryWindow(ShapeLibraryModel& library, Notice<>& shapeSaved, GroupsMenuView& groups,
                                       HotKeys& hotKeys, ShapeEntryApplier& applier)
    : library_(library), groups_(groups), hotKeys_(hotKeys), applier_(applier)
{
    shapeSaved_ = shapeSaved.subscribe([this] {
        library_.updateShapePictures();
        if (window_)
            window_->sync();
    });
    library_.render = shapePictureBmp;
}

// The dialog is made without a parent, so one still open is deleted here; deleting null does
// nothing.
ShapeLibraryWindow::~ShapeLibraryWindow() { delete window_.data(); }

dialogFileShapes* ShapeLibraryWindow::window() const { return window_; }

dialogFileShapes* ShapeLibraryWindow::open(bool append)
{
    // WA_DeleteOnClose destroys the dialog when it closes and the QPointer then reads null, so the
    // next opening builds and wires a new one.
    if (!window_) {
        window_ = new dialogFileShapes(library_, [this](const std::string& entry, bool append) {
            return applier_.applyShape(entry, append);
        });
        window_->setAttribute(Qt::WA_DeleteOnClose);
        selectFixtures_ = window_->selectFixtures.subscribe([this] { groups_.popup(QCursor::pos(), window_); });
        auto* keys = new HotKeyFilter(hotKeys_, window_);
        keys->watch(*window_);
    }
    library_.myAppend = append;
    library_.refresh();
    window_->sync();
    window_->show();
    setFormOnTop(*window_, formOnTop);
    window_->raise();
    return window_;
}

} // namespace brillor
