#pragma once
// The gradient editor's bar of colour pointers: the pointer list (entries 1 to N on the bar
// in creation order, entry N + 1 the spare that waits left of the bar), their markers,
// selection, dragging, deleting and the snap marks. Positions on the bar are twips inside
// the pointer frame: percent p lies at 360 + 40 x p. The window shows it; the colour
// controls and the examples bar act through the owner (ColourPanelModel).

#include "engine/effects/GradientRenderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

class GradientPointers {
public:
    static constexpr int32_t kBarStart = 360;
    static constexpr int32_t kBarEnd = 4360;
    static constexpr int32_t kSourceLeft = 105;
    // The marker's width in twips: a 12-pixel picture.
    static constexpr int32_t kMarkerWidth = 180;
    static constexpr int32_t kMaxSnapMarks = 25;

    struct Marker {
        int32_t left = kSourceLeft; // twips
        bool selected = false;      // shows the "Selected" picture
    };

    // Entries 1 to N + 1 at indices 0 to N.
    std::vector<GradientStop> gradientPointers;
    // The circle effect's working list, as long as gradientPointers.
    std::vector<GradientStop> circleStops;
    std::vector<Marker> markers; // marker k at index k - 1

    int32_t intSelPointer = 1;
    int32_t intSnapCount = 20;
    bool bolSkipExample = false;
    bool bolLockPointer = false;
    int32_t circleStep = 0;
    std::vector<int32_t> snapPositions;

    // The bar at start: red at 2 %, green at 50 %, blue at 98 % (blue's marker selected,
    // red the pointer the colour controls act on), a black spare, 21 snap marks.
    void initGradientEditor();
    // Pointers on the bar (N); the spare is entry N + 1.
    int32_t pointerCount() const { return static_cast<int32_t>(gradientPointers.size()) - 1; }
    int32_t spare() const { return static_cast<int32_t>(gradientPointers.size()); }
    // Adds a marker (and, unless dontRedim, its entry at place); place -1 leaves it at the
    // source place as the new spare.
    void NewPointer(int32_t colour, float place, bool selected, bool dontRedim = false);
    // Marker k's picture and, unless doNotStore, entry k's colour.
    void paintPointer(int32_t colour, int32_t k, bool selected, bool doNotStore);
    // The marks for a snap count m (1 to 25): m + 1 marks dividing the bar in m parts.
    void DrawSnapPointers(int32_t m);
    // Typed text of the snap-count box: its number less one, kept to 1..25.
    void typeSnapCount(const std::string& text);

    // A left press on marker k, pressAt twips from its left edge: k becomes the selected
    // pointer; the colour the sliders take is returned (the colour controls then leave the
    // pointer alone until a pick from the palettes ends).
    int32_t pressLeft(int32_t k, double pressAt);
    // A move over marker k with the cursor at bar x (twips). The grip keeps the offset of
    // the press, so the marker does not jump under the cursor. True when something moved.
    bool drag(int32_t k, bool leftDown, double cursorX);
    // A right press: true when the "Pointer" menu is to be shown (never on the spare).
    bool pressRight(int32_t k);
    // "Delete": pointer p leaves the bar; the spare becomes the selected entry.
    void deletePointer(int32_t p);

    // The Left of a marker whose pointer lies at a percent.
    static int32_t leftAt(float percent);

private:
    double grip_ = 0; // twips from the marker's centre to where it was pressed
};

} // namespace brillor
