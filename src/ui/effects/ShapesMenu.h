#pragma once
// The main window's "Shapes" menu: a saved shape applied to the selected fixtures at the
// current step or after the last one (through the shape library), the current fixtures'
// shape saved, and the sequence shape's display (not offered).

class QMenu;
class QMenuBar;

namespace brillor {

class ShapeApply;
class ShapeLibraryWindow;

// Added to bar just after the menu `after` (at the end when it is null or last).
QMenu* addShapesMenu(QMenuBar& bar, QMenu* after, ShapeLibraryWindow& library, ShapeApply& shapeFiles);

} // namespace brillor
