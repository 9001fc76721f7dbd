#pragma once
// The program's media thumbnailer: plays each video from half its length with no sound
// and keeps the first picture shown there, scaled to a button's size and written as a
// ".bmp" through a temporary file. Nothing waits on the UI thread: the player decodes on
// its own threads and reports through the event loop. One video at a time; a video that
// gives no picture within the time limit, or that cannot be decoded at all, is answered
// with the reason, and its button keeps the plain stand-in.

#include "engine/palettes/MediaThumbnailer.h"
#include "io/triggers/VideoFrameGrabber.h"

#include <QImage>
#include <QObject>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>

namespace brillor {

class QtMediaThumbnailer final : public QObject, public MediaThumbnailer {
public:
    using GrabberFactory = std::function<std::unique_ptr<VideoFrameGrabber>()>;

    // The thumbnail's size in pixels (a button is 750 twips square).
    static constexpr int kSize = 50;
    // How long one video may take to show its middle picture.
    static constexpr int kTimeoutMs = 15000;

    // Thumbnails through the program's media player.
    explicit QtMediaThumbnailer(QObject* parent = nullptr);
    QtMediaThumbnailer(GrabberFactory grabbers, int timeoutMs, QObject* parent = nullptr);
    // Drops the thumbnails under way and queued; their answers never come.
    ~QtMediaThumbnailer() override;

    void makeThumbnail(const std::filesystem::path& media, const std::filesystem::path& thumbnail,
                       std::function<void(const std::string& error)> done) override;
    // Runs the event loop up to ms until every thumbnail asked for is answered; true when
    // none is left.
    bool waitForDone(int ms);
    bool busy() const { return current_.has_value() || !queue_.empty(); }

    // Writes picture, scaled to kSize, as a ".bmp" at thumbnail; empty, else the reason.
    static std::string writeThumbnail(const QImage& picture, const std::filesystem::path& thumbnail);

private:
    struct Job {
        std::filesystem::path media;
        std::filesystem::path thumbnail;
        std::function<void(const std::string& error)> done;
    };

    void startSoon();
    void startNext();
    void loaded(qint64 durationMs);
    void frame(const QImage& picture, qint64 positionMs);
    void ended();
    void finish(const std::string& error);

    GrabberFactory grabbers_;
    int timeoutMs_;
    std::deque<Job> queue_;
    std::optional<Job> current_;
    std::unique_ptr<VideoFrameGrabber> grabber_;
    QTimer timeout_;
    qint64 middle_ = 0;
    bool playing_ = false;
    bool startPending_ = false;
    QImage last_;
};

} // namespace brillor
