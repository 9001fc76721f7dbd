#pragma once
// The RGB editor's stripe preview as a picture: the model's stripes, pixel for pixel as the
// palette button picture is written, on the black box.

#include <QImage>

namespace brillor {

class RgbEditorModel;

class StripePainter {
public:
    // The whole preview box (975 × 600 twips).
    static QImage paint(const RgbEditorModel& model);
};

} // namespace brillor
