#pragma once
// The sequence button's preview picture: the program's own artwork (a dark gradient, a
// soft beam spot, five shape pictures), the parts' pictures loaded from their files, and
// the composition on a 1090 x 360 unit canvas with the raster operations of the design:
// source-paint and the merge pen OR onto the canvas, the mask pen ANDs a tint over it.

#include "engine/programmer/PreviewParts.h"

#include <QImage>
#include <QSize>

#include <filesystem>
#include <string>

namespace brillor {

struct PreviewPictures {
    QImage background; // stretched over the whole canvas
    QImage gobo;       // the gobo part, or the built-in beam spot
    QImage shape;
    QImage media;
};

namespace SequencePreview {

inline constexpr int kUnitsWide = 1090;
inline constexpr int kUnitsHigh = 360;

// The canvas's inner size in pixels in the dialog, the size of the saved picture.
QSize canvasPixels();

// The built-in artwork.
QImage background();      // 71 x 26, grey at the top to black at the bottom
QImage beamSpot();        // 64 x 64, a white soft-edged circle on black
QImage builtInShape(int index); // 64 x 64, white line art on black

// The pictures the parts name. A file that is no picture gives an empty image.
PreviewPictures loadPictures(const PreviewParts& parts, const QImage& liveMediaFrame = {});

// Composes the canvas (Format_RGB32) at the given inner size in pixels.
QImage paint(const PreviewParts& parts, const PreviewPictures& pictures, QSize size);

// The colour swatch: previewColor drawn with the not-xor pen over white.
QImage colourSwatch(int32_t previewColor, QSize size);

// Writes base + ".bmp" whole, or, when not enabled, deletes an existing one. Answers an
// error text, empty when done.
std::string save(const QImage& canvas, const std::filesystem::path& base, bool enabled);

} // namespace SequencePreview

} // namespace brillor
