/*
 * Works through a queue of videos, one grabber per job, and answers each finished job through its
 * callback. A queued call starts the next job; the grabber's loaded signal then sends playback to
 * the middle, and frame, ended, failed or the timer leads to finish. That method is the one way a
 * started job gets answered, and it asks for the next one. current_ and playing_ guard the
 * handlers against signals that come too early or too late.
 */
#include "io/triggers/QtMediaThumbnailer.h"

#include "engine/core/FileHelpers.h"
#include "io/triggers/MediaPlayerFrameGrabber.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>

namespace brillor {

QtMediaThumbnailer::QtMediaThumbnailer(QObject* parent)
    : QtMediaThumbnailer([] { return std::make_unique<MediaPlayerFrameGrabber>(); }, kTimeoutMs, parent)
{
}

QtMediaThumbnailer::QtMediaThumbnailer(GrabberFactory grabbers, int timeoutMs, QObject* parent)
    : QObject(parent), grabbers_(std::move(grabbers)), timeoutMs_(timeoutMs)
{
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] {
        // The limit is rounded up to whole seconds: 15000 ms reads as 15 s, 1500 ms as 2 s.
        finish("the video showed no picture within " + std::to_string((timeoutMs_ + 999) / 1000) + " s");
    });
}

QtMediaThumbnailer::~QtMediaThumbnailer()
{
    // Jobs go before the grabber is closed, so nothing reported during the close can reach a
    // callback.
    queue_.clear();
    current_.reset();
    if (grabber_) {
        grabber_->disconnect(this);
        grabber_->close();
    }
}

void QtMediaThumbnailer::makeThumbnail(const std::filesystem::path& media, const std::filesystem::path& thumbnail,
                                       std::function<void(const std::string& error)> done)
{
    queue_.push_back(Job{media, thumbnail, std::move(done)});
    startSoon();
}

bool QtMediaThumbnailer::waitForDone(int ms)
{
    // Events must be processed here, since grabber signals, the timer and queued starts all arrive
    // through the loop; merely sleeping would never finish a job.
    QElapsedTimer clock;
    clock.start();
    while (busy() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return !busy();
}

std::string QtMediaThumbnailer::writeThumbnail(const QImage& picture, const std::filesystem::path& thumbnail)
{
    if (picture.isNull())
        return "the video showed no picture";
    // The longer side becomes kSize and the shape is kept: 1920 x 1080 becomes 50 x 28.
    const QImage small = picture.scaled(kSize, kSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!small.save(&buffer, "BMP"))
        return "the thumbnail could not be encoded";
    return writeFileAtomically(thumbnail, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Answers always come from the event loop, never from within makeThumbnail.
void QtMediaThumbnailer::startSoon()
{
    if (current_ || startPending_ || queue_.empty())
        return;
    // Several requests made before the loop runs share one queued start.
    startPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            startPending_ = false;
            startNext();
        },
        Qt::QueuedConnection);
}

void QtMediaThumbnailer::startNext()
{
    if (current_ || queue_.empty())
        return;
    current_ = std::move(queue_.front());
    queue_.pop_front();
    middle_ = 0;
    playing_ = false;
    last_ = QImage();
    grabber_ = grabbers_();
    connect(grabber_.get(), &VideoFrameGrabber::loaded, this, &QtMediaThumbnailer::loaded);
    connect(grabber_.get(), &VideoFrameGrabber::frame, this, &QtMediaThumbnailer::frame);
    connect(grabber_.get(), &VideoFrameGrabber::ended, this, &QtMediaThumbnailer::ended);
    connect(grabber_.get(), &VideoFrameGrabber::failed, this, [this](const QString& reason) {
        finish("the video cannot be decoded: " + reason.toStdString());
    });
    // The timer starts before open, so it covers loading as well as playing, and a failure
    // reported from within open can still stop it.
    timeout_.start(timeoutMs_);
    grabber_->open(QString::fromStdString(current_->media.string()));
}

void QtMediaThumbnailer::loaded(qint64 durationMs)
{
    if (!current_ || playing_)
        return;
    playing_ = true;
    // A length of 9000 ms gives 4500; an unknown length of 0 gives 0, so the first picture shown
    // is accepted.
    middle_ = durationMs / 2;
    grabber_->playFrom(middle_);
}

void QtMediaThumbnailer::frame(const QImage& picture, qint64 positionMs)
{
    // A player may still show the picture it had before the jump to the middle.
    if (!current_ || !playing_)
        return;
    last_ = picture;
    if (positionMs >= middle_)
        finish(writeThumbnail(picture, current_->thumbnail));
}

void QtMediaThumbnailer::ended()
{
    // A file whose pictures stop before its middle (its sound runs on): its last picture.
    if (!current_ || !playing_)
        return;
    finish(last_.isNull() ? std::string("the video showed no picture") : writeThumbnail(last_, current_->thumbnail));
}

void QtMediaThumbnailer::finish(const std::string& error)
{
    if (!current_)
        return;
    timeout_.stop();
    // The job is taken out and current_ emptied first, so a signal caused by closing the grabber
    // finds no job and cannot answer twice.
    Job job = std::move(*current_);
    current_.reset();
    last_ = QImage();
    // The grabber may be reporting right now: it goes once the report is over.
    grabber_->disconnect(this);
    grabber_->close();
    grabber_.release()->deleteLater();
    // This only queues the next start, so the callback below runs before another video is opened,
    // and it may itself ask for more thumbnails.
    startSoon();
    if (job.done)
        job.done(error);
}

} // namespace brillor
