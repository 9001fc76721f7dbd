/*
 * Copies the editor model's preview into a new image, asking the model for the colour of each
 * pixel.
 */
#include "StripePainter.h"

#include "engine/effects/RgbEditorModel.h"
#include "ui/core/Twips.h"

namespace brillor {

QImage StripePainter::paint(const RgbEditorModel& model)
{
    const int width = twipsToPixels(RgbEditorModel::kPreviewWidthTwips);
    const int height = twipsToPixels(RgbEditorModel::kPreviewHeightTwips);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Format_RGB32 expects 0xFF in the top byte, so a model value of 0x102030 is stored as
        // 0xFF102030.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xFF000000u | static_cast<QRgb>(model.previewPixel(x, y));
    }
    return image;
}

} // namespace brillor
