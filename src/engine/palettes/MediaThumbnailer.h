#pragma once
// Makes the picture a video shows on its button of the Media tab, away from the UI thread.
// The program's thumbnailer implements it; tests use a fake.

#include <filesystem>
#include <functional>
#include <string>

namespace brillor {

class MediaThumbnailer {
public:
    virtual ~MediaThumbnailer() = default;
    // Starts making `thumbnail` (a ".bmp", written whole or not at all) from `media`; `done`
    // runs later on the UI thread with an empty text when the thumbnail was written, else
    // with the reason it was not.
    virtual void makeThumbnail(const std::filesystem::path& media, const std::filesystem::path& thumbnail,
                               std::function<void(const std::string& error)> done) = 0;
};

} // namespace brillor
