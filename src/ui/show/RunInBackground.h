#pragma once
// Runs a long job (file copies) on a thread of its own so the output ticks go on, and hands
// its result to the main thread, to a function that runs only while context lives.

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>

namespace brillor {

template <class Result>
void runInBackground(QObject* context, std::function<Result()> work, std::function<void(Result&)> done)
{
    // The result crosses under a lock of its own: the thread's end reaches the main thread
    // through Qt's event queue, whose ordering the thread sanitizer cannot see.
    struct Handover {
        std::mutex lock;
        Result result;
    };
    auto handover = std::make_shared<Handover>();
    QThread* thread = QThread::create([work = std::move(work), handover] {
        Result result = work();
        std::lock_guard hold(handover->lock);
        handover->result = std::move(result);
    });
    QObject::connect(thread, &QThread::finished, context, [handover, done = std::move(done)] {
        Result result;
        {
            std::lock_guard hold(handover->lock);
            result = std::move(handover->result);
        }
        done(result);
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace brillor
