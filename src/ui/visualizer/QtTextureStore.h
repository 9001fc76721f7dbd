#pragma once
// The 3D view's pictures, read with Qt's image plugins (.bmp, .ico, .png, .jpg, ...) and
// kept by texture number for both views.

#include "engine/visualizer/SceneMesh.h"

#include <QColor>
#include <QImage>

#include <unordered_map>
#include <vector>

namespace brillor {

class QtTextureStore final : public ScenePictures {
public:
    std::string load(int32_t number, const std::filesystem::path& file) override;
    // The picture of a texture number; a null image for none.
    const QImage& image(int32_t number) const;
    // The picture multiplied by a colour, as a gobo throws it; made once per texture and
    // colour and kept until the textures change, since a lit gobo keeps its colour for
    // many frames.
    const QImage& tinted(int32_t number, QColor colour) const;
    // The picture's average colour, for a view that draws its surface plain; black for none.
    QColor average(int32_t number) const;
    // Raised with each texture that is (re)loaded, so a GL view can upload it again.
    uint64_t revision() const { return revision_; }
    void clear();

private:
    std::vector<QImage> images_; // number - 1
    mutable std::unordered_map<uint64_t, QImage> tinted_; // (number, rgb) -> picture
    mutable std::unordered_map<int32_t, QColor> averages_;
    uint64_t revision_ = 0;
};

} // namespace brillor
