#pragma once
// "Load New Shape" over the shape library, made on first use: its "Select Fixtures" opens
// the groups menu, its keys reach the desk's hot keys, and a saved shape redraws the
// library's pictures and the shown list. The library's pictures are drawn without a screen.

#include "engine/core/Notice.h"
#include "engine/core/Subscription.h"

#include <QPointer>

#include <string>

namespace brillor {

class GroupsMenuView;
class HotKeys;
class ShapeLibraryModel;
class dialogFileShapes;

// What the window's Apply does with the entry chosen.
class ShapeEntryApplier {
public:
    virtual ~ShapeEntryApplier() = default;
    // True when the shape was applied.
    virtual bool applyShape(const std::string& entry, bool append) = 0;
};

class ShapeLibraryWindow {
public:
    ShapeLibraryWindow(ShapeLibraryModel& library, Notice<>& shapeSaved, GroupsMenuView& groups, HotKeys& hotKeys,
                       ShapeEntryApplier& applier);
    ~ShapeLibraryWindow();
    ShapeLibraryWindow(const ShapeLibraryWindow&) = delete;
    ShapeLibraryWindow& operator=(const ShapeLibraryWindow&) = delete;

    // The library listed afresh for applying at the current step or after the last one,
    // shown above the others.
    dialogFileShapes* open(bool append);
    dialogFileShapes* window() const;

private:
    ShapeLibraryModel& library_;
    GroupsMenuView& groups_;
    HotKeys& hotKeys_;
    ShapeEntryApplier& applier_;
    QPointer<dialogFileShapes> window_;
    Subscription shapeSaved_;
    Subscription selectFixtures_;
};

} // namespace brillor
