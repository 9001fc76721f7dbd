#pragma once
// Draws the 3D scene's QPainter frames on a thread of its own, so a big rig drawn without
// OpenGL costs the main thread only a copy of the scene's state per frame and the blit of
// the finished picture. The copy is taken on the main thread when the frame is asked for:
// the worker never reads the scene the feed writes to. One frame is drawn at a time; a
// request while one is under way is refused, and the caller asks again once it is back.

#include "engine/visualizer/VisualizerScene.h"
#include "ui/visualizer/FrameCost.h"
#include "ui/visualizer/QtTextureStore.h"
#include "ui/visualizer/ScenePainter.h"

#include <QImage>
#include <QObject>
#include <QSize>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace brillor {

class SceneFrameWorker final : public QObject {
    Q_OBJECT
public:
    struct Frame {
        QImage image;          // `size` at the pixel ratio asked, opaque; a coarser detail
                               // drawn with fewer pixels and stretched over these
        QSize size;            // logical pixels, as asked
        uint64_t revision = 0; // the scene's revision the picture shows
        FrameCost cost;        // on the worker
        std::size_t level = 0; // the step of detail it was asked at
    };

    explicit SceneFrameWorker(QObject* parent = nullptr);
    // Waits for the frame under way; it is not delivered.
    ~SceneFrameWorker() override;

    // Asks for a frame of the scene as it is now, size logical pixels at the pixel ratio
    // given, drawn at the detail given (its step `level` comes back with the frame); false
    // (and nothing taken) while a frame is under way. Main thread only.
    bool request(const VisualizerScene& scene, const QtTextureStore& textures, QSize size, qreal pixelRatio,
                 const PainterDetail& detail = {}, std::size_t level = 0);
    bool busy() const { return busy_; }
    // A finished frame, on the main thread.
    std::function<void(Frame&)> finished;

private:
    void run();
    // On the main thread, posted by the worker with nothing attached: takes the finished
    // frame out of done_ under the lock and hands it on.
    Q_INVOKABLE void deliver();

    // Main thread only: from a request until its frame is back.
    bool busy_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false, asked_ = false;
    // The worker's copy, guarded by mutex_: written by the main thread only while no frame
    // is under way, read by the worker while it draws one.
    VisualizerScene scene_;
    QtTextureStore textures_;
    QSize size_;
    qreal pixelRatio_ = 1;
    PainterDetail detail_;
    std::size_t level_ = 0;
    // The finished frame, guarded by mutex_: left by the worker, taken by deliver(). Taking
    // it under the lock is what orders the main thread's reads of the picture after the
    // worker's writes; the event queue that carries the call is invisible to a sanitizer.
    std::optional<Frame> done_;
    std::thread thread_;
};

} // namespace brillor
