#pragma once
// Draws the 3D scene with QPainter alone, where no OpenGL context can be made (the
// offscreen platform, a display without GL): triangles in painter's order, far first,
// flat-shaded; textured triangles through an affine map of their picture, beams added
// onto what lies behind them.

#include <QSize>

class QPainter;

namespace brillor {

class QtTextureStore;
class VisualizerScene;

void paintScene(QPainter& painter, const VisualizerScene& scene, const QtTextureStore& textures, QSize size);

} // namespace brillor
