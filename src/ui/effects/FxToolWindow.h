#pragma once
// The Advanced FX Tool's window over the movement shape generator, its controls and the
// colour effects: made on first use (the effects' panel and the controls loaded anew),
// its menu opening the shape library and saving the shape, a right press opening the groups
// menu, its keys reaching the desk's hot keys unless its own boxes hold them. While shown
// it follows the stage's selection.

#include "engine/core/Subscription.h"

#include <QPointer>

#include <cstdint>
#include <vector>

namespace brillor {

class ColourEffects;
class FxToolControls;
class GroupsMenuView;
class HotKeys;
class ShapeApply;
class ShapeGeneratorModel;
class ShapeGeneratorWin;
class ShapeLibraryWindow;

class FxToolWindow {
public:
    FxToolWindow(ShapeGeneratorModel& model, FxToolControls& controls, ColourEffects& colour,
                 ShapeLibraryWindow& library, ShapeApply& shapeFiles, GroupsMenuView& groups, HotKeys& hotKeys);
    ~FxToolWindow();
    FxToolWindow(const FxToolWindow&) = delete;
    FxToolWindow& operator=(const FxToolWindow&) = delete;

    // Shown above the others.
    ShapeGeneratorWin* open();
    ShapeGeneratorWin* window() const;
    // The stage's selection changed (listSelected fixtures): the shown tool shows the
    // selection's shape and channels.
    void refreshShape(int32_t listSelected);

private:
    ShapeGeneratorModel& model_;
    FxToolControls& controls_;
    ColourEffects& colour_;
    ShapeLibraryWindow& library_;
    ShapeApply& shapeFiles_;
    GroupsMenuView& groups_;
    HotKeys& hotKeys_;
    QPointer<ShapeGeneratorWin> window_;
    std::vector<Subscription> heard_; // the window's menu commands and right press
};

} // namespace brillor
