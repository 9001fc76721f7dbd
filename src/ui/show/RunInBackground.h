#pragma once
// Runs a long job (file copies) on a thread of its own so the output ticks go on, and hands
// its result to the main thread, to a function that runs only while context lives.

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

namespace brillor {

template <class Result>
void runInBackground(QObject* context, std::function<Result()> work, std::function<void(Result&)> done)
{
    auto result = std::make_shared<Result>();
    QThread* thread = QThread::create([work = std::move(work), result] { *result = work(); });
    QObject::connect(thread, &QThread::finished, context, [result, done = std::move(done)] { done(*result); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace brillor
