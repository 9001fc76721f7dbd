#pragma once
// Draws the 3D scene with QPainter alone, where no OpenGL context can be made (the
// offscreen platform, a display without GL): triangles in painter's order, far first,
// flat-shaded; textured triangles through an affine map of their picture, beams added
// onto what lies behind them.

#include "engine/visualizer/SceneMesh.h"

#include <QSize>

class QPainter;

namespace brillor {

class QtTextureStore;
class VisualizerScene;

// How finely a frame is drawn: the whole rig every time, but fewer pieces of it and fewer
// pixels where the processor cannot draw it all at the view's frame rate.
struct PainterDetail {
    double pixelScale = 1; // the picture's pixels to the view's
    SceneDetail scene;
    bool pictures = true; // else walls in their pictures' average colour, gobos as plain discs
    bool seams = true;        // a hairline closes the seams between neighbouring faces
};

void paintScene(QPainter& painter, const VisualizerScene& scene, const QtTextureStore& textures, QSize size,
                const PainterDetail& detail = {});

} // namespace brillor
