#pragma once
// Picture files decoded with Qt's image readers (BMP, GIF, JPEG, PNG, icons, ...): an
// animated GIF gives its first image, transparency in the fourth byte.

#include "engine/effects/PictureDecoder.h"

class QImage;

namespace brillor {

class QtPictureDecoder : public PictureDecoder {
public:
    std::optional<DibBuffer> decode(std::string_view bytes) override;
};

// The picture as a 32-bit buffer, and back (the fourth byte as alpha; a flattened buffer,
// whose fourth bytes are 0, is shown opaque).
DibBuffer dibFromImage(const QImage& image);
QImage imageFromDib(const DibBuffer& buffer);

} // namespace brillor
