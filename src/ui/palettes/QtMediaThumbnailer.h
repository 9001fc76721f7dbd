#pragma once
// The program's media thumbnailer. It reads what Qt's image readers can read (a picture
// saved under a video's name, say) on a worker thread, scales it to a button's size and
// writes it as a ".bmp" through a temporary file. This build carries no video decoder: a
// video is answered with the reason, and its button keeps the plain stand-in.

#include "engine/palettes/MediaThumbnailer.h"

#include <QObject>
#include <QThreadPool>

namespace brillor {

class QtMediaThumbnailer final : public QObject, public MediaThumbnailer {
public:
    static constexpr const char* kNoVideoDecoder = "no video decoder in this build";
    // The thumbnail's size in pixels (a button is 750 twips square).
    static constexpr int kSize = 50;

    explicit QtMediaThumbnailer(QObject* parent = nullptr);
    // Waits for the thumbnails under way; their answers are dropped.
    ~QtMediaThumbnailer() override;

    void makeThumbnail(const std::filesystem::path& media, const std::filesystem::path& thumbnail,
                       std::function<void(const std::string& error)> done) override;
    // Waits up to ms for every thumbnail started; true when none is left.
    bool waitForDone(int ms);

    // What one thumbnail comes to: empty when written, else the reason.
    static std::string writeThumbnail(const std::filesystem::path& media, const std::filesystem::path& thumbnail);

private:
    QThreadPool pool_;
};

} // namespace brillor
