#include "ui/visualizer/SceneFrameWorker.h"

#include "ui/visualizer/ScenePainter.h"

#include <QPainter>

#include <sys/resource.h>
#include <unistd.h>

namespace brillor {

namespace {
constexpr int kFrameNiceness = 10;
}

SceneFrameWorker::SceneFrameWorker(QObject* parent) : QObject(parent) {}

SceneFrameWorker::~SceneFrameWorker()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

bool SceneFrameWorker::request(const VisualizerScene& scene, const QtTextureStore& textures, QSize size,
                               qreal pixelRatio, const PainterDetail& detail, std::size_t level)
{
    if (busy_ || size.isEmpty())
        return false;
    busy_ = true;
    if (!thread_.joinable())
        thread_ = std::thread([this] { run(); });
    {
        // No frame is under way, but the worker may not have let go of the lock it drew the
        // last one under: taking it orders this copy after every read of the last frame.
        std::lock_guard lock(mutex_);
        scene_.copyDrawnState(scene);
        if (textures_.revision() != textures.revision())
            textures_ = textures; // the pictures are shared, not copied
        size_ = size;
        pixelRatio_ = pixelRatio;
        detail_ = detail;
        level_ = level;
        asked_ = true;
    }
    wake_.notify_one();
    return true;
}

void SceneFrameWorker::run()
{
    // A frame gives way to the main thread, the output and the rest of the machine when the
    // cores are busy: a late frame is only a slower view.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kFrameNiceness);
    for (;;) {
        // The copy is read under the lock it was written under, and the finished frame is
        // left under it for the main thread: the lock orders the main thread's reads of the
        // picture after the worker's writes, and the next request's copy after this frame's
        // reads. Nothing else waits on it while a frame is drawn: the destructor waits for
        // the frame anyway, and deliver() comes only after the frame is left.
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || asked_; });
        if (stop_)
            return;
        asked_ = false;
        Frame frame;
        const auto start = std::chrono::steady_clock::now();
        // Fewer pixels at a coarser detail: the painter draws the logical size onto them.
        const qreal ratio = pixelRatio_ * detail_.pixelScale;
        frame.image = QImage((QSizeF(size_) * ratio).toSize().expandedTo(QSize(1, 1)),
                             QImage::Format_ARGB32_Premultiplied);
        frame.image.setDevicePixelRatio(ratio);
        {
            QPainter painter(&frame.image);
            paintScene(painter, scene_, textures_, size_, detail_);
        }
        // Stretched here to the view's own pixels, off the main thread: the view then copies
        // the picture as it stands instead of scaling it on every paint. The scene is drawn
        // over a black room, so every pixel is opaque, and told so the copy blends nothing.
        const QSize shown = (QSizeF(size_) * pixelRatio_).toSize().expandedTo(QSize(1, 1));
        if (frame.image.size() != shown) {
            frame.image = frame.image.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            frame.image.setDevicePixelRatio(pixelRatio_);
        }
        frame.image.reinterpretAsFormat(QImage::Format_RGB32);
        frame.size = size_;
        frame.level = level_;
        frame.revision = scene_.revision();
        frame.cost.end = std::chrono::steady_clock::now();
        frame.cost.cost = frame.cost.end - start;
        done_ = std::move(frame);
        // Taken on the main thread; the call is dropped there if this worker is gone by then.
        QMetaObject::invokeMethod(this, "deliver", Qt::QueuedConnection);
    }
}

void SceneFrameWorker::deliver()
{
    std::optional<Frame> frame;
    {
        std::lock_guard lock(mutex_);
        frame.swap(done_);
    }
    if (!frame)
        return;
    busy_ = false;
    if (finished)
        finished(*frame);
}

} // namespace brillor
