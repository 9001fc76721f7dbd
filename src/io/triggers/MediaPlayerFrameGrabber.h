#pragma once
// The program's frame grabber: a QMediaPlayer with no sound output, showing into a
// QVideoSink whose pictures it hands on.

#include "io/triggers/VideoFrameGrabber.h"

#include <QMediaPlayer>
#include <QVideoSink>

#include <functional>

namespace brillor {

class MediaPlayerFrameGrabber final : public VideoFrameGrabber {
public:
    explicit MediaPlayerFrameGrabber(QObject* parent = nullptr);
    ~MediaPlayerFrameGrabber() override;

    void open(const QString& file) override;
    void playFrom(qint64 ms) override;
    void close() override;

private:
    void statusChanged(QMediaPlayer::MediaStatus status);
    void fail(const QString& reason);
    void report(std::function<void()> signal);

    QMediaPlayer* player_ = nullptr;
    QVideoSink* sink_ = nullptr;
    bool open_ = false;
    bool loaded_ = false;
    quint64 generation_ = 0;
};

} // namespace brillor
