#pragma once
// The 3D view's pictures, read with Qt's image plugins (.bmp, .ico, .png, .jpg, ...) and
// kept by texture number for both views.

#include "engine/visualizer/SceneMesh.h"

#include <QImage>

#include <vector>

namespace brillor {

class QtTextureStore final : public ScenePictures {
public:
    std::string load(int32_t number, const std::filesystem::path& file) override;
    // The picture of a texture number; a null image for none.
    const QImage& image(int32_t number) const;
    // Raised with each texture that is (re)loaded, so a GL view can upload it again.
    uint64_t revision() const { return revision_; }
    void clear();

private:
    std::vector<QImage> images_; // number - 1
    uint64_t revision_ = 0;
};

} // namespace brillor
