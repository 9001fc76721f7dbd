#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace brillor {

// The video output as the playbacks and the desk reach it: a step's media file, a
// sequence's media level and the end of its fade, and CLEAR ALL.
class MediaOutputPort {
public:
    virtual ~MediaOutputPort() = default;
    virtual void playMedia(const std::filesystem::path& file, const std::string& sequence, int32_t fadeTime,
                           const std::string& notes) = 0;
    virtual void mediaLevel(const std::string& sequence, int32_t level) = 0;
    virtual void mediaFadeDone(const std::string& sequence) = 0;
    virtual void clearMedia() = 0;
};

} // namespace brillor
