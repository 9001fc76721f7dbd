#pragma once
// The two views of the 3D scene: an OpenGL one where a context can be made (xcb or
// wayland with GL), and a QPainter one everywhere else (the offscreen platform cannot show
// a QOpenGLWidget). Both draw the scene's one triangle list; a left click picks, the space
// key toggles normal and virtual view. The QPainter view draws its frames on a worker
// thread and shows the last one that came back.

#include "ui/visualizer/FrameCost.h"
#include "ui/visualizer/FramePacer.h"

#include <QImage>
#include <QOpenGLWidget>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <memory>

namespace brillor {

class QtTextureStore;
class SceneFrameWorker;
class SceneGlRenderer;
class VisualizerScene;

// Whether this session can show the OpenGL view: a context can be made and the GL is
// drawn by a graphics card. A software rasteriser (Mesa's llvmpipe, softpipe, swrast) gets
// the QPainter view, whose frames are drawn at a rate one thread can afford instead of
// spreading the rasteriser's work over every core.
bool openGlViewAvailable();
// Whether a GL_RENDERER string names a rasteriser that draws on the processor.
bool softwareRenderer(const QString& renderer);

// The view for this session, child of parent.
QWidget* makeSceneView(VisualizerScene& scene, const QtTextureStore& textures, QWidget* parent);
// The last frame of a view makeSceneView made.
FrameCost lastFrame(const QWidget* view);
// Asks a view for a frame of the scene as it is now; false when it cannot take one yet (the
// QPainter view while its last frame is still being drawn: it says when it is back).
bool requestFrame(QWidget* view);
// True while the QPainter view's worker still draws a frame; a view drawn on the main
// thread never has one under way.
bool frameUnderWay(const QWidget* view);
// When a view's window may ask for its next frame: the OpenGL view, drawn on the main
// thread, three times its last frame's cost after it, so the output, the stage and the
// operator's presses stay prompt; the QPainter view at its pacer's rate.
std::chrono::steady_clock::time_point nextFrameAt(const QWidget* view);

class ScenePainterView final : public QWidget {
    Q_OBJECT
public:
    ScenePainterView(VisualizerScene& scene, const QtTextureStore& textures, QWidget* parent = nullptr);
    ~ScenePainterView() override;

    // A frame of the scene as it is now, drawn on the worker; false while one is under way.
    bool requestFrame();
    bool frameUnderWay() const;
    // The scene's revision the shown picture was drawn from.
    uint64_t shownRevision() const { return shownRevision_; }
    const FramePacer& pacer() const { return pacer_; }

signals:
    // A frame came back from the worker and is shown.
    void frameShown(uint64_t revision);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    VisualizerScene& scene_;
    const QtTextureStore& textures_;
    std::unique_ptr<SceneFrameWorker> worker_;
    FramePacer pacer_;
    QImage frame_;    // the last picture the worker drew
    QSize frameSize_; // the logical size it was drawn for
    uint64_t shownRevision_ = 0;

public:
    FrameCost lastFrame;
};

class SceneGlView final : public QOpenGLWidget {
    Q_OBJECT
public:
    SceneGlView(VisualizerScene& scene, const QtTextureStore& textures, QWidget* parent = nullptr);
    ~SceneGlView() override;

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    VisualizerScene& scene_;
    const QtTextureStore& textures_;
    std::unique_ptr<SceneGlRenderer> renderer_;

public:
    FrameCost lastFrame;
};

} // namespace brillor
