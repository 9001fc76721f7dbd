#pragma once
// The two views of the 3D scene: an OpenGL one where a context can be made (xcb or
// wayland with GL), and a QPainter one everywhere else (the offscreen platform cannot show
// a QOpenGLWidget). Both draw the scene's one triangle list; a left click picks, the space
// key toggles normal and virtual view.

#include <QOpenGLWidget>
#include <QWidget>

#include <chrono>
#include <memory>

namespace brillor {

class QtTextureStore;
class SceneGlRenderer;
class VisualizerScene;

// When a view's last frame was drawn and what it cost, so its window can space the frames.
struct FrameCost {
    std::chrono::steady_clock::time_point end{};
    std::chrono::nanoseconds cost{};
};

// Whether this session can show the OpenGL view.
bool openGlViewAvailable();

// The view for this session, child of parent.
QWidget* makeSceneView(VisualizerScene& scene, const QtTextureStore& textures, QWidget* parent);
// The last frame of a view makeSceneView made.
FrameCost lastFrame(const QWidget* view);

class ScenePainterView final : public QWidget {
    Q_OBJECT
public:
    ScenePainterView(VisualizerScene& scene, const QtTextureStore& textures, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    VisualizerScene& scene_;
    const QtTextureStore& textures_;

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
