/*
 * Builds the view of the 3D scene and gives the rest of the program one set of free functions for
 * it, which find the view's kind with qobject_cast. The probe at the top decides between the
 * OpenGL widget, drawn in paintGL, and the QPainter widget, which only shows pictures. In the
 * latter a request goes to the worker, its finished callback stores the picture and its cost, and
 * the next paint copies it out. Both kinds hold the scene and the textures by reference, so these
 * must outlive the view, and both leave a FrameCost behind that paces the next frame.
 */
#include "ui/visualizer/SceneViews.h"

#include "engine/visualizer/VisualizerScene.h"
#include "ui/visualizer/QtTextureStore.h"
#include "ui/visualizer/SceneFrameWorker.h"
#include "ui/visualizer/SceneGlRenderer.h"
#include "ui/visualizer/ScenePainter.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QSurfaceFormat>

namespace brillor {

namespace {

// Any button takes the keyboard focus, so the space key reaches the view after a click, but only
// the left one picks. The position and the size are both in logical pixels, so they match at any
// pixel ratio.
void press(VisualizerScene& scene, QWidget& view, QMouseEvent* event)
{
    view.setFocus();
    if (event->button() == Qt::LeftButton)
        scene.pick(static_cast<float>(event->position().x()), static_cast<float>(event->position().y()),
                   static_cast<float>(view.width()), static_cast<float>(view.height()));
}

// Times one frame into the view's record of it.
class FrameTiming {
public:
    explicit FrameTiming(FrameCost& into) : into_(into) {}
    // The record is written when the scope ends, so an early return is timed too.
    ~FrameTiming()
    {
        into_.end = std::chrono::steady_clock::now();
        into_.cost = into_.end - start_;
    }

private:
    FrameCost& into_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// True when the key was used up; on false the caller hands the event to its base class, which lets
// it travel on to the parent.
bool key(VisualizerScene& scene, QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space)
        return false;
    scene.toggleVirtualView();
    return true;
}

} // namespace

bool openGlViewAvailable()
{
    const QString platform = QGuiApplication::platformName();
    // Asked before any context is made, so the other platforms never get as far as trying GL.
    if (platform != QLatin1String("xcb") && platform != QLatin1String("wayland"))
        return false;
    QOpenGLContext context;
    if (!context.create())
        return false;
    // glGetString answers only with a context current, and a context needs a surface to be current
    // on. This one takes the format the context really got, so that the two are compatible.
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return false;
    const auto* renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    // A driver that gives no name counts as software, which leads to the QPainter view.
    const bool software = !renderer || softwareRenderer(QString::fromLatin1(renderer));
    context.doneCurrent();
    return !software;
}

bool softwareRenderer(const QString& renderer)
{
    // Searched for anywhere in the string and in any case, as drivers add details around the name:
    // "llvmpipe (LLVM, 256 bits)" matches the first entry.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software"})
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    return false;
}

// The parent owns the view; with a null parent the caller does.
QWidget* makeSceneView(VisualizerScene& scene, const QtTextureStore& textures, QWidget* parent)
{
    if (openGlViewAvailable())
        return new SceneGlView(scene, textures, parent);
    return new ScenePainterView(scene, textures, parent);
}

ScenePainterView::ScenePainterView(VisualizerScene& scene, const QtTextureStore& textures, QWidget* parent)
    : QWidget(parent), scene_(scene), textures_(textures), worker_(std::make_unique<SceneFrameWorker>())
{
    setObjectName(QStringLiteral("OrvixVisualizer1"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Touches the widget, so it has to run on the GUI thread. The picture, its size, the pacer and
    // the revision are all set before frameShown goes out, so a listener that reads
    // shownRevision() or asks for the next frame at once sees the new state.
    worker_->finished = [this](SceneFrameWorker::Frame& frame) {
        frame_ = std::move(frame.image);
        frameSize_ = frame.size;
        lastFrame = frame.cost;
        pacer_.frameDrawn(frame.cost, frame.level);
        shownRevision_ = frame.revision;
        update();
        emit frameShown(frame.revision);
    };
}

// Defined here because the header only declares SceneFrameWorker, and the unique_ptr needs the
// whole type to delete it.
ScenePainterView::~ScenePainterView() = default;

bool ScenePainterView::requestFrame()
{
    // A hidden view draws nothing; it asks for its frame when it shows again.
    if (!isVisible())
        return false;
    // The logical size and the pixel ratio go separately: paintEvent compares the logical size
    // that comes back with its own.
    return worker_->request(scene_, textures_, size(), devicePixelRatioF(), pacer_.detail(), pacer_.level());
}

void ScenePainterView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only a stale picture is renewed here. With no picture at all the first paint asks for one,
    // so the request is not made twice.
    if (!frame_.isNull() && shownRevision_ != scene_.revision())
        requestFrame();
}

bool ScenePainterView::frameUnderWay() const { return worker_->busy(); }

bool requestFrame(QWidget* view)
{
    if (auto* painter = qobject_cast<ScenePainterView*>(view))
        return painter->requestFrame();
    // update() only marks the view, and several calls before the next paint become one, so this
    // kind never refuses. A null view also gives true.
    if (view)
        view->update();
    return true;
}

bool frameUnderWay(const QWidget* view)
{
    const auto* painter = qobject_cast<const ScenePainterView*>(view);
    return painter && painter->frameUnderWay();
}

std::chrono::steady_clock::time_point nextFrameAt(const QWidget* view)
{
    if (const auto* painter = qobject_cast<const ScenePainterView*>(view))
        return painter->pacer().nextStart();
    // A frame that ended at 1000 ms and cost 10 ms allows the next at 1030 ms, so drawing takes
    // about a quarter of the time at most. A null view has a default FrameCost.
    const FrameCost last = lastFrame(view);
    return last.end + last.cost * 3;
}

FrameCost lastFrame(const QWidget* view)
{
    if (const auto* painter = qobject_cast<const ScenePainterView*>(view))
        return painter->lastFrame;
    if (const auto* gl = qobject_cast<const SceneGlView*>(view))
        return gl->lastFrame;
    return {};
}

void ScenePainterView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (frame_.isNull()) {
        // Nothing drawn yet (the first show): black, as under the room, until the worker's
        // first frame is back. A big rig's frame drawn here would hold up the presses and
        // the output tick for as long as it takes.
        painter.fillRect(rect(), Qt::black);
        requestFrame();
        return;
    }
    // A request made while the worker is busy is refused, and that is enough: when the frame under
    // way arrives, its callback calls update(), the sizes are compared again here and the request
    // is repeated until they agree.
    if (frameSize_ != size()) {
        // Resized: the last picture stretched until the worker brings one of this size.
        painter.drawImage(rect(), frame_);
        requestFrame();
        return;
    }
    // The worker brings the frame at the view's own pixels, a coarser detail already
    // stretched over them: a plain copy.
    painter.drawImage(rect(), frame_);
}

void ScenePainterView::mousePressEvent(QMouseEvent* event) { press(scene_, *this, event); }

void ScenePainterView::keyPressEvent(QKeyEvent* event)
{
    if (!key(scene_, event))
        QWidget::keyPressEvent(event);
}

SceneGlView::SceneGlView(VisualizerScene& scene, const QtTextureStore& textures, QWidget* parent)
    : QOpenGLWidget(parent), scene_(scene), textures_(textures), renderer_(std::make_unique<SceneGlRenderer>())
{
    setObjectName(QStringLiteral("OrvixVisualizer1"));
    // The renderer tests depth, so a depth buffer is asked for. QOpenGLWidget reads its format
    // when it makes the context, so this must be set before the view is first shown.
    QSurfaceFormat depth = format();
    depth.setDepthBufferSize(24);
    setFormat(depth);
    setFocusPolicy(Qt::StrongFocus);
}

// The base class destroys the context after this body and after renderer_ is gone. The handler
// connected in initializeGL must therefore be cut off first, or it would run on a half-destroyed
// view. context() is null for a view that was never shown. The GL objects can be freed only with
// their own context current, hence makeCurrent before release.
SceneGlView::~SceneGlView()
{
    if (context())
        disconnect(context(), nullptr, this, nullptr);
    makeCurrent();
    renderer_->release();
    doneCurrent();
}

// Qt calls this once for each new context, so each context gets its own connection and its own
// initialise.
void SceneGlView::initializeGL()
{
    // Putting the window on top re-creates it with a new context: the textures and the
    // program of the old one go with the old one, and the renderer starts afresh.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        renderer_->release();
        doneCurrent();
        renderer_ = std::make_unique<SceneGlRenderer>();
    });
    std::string error;
    renderer_->initialise(error);
}

void SceneGlView::paintGL()
{
    const FrameTiming timing(lastFrame);
    // The renderer works in device pixels: a view 800 wide at a ratio of 1.5 is drawn 1200 wide.
    const qreal ratio = devicePixelRatioF();
    renderer_->render(scene_, textures_, static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
}

void SceneGlView::mousePressEvent(QMouseEvent* event) { press(scene_, *this, event); }

void SceneGlView::keyPressEvent(QKeyEvent* event)
{
    if (!key(scene_, event))
        QOpenGLWidget::keyPressEvent(event);
}

} // namespace brillor
