#pragma once
// The picture effect: a source picture turned into matrix frames. Optional zoom-in frames
// (the picture's centre magnified down to the whole picture), main frames in which the
// picture may turn, and optional zoom-out frames, the whole run optionally scrolling the
// picture across the matrix in one of eight directions. The settings are those of the
// rotate-and-scroll panel.

#include "engine/effects/ClsMatrix.h"
#include "engine/effects/DibBuffer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

enum class PictureDirection { Left, Right, Up, Down, UpLeft, UpRight, DownLeft, DownRight, None };
// The rotation options: "Rotate Clockwise", "Rotate Anti-Clockwise", "No Rotation".
enum class RotateOption { Clockwise = 0, AntiClockwise = 1, None = 2 };

// The colour whose pixels let the background show through a turned picture (magenta).
inline constexpr int32_t kPictureKeyColour = 0xFF00FF;

struct PictureEffectSettings {
    std::string TxtNroFrames = "10"; // main frames
    std::string TxtZoomFrame = "8";  // zoom frames of each zoom phase
    bool zoomIn = false;             // ChkZoom(0) "Zoom In"
    bool zoomOut = false;            // ChkZoom(1) "Zoom Out"
    RotateOption rotate = RotateOption::None;
    int32_t rotationStart = 0, rotationEnd = 0; // whole degrees
    int32_t opacityStart = 100, opacityEnd = 100, zoomStart = 100, zoomEnd = 100; // percent
    int32_t background = 0; // PictureBackGroundColor
    PictureDirection direction = PictureDirection::None;

    // Every direction unmarked but None, and the frame count twice the matrix width.
    void resetScrollButtons(int32_t matrixWidth);
    // A direction button: the count as resetScrollButtons sets it, the direction marked.
    void clickDirection(PictureDirection chosen, int32_t matrixWidth);
    // A rotation option: 0 to 360 over "20" frames, 360 to 0 over "20", or none over "2".
    void clickRotate(RotateOption option);
};

// -1, 0 or +1 along each axis: Left is (-1, 0), Down-Right (+1, +1).
struct DirectionComponents {
    int32_t horizontal; // -1 left, +1 right
    int32_t vertical;   // -1 up, +1 down
};
DirectionComponents directionComponents(PictureDirection direction);

// One frame of a run: its phase, its magnification (zoom phases) or turn (main frames),
// and the fraction of the way the view has scrolled, num / den.
struct PictureFramePlan {
    enum class Phase { ZoomIn, Main, ZoomOut };
    Phase phase = Phase::Main;
    int32_t magnification = 1; // zoom phases
    double angle = 0;          // main frames: degrees
    double opacity = 100;      // main frames: percent
    double zoom = 100;         // main frames: percent
    int64_t num = 0;
    int64_t den = 1;
};

// The counts read from the two boxes (the locale's group separator dropped, a text that is
// no number reads 0, below 0 reads 0) and the frames they give, in output order. A run of a
// single frame has the fraction 0.
struct PicturePlan {
    int64_t zoomFrames = 0;
    int64_t mainFrames = 0;
    int64_t total = 0;
    std::vector<PictureFramePlan> frames; // empty when total is above kMaxMatrixFrames
};
PicturePlan planPictureRun(const PictureEffectSettings& settings, const std::string& groupSeparator);

struct PictureRun {
    SharedMatrix frames;  // null when refused
    std::string refusal;  // why nothing was made, for the operator
};

// Renders the run for an mw x mh matrix from the source picture (its fourth bytes ignored).
// afterMainFrame runs after each main frame is read (the circle effect repaints the source
// there). More than kMaxMatrixFrames frames are refused with a message.
PictureRun renderPictureFrames(const DibBuffer& source, const PictureEffectSettings& settings, int32_t mw, int32_t mh,
                               const std::string& groupSeparator, const std::function<void()>& afterMainFrame = {});

} // namespace brillor
