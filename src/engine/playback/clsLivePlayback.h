#pragma once
// The number and name of a live playback, for the main window's list of them.

#include <cstdint>
#include <string>

namespace brillor {

class clsLivePlayback {
public:
    int32_t myPlaybackNumber() const { return number_; }
    void setMyPlaybackNumber(int32_t value) { number_ = value; }
    const std::string& myPlaybackName() const { return name_; }
    void setMyPlaybackName(std::string value) { name_ = std::move(value); }

private:
    int32_t number_ = 0;
    std::string name_;
};

} // namespace brillor
