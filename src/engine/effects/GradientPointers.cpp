/*
 * Keeps the colour pointers, their markers and the snap marks in step while the operator adds,
 * drags and deletes. Pointer k sits at index k - 1 in the parallel lists, and the last entry is
 * the spare, so anything that adds or removes a pointer must treat the lists together. A drag
 * relies on pressLeft having stored the grip and set the lock first.
 */
#include "engine/effects/GradientPointers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace brillor {

void GradientPointers::initGradientEditor()
{
    gradientPointers.clear();
    circleStops.clear();
    markers.clear();
    bolSkipExample = false;
    bolLockPointer = false;
    circleStep = 0;
    intSnapCount = 20;
    DrawSnapPointers(intSnapCount);
    NewPointer(0x0000FF, 2, false);
    NewPointer(0x00FF00, 50, false);
    NewPointer(0xFF0000, 98, true);
    intSelPointer = 1;
    // Must come last, since spare() takes the final entry to be the spare.
    NewPointer(0, -1, false);
}

// With dontRedim only the marker list grows. A place of -1 is stored as the position, while the
// marker keeps its default source place.
void GradientPointers::NewPointer(int32_t colour, float place, bool selected, bool dontRedim)
{
    markers.push_back(Marker{});
    const auto k = static_cast<int32_t>(markers.size());
    if (!dontRedim) {
        gradientPointers.resize(static_cast<std::size_t>(k));
        circleStops.resize(static_cast<std::size_t>(k));
        gradientPointers[static_cast<std::size_t>(k - 1)].position = place;
    }
    paintPointer(colour, k, selected, dontRedim);
    if (place != -1)
        markers.back().left = leftAt(place);
}

int32_t GradientPointers::leftAt(float percent)
{
    // At 50 % this is 360 - 90 + 2000 = 2270, which puts the marker's centre at 2360.
    return kBarStart - kMarkerWidth / 2 + static_cast<int32_t>(std::lround(40.0 * percent));
}

void GradientPointers::paintPointer(int32_t colour, int32_t k, bool selected, bool doNotStore)
{
    if (k < 1 || k > static_cast<int32_t>(markers.size()))
        return;
    markers[static_cast<std::size_t>(k - 1)].selected = selected;
    if (!doNotStore && k <= static_cast<int32_t>(gradientPointers.size()))
        gradientPointers[static_cast<std::size_t>(k - 1)].colour = colour;
}

void GradientPointers::DrawSnapPointers(int32_t m)
{
    // The lower limit also keeps the division below from meeting zero. With m = 20 the marks stand
    // 200 twips apart, both bar ends included.
    m = std::clamp(m, 1, kMaxSnapMarks);
    snapPositions.clear();
    for (int32_t i = 0; i <= m; ++i)
        snapPositions.push_back(kBarStart + static_cast<int32_t>(std::nearbyint(4000.0 * i / m)));
}

void GradientPointers::typeSnapCount(const std::string& text)
{
    // Only digits reach the box; anything else counts as no number.
    double number = 0;
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        number = text.size() > 9 ? 1e9 : std::atof(text.c_str());
    // "10" gives 9 parts, "30" is held at 25, and an empty box gives 1.
    intSnapCount = static_cast<int32_t>(std::clamp(std::nearbyint(number - 1), 1.0, double(kMaxSnapMarks)));
    DrawSnapPointers(intSnapCount);
}

int32_t GradientPointers::pressLeft(int32_t k, double pressAt)
{
    if (k < 1 || k > static_cast<int32_t>(markers.size()))
        return 0;
    // Pressed 130 twips from the left edge, the grip is 40, so a cursor at 1040 later puts the
    // centre at 1000.
    grip_ = pressAt - kMarkerWidth / 2.0;
    bolLockPointer = true;
    const auto& entry = gradientPointers[static_cast<std::size_t>(k - 1)];
    if (k != intSelPointer) {
        paintPointer(entry.colour, k, true, false);
        const int32_t old = intSelPointer;
        intSelPointer = k;
        if (old >= 1 && old <= static_cast<int32_t>(gradientPointers.size()))
            paintPointer(gradientPointers[static_cast<std::size_t>(old - 1)].colour, old, false, false);
    }
    bolSkipExample = true;
    return entry.colour;
}

bool GradientPointers::drag(int32_t k, bool leftDown, double cursorX)
{
    // The first move after a press only releases the lock and changes nothing.
    if (!leftDown || bolLockPointer) {
        bolLockPointer = false;
        return false;
    }
    if (k < 1 || k > static_cast<int32_t>(markers.size()))
        return false;
    const double at = std::nearbyint(cursorX - grip_);
    // Written as a negated comparison so that NaN is refused too, before the cast to an integer.
    if (!(std::fabs(at) < 1e9))
        return false;
    const auto x = static_cast<int32_t>(at);
    Marker& marker = markers[static_cast<std::size_t>(k - 1)];
    GradientStop& entry = gradientPointers[static_cast<std::size_t>(k - 1)];
    if (x < kBarStart) {
        marker.left = kBarStart - kMarkerWidth / 2;
        entry.position = 0;
    } else if (x > kBarEnd) {
        marker.left = kBarEnd - kMarkerWidth / 2;
        entry.position = 100;
    } else if (x == kBarStart || x == kBarEnd) {
        return false;
    } else {
        marker.left = x - kMarkerWidth / 2;
        entry.position = static_cast<float>(x - kBarStart) / 40.0f;
        // The dragged spare has become a pointer on the bar, so a new spare is appended. This must
        // stay the last step: growing the vectors can invalidate marker and entry.
        if (k == spare())
            NewPointer(0, -1, false);
    }
    return true;
}

bool GradientPointers::pressRight(int32_t k)
{
    if (k < 1 || k >= spare())
        return false;
    intSelPointer = k;
    return true;
}

void GradientPointers::deletePointer(int32_t p)
{
    if (p < 1 || p >= spare())
        return;
    // Later pointers move down one number: deleting 2 of 3 turns pointer 3 into 2 and the spare
    // from 4 into 3. The selection is therefore set after the erasures.
    gradientPointers.erase(gradientPointers.begin() + (p - 1));
    markers.erase(markers.begin() + (p - 1));
    circleStops.resize(gradientPointers.size());
    intSelPointer = spare();
}

} // namespace brillor
