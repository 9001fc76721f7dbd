#pragma once
// Takes pictures out of a video file for the thumbnailer: opens the file, plays it from a
// position and hands over each picture shown. Everything it reports comes as a signal on
// the thread it lives on; the program's grabber is MediaPlayerFrameGrabber, tests script one.

#include <QImage>
#include <QObject>
#include <QString>

namespace brillor {

class VideoFrameGrabber : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~VideoFrameGrabber() override;

    // Starts opening file; answered by loaded or failed.
    virtual void open(const QString& file) = 0;
    // Plays the opened file from ms on; answered by frame for each picture, ended at its end.
    virtual void playFrom(qint64 ms) = 0;
    // Lets go of the file; nothing is reported after it.
    virtual void close() = 0;

signals:
    // The file is open; its length in milliseconds, 0 when it does not tell.
    void loaded(qint64 durationMs);
    // A picture and where in the file it stands (milliseconds).
    void frame(const QImage& picture, qint64 positionMs);
    // Playing reached the end of the file.
    void ended();
    // The file cannot be opened or decoded.
    void failed(const QString& reason);
};

} // namespace brillor
