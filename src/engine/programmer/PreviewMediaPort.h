#pragma once
// What a sequence button's preview asks of the media output: whether one of its layers
// shows a file, so a "Media" event can take the output's current frame as its picture.

#include <string>

namespace brillor {

class PreviewMediaPort {
public:
    virtual ~PreviewMediaPort() = default;
    // A layer shows the file of that base name.
    virtual bool mediaShowing(const std::string& baseName) const = 0;
};

} // namespace brillor
