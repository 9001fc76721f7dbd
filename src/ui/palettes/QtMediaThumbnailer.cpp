#include "ui/palettes/QtMediaThumbnailer.h"

#include <QImage>
#include <QImageReader>
#include <QSaveFile>

namespace brillor {

QtMediaThumbnailer::QtMediaThumbnailer(QObject* parent) : QObject(parent) { pool_.setMaxThreadCount(1); }

QtMediaThumbnailer::~QtMediaThumbnailer() { pool_.waitForDone(); }

bool QtMediaThumbnailer::waitForDone(int ms) { return pool_.waitForDone(ms); }

std::string QtMediaThumbnailer::writeThumbnail(const std::filesystem::path& media,
                                               const std::filesystem::path& thumbnail)
{
    QImageReader reader(QString::fromStdString(media.string()));
    if (!reader.canRead())
        return kNoVideoDecoder;
    // Large pictures are decoded at the size needed where the format allows it.
    const QSize full = reader.size();
    if (full.isValid() && !full.isEmpty())
        reader.setScaledSize(full.scaled(kSize, kSize, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return reader.errorString().toStdString();
    image = image.scaled(kSize, kSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QSaveFile out(QString::fromStdString(thumbnail.string()));
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString().toStdString();
    if (!image.save(&out, "BMP")) {
        out.cancelWriting();
        return "the thumbnail could not be written";
    }
    if (!out.commit())
        return out.errorString().toStdString();
    return {};
}

void QtMediaThumbnailer::makeThumbnail(const std::filesystem::path& media, const std::filesystem::path& thumbnail,
                                       std::function<void(const std::string& error)> done)
{
    // The destructor waits for the pool, so the thumbnailer outlives every job.
    pool_.start([this, media, thumbnail, done = std::move(done)]() mutable {
        const std::string error = writeThumbnail(media, thumbnail);
        // Back on the UI thread; an answer still queued when the thumbnailer goes is dropped.
        QMetaObject::invokeMethod(
            this,
            [done = std::move(done), error] {
                if (done)
                    done(error);
            },
            Qt::QueuedConnection);
    });
}

} // namespace brillor
