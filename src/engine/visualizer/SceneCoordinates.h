#pragma once
// How a fixture's stored place maps into the 3D room and back. The stage layout (icon
// left and top, in stage twips) or the detached tables give x and z, the stored height
// (hundredths of a room unit) gives y; rotations are stored in hundredths of a degree and
// the control's x rotation carries 0.03 degrees more. S is the screen width in twips.

#include <cstdint>
#include <vector>

namespace brillor {

// Height a fixture stands at when none is stored.
inline constexpr float kDefaultFixtureHeight = 15.0f;
// The control's x rotation over the stored one.
inline constexpr double kRotationXOffset = 0.03;

// The nearest whole number, halves to the even one; `keep` when v is not a finite number
// inside the 32-bit range (a control that answers NaN must not damage the stored value).
int32_t nearestOr(double v, int32_t keep);

double roomXFromIcon(int32_t iconLeft, int32_t screenWidth);
double roomZFromIcon(int32_t iconTop);
double roomXFromDetached(int32_t detachedLeft);
double roomZFromDetached(int32_t detachedTop);
double roomYFromHeight(int32_t storedHeight);
double controlRotationX(int32_t stored);
double controlRotation(int32_t stored);

// A room size the control takes: one that is not above 0, is 1000 or more or is not a
// number becomes 20.
float usableRoomSize(float stored);

// Where heads may stand along one axis of the room: a margin inside its walls.
struct RoomSpan {
    double low = 0, high = 0;
};
// The span across (centred) or up (from the floor) a room of that size.
RoomSpan centredSpan(float size);
RoomSpan heightSpan(float size);
// Keeps places along one axis within the span. Nothing moves while all lie inside; else
// the run moves as a whole when it fits, or is drawn in to fill the span, keeping the
// places' order and proportions.
void keepWithin(std::vector<double>& places, RoomSpan span);

int32_t iconLeftFromRoom(double x, int32_t screenWidth, int32_t keep);
int32_t iconTopFromRoom(double z, int32_t keep);
int32_t detachedLeftFromRoom(double x, int32_t keep);
int32_t detachedTopFromRoom(double z, int32_t keep);
int32_t heightFromRoom(double y, int32_t keep);
int32_t storedRotationX(double control, int32_t keep);
int32_t storedRotation(double control, int32_t keep);

} // namespace brillor
