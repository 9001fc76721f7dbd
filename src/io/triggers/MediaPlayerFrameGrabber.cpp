/*
 * Plays a local file into a video sink and passes its frames on as images with their times in
 * milliseconds. open() sets the source, the player's status then brings the loaded signal, and
 * playFrom() seeks and starts. Signals to listeners go through report(), which queues them and
 * drops those that close() has overtaken.
 */
#include "io/triggers/MediaPlayerFrameGrabber.h"

#include "io/triggers/MediaBackend.h"

#include <QUrl>
#include <QVideoFrame>

#include <algorithm>

namespace brillor {

MediaPlayerFrameGrabber::MediaPlayerFrameGrabber(QObject* parent) : VideoFrameGrabber(parent)
{
    // Has to run before the first QMediaPlayer is made, since Qt reads the backend choice when its
    // multimedia part starts up.
    chooseMediaBackend();
    player_ = new QMediaPlayer(this);
    sink_ = new QVideoSink(this);
    player_->setVideoSink(sink_);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, &MediaPlayerFrameGrabber::statusChanged);
    connect(player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) { fail(text); });
    connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& shown) {
        if (!open_ || !loaded_ || !shown.isValid())
            return;
        const QImage picture = shown.toImage();
        if (picture.isNull())
            return;
        // Frame times are in microseconds, so 2,040,000 becomes 2040 ms. A negative start time
        // means unknown, and the player's position stands in.
        const qint64 at = shown.startTime() >= 0 ? shown.startTime() / 1000 : player_->position();
        report([this, picture, at] { emit frame(picture, at); });
    });
}

MediaPlayerFrameGrabber::~MediaPlayerFrameGrabber() { close(); }

void MediaPlayerFrameGrabber::open(const QString& file)
{
    // Set before the source, because the player may report from inside setSource() and reports are
    // ignored while open_ is false.
    open_ = true;
    loaded_ = false;
    if (!player_->isAvailable()) {
        // Reported from the event loop, as every other answer.
        fail(QStringLiteral("this program has no media backend to decode videos with"));
        return;
    }
    player_->setSource(QUrl::fromLocalFile(file));
}

void MediaPlayerFrameGrabber::playFrom(qint64 ms)
{
    if (!open_)
        return;
    player_->setPosition(ms);
    player_->play();
}

void MediaPlayerFrameGrabber::close()
{
    if (!open_)
        return;
    // Cleared before the player is stopped, so status changes caused by stop() or the empty source
    // are ignored.
    open_ = false;
    loaded_ = false;
    ++generation_;
    player_->stop();
    player_->setSource(QUrl());
}

void MediaPlayerFrameGrabber::statusChanged(QMediaPlayer::MediaStatus status)
{
    if (!open_)
        return;
    switch (status) {
    case QMediaPlayer::LoadedMedia:
        // The player can return to LoadedMedia, after a stop for instance; the flag lets one
        // open() announce the file once.
        if (!loaded_) {
            loaded_ = true;
            const qint64 duration = std::max<qint64>(0, player_->duration());
            report([this, duration] { emit loaded(duration); });
        }
        break;
    case QMediaPlayer::InvalidMedia:
        fail(player_->errorString().isEmpty() ? QStringLiteral("the file cannot be decoded") : player_->errorString());
        break;
    case QMediaPlayer::EndOfMedia:
        report([this] { emit ended(); });
        break;
    default:
        break;
    }
}

void MediaPlayerFrameGrabber::fail(const QString& reason)
{
    if (open_)
        report([this, reason] { emit failed(reason); });
}

// The player reports from within its own calls (an error inside setSource, say); what it
// says is passed on from the event loop, so that a listener may close or drop the grabber,
// and nothing is passed on once the file is closed.
void MediaPlayerFrameGrabber::report(std::function<void()> signal)
{
    QMetaObject::invokeMethod(
        this,
        [this, generation = generation_, signal = std::move(signal)] {
            // open_ alone is not enough: a report queued at generation 3 may run after a close and
            // a new open(), when open_ is true again but the generation is 4, and it must not
            // reach listeners as news of the new file.
            if (open_ && generation == generation_)
                signal();
        },
        Qt::QueuedConnection);
}

} // namespace brillor
