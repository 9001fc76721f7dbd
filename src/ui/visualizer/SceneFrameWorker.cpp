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
                               qreal pixelRatio)
{
    if (busy_ || size.isEmpty())
        return false;
    // No frame is under way: the worker does not touch its copy until it is asked.
    scene_.copyDrawnState(scene);
    if (textures_.revision() != textures.revision())
        textures_ = textures; // the pictures are shared, not copied
    size_ = size;
    pixelRatio_ = pixelRatio;
    busy_ = true;
    if (!thread_.joinable())
        thread_ = std::thread([this] { run(); });
    {
        std::lock_guard lock(mutex_);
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
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || asked_; });
            if (stop_)
                return;
            asked_ = false;
        }
        Frame frame;
        const auto start = std::chrono::steady_clock::now();
        frame.image = QImage(size_ * pixelRatio_, QImage::Format_ARGB32_Premultiplied);
        frame.image.setDevicePixelRatio(pixelRatio_);
        {
            QPainter painter(&frame.image);
            paintScene(painter, scene_, textures_, size_);
        }
        frame.revision = scene_.revision();
        frame.cost.end = std::chrono::steady_clock::now();
        frame.cost.cost = frame.cost.end - start;
        // Handed back on the main thread; dropped there if this worker is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, frame = std::move(frame)]() mutable {
                busy_ = false;
                if (finished)
                    finished(frame);
            },
            Qt::QueuedConnection);
    }
}

} // namespace brillor
