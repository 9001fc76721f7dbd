#pragma once
// The button pages window's timer: a 100 ms QTimer whose slot runs one tick of the button
// pages. It runs for the first tick (the start-up restore) and while a button is held; a
// hold of four ticks starts move mode. A text the tick answers is shown without blocking
// (never a modal box from a timer slot).

#include "engine/core/Notice.h"
#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

namespace brillor {

class ButtonPages;

class ButtonTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 100;

    ButtonTimer(ButtonPages& pages, std::function<void(const std::string&)> showMessage,
                QObject* parent = nullptr);
    ~ButtonTimer() override;

    void start() { timer_.start(kIntervalMs); }
    void stop() { timer_.stop(); }
    bool isActive() const { return timer_.isActive(); }
    // One tick now, as the timer would run it.
    void tickNow() { onTimer(); }
    // A held button went into move mode.
    Notice<> moveStarted;

private:
    void onTimer();

    ButtonPages& pages_;
    std::function<void(const std::string&)> showMessage_;
    QTimer timer_;
};

} // namespace brillor
